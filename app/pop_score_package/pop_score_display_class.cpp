/*
 * Shows the account's pop score as a badge fitted to the top bar, and switches it between a
 * collapsed and an expanded look. Art and listener are made when the object joins the stage and
 * dropped when it leaves. The badge's current frame is the sole record of whether it is expanded,
 * and the score text is read afresh from the account whenever it is redrawn.
 */
#include "app/pop_score_package/pop_score_display_class.h"

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "runtime/device/device.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

constexpr int collapsed_frame = 1;
constexpr int expanded_frame = 2;

}  // namespace

pop_score_display_class::pop_score_display_class(std::weak_ptr<rt::DisplayObject> reference_size)
    : bar_var(std::move(reference_size)) {
  set_name("pop_score_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void pop_score_display_class::build() {
  auto bar = bar_var.lock();
  badge_var = still_art_function("pop_score_ui_linkage");
  if (!bar || !badge_var) return;
  black_screen_var = still_art_function("black_screen_linkage");
  if (black_screen_var) {
    black_screen_var->set_name("black_screen_var");
    black_screen_var->set_width(main::stage_fullScreenWidth);
    black_screen_var->set_height(main::stage_fullScreenHeight);
    black_screen_var->set_position(0, 0);
    black_screen_var->set_visible(false);
    add_child(black_screen_var);
  }
  badge_var->set_name("badge_var");
  badge_var->set_mouse_children(false);
  // The bar's box is in its parent's coordinates but is used here as the badge's own, so this
  // container must share that origin. With a bar 100 high and a gap of 5, the badge becomes 100 -
  // 16 = 84 high and sits 8 below the bar's top.
  const rt::Rect bar_box = bar->bounds_in_parent();
  badge_var->set_scale((bar_box.height - 3.2 * statics::app_gap) / badge_var->height());
  badge_var->set_position(bar_box.x + statics::app_gap, bar_box.y + (bar_box.height - badge_var->height()) / 2);
  add_child(badge_var);
  tap_listener_var = add_listener(rt::event_type::click, [this](rt::Event&) { toggle_function(); });
  update_pop_score_function();
}

void pop_score_display_class::update_pop_score_function() {
  if (!badge_var || !main::instance) return;
  // The field is looked up again at each call, so the text goes to the one the current frame
  // holds.
  if (auto score = badge_var->get_child_as<rt::TextField>("pop_score_text_var")) {
    score->set_text(main::instance->user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC));
  }
}

void pop_score_display_class::toggle_function() {
  if (parent()) parent()->bring_to_top(*this);
  const bool expand = badge_var->current_frame() == collapsed_frame;
  badge_var->go_to_and_stop(expand ? expanded_frame : collapsed_frame);
  update_pop_score_function();
  if (black_screen_var) {
    // Index 0 keeps the veil behind the badge, while raising the whole container puts it above its
    // siblings.
    set_child_index(*black_screen_var, 0);
    black_screen_var->set_visible(expand);
  }
  if (main::instance && main::instance->container_var) {
    main::instance->container_var->fade_switch_user_function(expand);
  }
}

void pop_score_display_class::tear_down() {
  remove_listener(tap_listener_var);
  remove_children();
  // With the badge cleared, a later score update returns at its first test.
  badge_var = nullptr;
  black_screen_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app
