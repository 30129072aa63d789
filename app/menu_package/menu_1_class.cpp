/*
 * Builds the screen of the held book when it enters the stage and takes it apart when it leaves;
 * the parent container supplies the book and its category. The build order matters because steps
 * measure earlier ones: the icon's rectangle sizes and places the four activity buttons, and
 * Play's rectangle gives the shield its shape. A tap on an activity button ends in
 * open_activity(), which fills the single slot, for Read after a short delay. The server check and
 * that delay hold only a weak pointer, so neither keeps the screen alive.
 */
#include "app/menu_package/menu_1_class.h"

#include <algorithm>

#include "app/main.h"
#include "app/menu_package/menu_4_class.h"
#include "app/menu_package/menu_5_class.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "app/reader_package/reader_prischool_class.h"
#include "app/say_package/say_class.h"
#include "runtime/anim/anim.h"

namespace app {
namespace {

// Time between the tap on Read and the making of the reader; the progress display is started
// before this wait.
constexpr double reader_delay_seconds = 1;

// The result is in the parent's coordinates. The buttons and the shield are added to that same
// parent, so these numbers can be used for placing them without conversion.
rt::Rect drawn(const rt::DisplayObject& object) {
  return object.bounds_in_parent();
}

}  // namespace

// Nothing is built here, because build() reads parent(), which an object under construction does
// not have yet.
menu_1_class::menu_1_class() {
  set_name("menu_1_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void menu_1_class::build() {
  build_background();
  auto* container = dynamic_cast<container_main_class*>(parent());
  // Without a held book there is nothing to open: only the way back is offered.
  if (container && container->held_cat_var && container->held_bk_var) {
    build_icon();
    // Without icon art the buttons and the shield are left out too, as they have nothing to be
    // measured from.
    if (icon_var) {
      build_activity_buttons();
      build_shield();
    }
  }
  build_back_button();
  // The hub takes taps at once: only Play needs the server, and its shield holds it until the check tells.
  if (main::instance) main::instance->stop_progress_function();
  // A shield exists only if build_shield() made one, and check_server() uses it without a test, so
  // this condition must stay.
  if (btn_play_shield_var) check_server();
}

void menu_1_class::build_background() {
  bg_var = named_art_function("common_ui.menu_0_bg_linkage", "bg_var");
  if (!bg_var) return;
  bg_var->set_scale(main::stage_fullScreenWidth / bg_var->width());
  add_child(bg_var);
  place_function(*bg_var, 0, 0);
}

void menu_1_class::build_icon() {
  auto* container = dynamic_cast<container_main_class*>(parent());
  const auto& level = container->held_cat_var->text(statics::CAT_LEVEL_STATIC);
  icon_var = named_art_function("common_ui." + level + "_menu_icons_linkage", "icon_var");
  if (!icon_var) return;
  // Scale and place are taken on frame 1 and the book's own frame is chosen last, so the layout
  // does not depend on which picture is shown.
  icon_var->go_to_and_stop(1);
  icon_var->set_scale(main::stage_fullScreenWidth / 3 / icon_var->width());
  add_child(icon_var);
  place_function(*icon_var, (main::stage_fullScreenWidth - icon_var->width()) / 2,
                 (main::stage_fullScreenHeight - icon_var->height()) / 2);
  // The frame number is stored as text; text that is not a whole number falls back to frame 1.
  const auto frame = read_whole_number(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS));
  icon_var->go_to_and_stop(static_cast<int>(frame.value_or(1)));
}

void menu_1_class::build_activity_buttons() {
  btn_read_var = named_art_function("common_ui.btn_read_linkage", "btn_read_var");
  btn_sing_var = named_art_function("common_ui.btn_sing_linkage", "btn_sing_var");
  btn_play_var = named_art_function("common_ui.btn_play_linkage", "btn_play_var");
  btn_say_var = named_art_function("common_ui.btn_say_linkage", "btn_say_var");
  // All four or none: nothing has been scaled or added at this point, so one absent clip leaves
  // the hub without activity buttons.
  if (!btn_read_var || !btn_sing_var || !btn_play_var || !btn_say_var) return;
  const rt::Rect icon = drawn(*icon_var);
  const double room = icon.x - 4 * statics::app_gap;
  // Two buttons fit into the icon's height with some space between, unless the strip beside the
  // icon is too narrow. With an icon 440 high at x 260, a gap of 5 and Read art of 150 by 100, the
  // height gives scale 2, but 300 is wider than the room of 240, so the scale becomes 1.6.
  double scale = icon.height / 2.2 / btn_read_var->height();
  if (btn_read_var->width() * scale > room) scale = room / btn_read_var->width();
  for (const auto& button : {btn_read_var, btn_sing_var, btn_play_var, btn_say_var}) {
    button->set_scale(scale);
    add_child(button);
  }
  // Read and Sing are centred in the strip left of the icon, and the right pair ends at the mirror
  // image of Read's left edge. On a stage 1000 wide, with the icon at x 300 and Read 200 wide,
  // Read starts at 50 and Play ends at 950.
  const double read_left = (icon.x - btn_read_var->width()) / 2;
  const double right_edge = main::stage_fullScreenWidth - read_left;
  place_function(*btn_read_var, read_left, icon.y);
  place_function(*btn_sing_var, (icon.x - btn_sing_var->width()) / 2,
                 icon.y + icon.height - btn_sing_var->height());
  place_function(*btn_play_var, right_edge - btn_play_var->width(), icon.y);
  place_function(*btn_say_var, right_edge - btn_say_var->width(),
                 icon.y + icon.height - btn_say_var->height());
  on_tap_function(*btn_read_var, [this] { on_read(); });
  on_tap_function(*btn_sing_var, [this] { on_sing(); });
  on_tap_function(*btn_play_var, [this] { on_play(); });
  on_tap_function(*btn_say_var, [this] { on_say(); });
}

void menu_1_class::build_back_button() {
  btn_back_var = named_art_function("common_ui.btn_green_back_linkage", "btn_back_var");
  if (!btn_back_var) return;
  btn_back_var->set_scale(main::stage_fullScreenHeight / 10 / btn_back_var->height());
  add_child(btn_back_var);
  place_function(*btn_back_var, 3 * statics::app_gap, 3 * statics::app_gap);
  on_tap_function(*btn_back_var, [this] { on_back(); });
}

void menu_1_class::build_shield() {
  // At other levels no shield is made, so Play is open at once and no server check is run.
  if (statics::app_level != "primary" || !btn_play_var) return;
  btn_play_shield_var = named_art_function("common_ui.btn_shield_linkage", "btn_play_shield_var");
  if (!btn_play_shield_var) return;
  const rt::Rect play = drawn(*btn_play_var);
  btn_play_shield_var->go_to_and_stop(1);
  // The axes are scaled separately so that the shield covers Play exactly, even if its art has
  // other proportions.
  btn_play_shield_var->set_scale_x(play.width / btn_play_shield_var->width());
  btn_play_shield_var->set_scale_y(play.height / btn_play_shield_var->height());
  add_child(btn_play_shield_var);
  place_function(*btn_play_shield_var, play.x, play.y);
  on_tap_function(*btn_play_shield_var, [this] { check_server(); });
}

void menu_1_class::check_server() {
  btn_play_shield_var->go_to_and_stop(2);
  btn_play_shield_var->set_visible(true);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  main::check_reachability_function([self](bool reachable) {
    if (auto hub = std::static_pointer_cast<menu_1_class>(self.lock())) {
      hub->toggle_internet_shield_function(reachable);
    }
  });
}

void menu_1_class::toggle_internet_shield_function(bool reachable) {
  // The answer can arrive after tear_down() has emptied the pointers while something still keeps
  // the hub alive.
  if (!btn_play_shield_var) return;
  btn_play_shield_var->go_to_and_stop(1);
  btn_play_shield_var->set_visible(!reachable);
}

void menu_1_class::clear_intereactivity_function() {
  if (!intereactivity_var) return;
  if (intereactivity_var->parent() == this) remove_child(*intereactivity_var);
  intereactivity_var = nullptr;
}

void menu_1_class::open_activity(std::shared_ptr<rt::DisplayObject> activity) {
  intereactivity_var = std::move(activity);
  // The slot is filled before the activity is added, so an activity that asks to be cleared while
  // it is being added is already found there.
  if (intereactivity_var->parent() != this) add_child(intereactivity_var);
}

void menu_1_class::on_read() {
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::delayed_call(reader_delay_seconds, [self] {
    if (auto hub = std::static_pointer_cast<menu_1_class>(self.lock())) {
      hub->open_activity(std::make_shared<reader_prischool_class>());
    }
  });
}

void menu_1_class::on_sing() {
  auto pack = held_book_pack_function();
  // Without a pack, the choice falls to menu_4_class as well.
  if (pack && pack->has(preview_box_v2_class::SONGWRITINGXML)) {
    open_activity(std::make_shared<menu_5_class>());
  } else {
    open_activity(std::make_shared<menu_4_class>());
  }
}

void menu_1_class::on_say() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  open_activity(std::make_shared<say_class>());
}

void menu_1_class::on_play() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  open_activity(std::make_shared<primary_play_v1>());
}

void menu_1_class::on_back() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  if (auto* container = dynamic_cast<container_main_class*>(parent())) {
    container->destroy_p_box_function();
    container->remove_menu_1_function();
  }
  // After the removal above the hub may no longer exist, so only the static main::instance is used
  // from there on.
  if (main::instance) main::instance->stop_progress_function();
}

void menu_1_class::tear_down() {
  rt::anim::stop_all();
  clear_intereactivity_function();
  if (auto* container = dynamic_cast<container_main_class*>(parent())) {
    container->reset_current_num_of_pop_times_function();
  }
  remove_children();
  bg_var = icon_var = btn_read_var = btn_sing_var = btn_play_var = btn_say_var = nullptr;
  btn_play_shield_var = btn_back_var = nullptr;
}

}  // namespace app
