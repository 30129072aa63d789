#include "app/pop_score_package/pop_score_display_class.h"

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

constexpr double dark_layer_alpha = 0.6;

}  // namespace

pop_score_display_class::pop_score_display_class(std::weak_ptr<rt::DisplayObject> bar)
    : bar_var(std::move(bar)) {
  set_name("pop_score_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void pop_score_display_class::build() {
  auto bar = bar_var.lock();
  badge_var = rt::AssetLibrary::current().make_clip("pop_score_badge_linkage").clip;
  if (!bar || !badge_var) return;
  dark_layer_var = std::make_shared<rt::Shape>();
  dark_layer_var->begin_fill(0x000000, dark_layer_alpha);
  dark_layer_var->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  dark_layer_var->end_fill();
  dark_layer_var->set_visible(false);
  add_child(dark_layer_var);
  badge_var->set_name("badge_var");
  badge_var->go_to_and_stop(1);
  badge_var->set_mouse_children(false);
  const rt::Rect bar_box = bar->bounds_in_parent();
  badge_var->set_scale((bar_box.height - 3.2 * statics::app_gap) / badge_var->height());
  badge_var->set_position(bar_box.x + statics::app_gap,
                          bar_box.y + (bar_box.height - badge_var->height()) / 2);
  badge_var->add_listener(rt::event_type::click, [this](rt::Event&) { toggle_function(); });
  add_child(badge_var);
  update_pop_score_function();
}

void pop_score_display_class::update_pop_score_function() {
  if (!badge_var || !main::instance) return;
  if (auto score = badge_var->get_child_as<rt::TextField>("pop_score_var")) {
    score->set_text(main::instance->user_data_obj_var.text(statics::LOCAL_POPSCORE_STATIC));
  }
}

void pop_score_display_class::toggle_function() {
  if (parent()) parent()->bring_to_top(*this);
  const bool raise = badge_var->current_frame() == 1;
  badge_var->go_to_and_stop(raise ? 2 : 1);
  update_pop_score_function();
  dark_layer_var->set_visible(raise);
  if (main::instance && main::instance->container_var) {
    main::instance->container_var->fade_switch_user_function(raise);
  }
}

}  // namespace app
