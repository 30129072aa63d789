/*
 * Builds a two-choice screen from the held book's level and frame number and hosts the chosen
 * activity as its child. The side panel is built before the icon and the bars because both are
 * measured against it. A tapped bar opens its screen through open_activity; the theme-song loader
 * ends by calling clear_intereactivity_function on its parent, which takes it off again. The back
 * button passes the same request up to this screen's own parent.
 */
#include "app/menu_package/menu_5_class.h"

#include "app/main.h"
#include "app/menu_package/menu_4_class.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/sing_package/song_writing_class_v3.h"
#include "app/sing_package/song_writing_class_v4.h"
#include "runtime/display/text_field.h"

namespace app {

menu_5_class::menu_5_class() {
  set_name("menu_5_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void menu_5_class::build() {
  if ((bg_var = named_art_function("menu_0_bg_linkage", "bg_var"))) {
    // The scale is the wanted width over the art's own width: art 500 wide on a screen 1000 wide
    // gets 2. The height is not fitted separately.
    bg_var->set_scale(main::stage_fullScreenWidth / bg_var->width());
    place_function(*bg_var, 0, 0);
    add_child(bg_var);
  }
  build_side_panel();
  auto* container = current_container_function();
  if (container && container->held_cat_var && container->held_bk_var) {
    const auto& level = container->held_cat_var->text(statics::CAT_LEVEL_STATIC);
    // A menu frame that does not read as a whole number falls back to 1, for the icon and the
    // theme-song bar alike.
    const auto frame = read_whole_number(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS));
    build_icon(level, static_cast<int>(frame.value_or(1)));
    build_bars(level, static_cast<int>(frame.value_or(1)));
  }
  // This stands outside the check above, so the progress display also ends when no book is held
  // and the screen stays without icon and bars.
  if (main::instance) main::instance->stop_progress_function();
}

void menu_5_class::build_side_panel() {
  side_panel_var = named_art_function("side_panel_thick_linkage", "side_panel_var");
  if (!side_panel_var) return;
  side_panel_var->set_scale(main::stage_fullScreenHeight / side_panel_var->height());
  place_function(*side_panel_var, 0, 0);
  if (auto back = side_panel_var->get_child_by_name("btn_green_back_var")) on_tap_function(*back, [this] { leave(); });
  add_child(side_panel_var);
}

void menu_5_class::build_icon(const std::string& level, int book_frame) {
  if (!side_panel_var) return;
  auto marker = side_panel_var->get_child_by_name("icon_position_marker");
  icon_var = named_art_function("common_ui.btn_" + level + "_menu_icons_linkage", "icon_var");
  if (!marker || !icon_var) return;
  // The frame is chosen before the scale, so that the width is measured on the frame that will be
  // shown.
  icon_var->go_to_and_stop(book_frame);
  icon_var->set_scale(marker->width() / icon_var->width());
  // The marker's x is the icon's middle and its y the icon's top: with x at 100 and an icon 40
  // wide, the left edge goes to 80. The icon becomes a child of the panel, so these are panel
  // coordinates.
  place_function(*icon_var, marker->x() - icon_var->width() / 2, marker->y());
  icon_var->set_mouse_enabled(false);
  marker->set_visible(false);
  side_panel_var->add_child(icon_var);
  if (auto tag = std::dynamic_pointer_cast<rt::TextField>(side_panel_var->get_child_by_name("activity_tag_var"))) {
    tag->set_text("Song Activities");
  }
}

void menu_5_class::build_bars(const std::string& level, int book_frame) {
  btn_theme_song_var = make_bar(level, "btn_theme_song_var", "Theme Song", book_frame, 4 * statics::app_gap);
  if (!btn_theme_song_var) return;
  // The second bar hangs from the scaled bottom edge of the first, so the first must be placed
  // before this is read.
  const double below = btn_theme_song_var->bounds_in_parent().bottom() + 3 * statics::app_gap;
  btn_creative_song_var = make_bar(level, "btn_creative_song_var", "Creative Song Activity", 0, below);
  on_tap_function(*btn_theme_song_var, [this] { open_theme_song(); });
  on_tap_function(*btn_creative_song_var, [this] { open_song_writing(); });
}

// A frame of 0 is the bar's last frame.
std::shared_ptr<rt::Clip> menu_5_class::make_bar(const std::string& level, const std::string& name,
                                                 const std::string& caption, int frame, double top) {
  auto bar = named_art_function("common_ui.btn_" + level + "_songs_items", name);
  if (!bar) return nullptr;
  bar->go_to_and_stop(frame > 0 ? frame : bar->total_frames());
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(bar->get_child_by_name("item_name_field"))) {
    field->set_text(caption);
  }
  const double panel_width = side_panel_var ? side_panel_var->width() : 0;
  const double area = main::stage_fullScreenWidth - panel_width;
  // The bar fills the area beside the panel but for two gaps on either side. With a screen of
  // 1000, a panel of 200 and a gap of 10, the area is 800, the bar becomes 760 wide and its left
  // edge stands at 220.
  bar->set_scale((area - 4 * statics::app_gap) / bar->width());
  place_function(*bar, panel_width + (area - bar->width()) / 2, top);
  add_child(bar);
  return bar;
}

void menu_5_class::open_activity(std::shared_ptr<rt::DisplayObject> activity) {
  // The field is set before the child is added, since adding can start the child at once and a
  // request to clear would find nothing to remove while the field is empty.
  intereactivity_var = std::move(activity);
  add_child(intereactivity_var);
}

void menu_5_class::open_theme_song() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  open_activity(std::make_shared<menu_4_class>());
}

void menu_5_class::open_song_writing() {
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  // The name is searched for anywhere in the system text, so a text that carries more than the
  // bare name still matches.
  if (statics::CURRENT_OS_STATIC().find(statics::OS_ANDROID_STATIC) != std::string::npos) {
    open_activity(std::make_shared<song_writing_class_v3>());
  } else {
    open_activity(std::make_shared<song_writing_class_v4>());
  }
}

void menu_5_class::leave() {
  if (auto* hub = as_opener(parent())) hub->clear_intereactivity_function();
}

void menu_5_class::clear_intereactivity_function() {
  // With no activity open this does nothing, so tear_down can call it whether or not the child has
  // already gone.
  if (!intereactivity_var) return;
  if (intereactivity_var->parent() == this) remove_child(*intereactivity_var);
  intereactivity_var = nullptr;
}

void menu_5_class::tear_down() {
  clear_intereactivity_function();
  // The tap handlers hold a plain pointer to this menu, so they are cleared in case the art
  // outlives it. The back button carries its own handler and is looked up separately, before
  // side_panel_var is emptied.
  for (const auto& art : {btn_theme_song_var, btn_creative_song_var, side_panel_var}) {
    if (art) art->remove_all_listeners();
  }
  if (auto back = side_panel_var ? side_panel_var->get_child_by_name("btn_green_back_var") : nullptr) {
    back->remove_all_listeners();
  }
  remove_children();
  bg_var = side_panel_var = icon_var = btn_theme_song_var = btn_creative_song_var = nullptr;
}

}  // namespace app
