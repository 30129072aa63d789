/*
 * Builds the menu when it reaches the stage and drops its background when it leaves. The build
 * steps run from the white page to the pink menu, and each adds its art on top of what is already
 * there, so their order is also the stacking order. Art that the library does not give stays null,
 * and later steps test for that before using it. The derived menu's lay_out then places the parts.
 * Taps go to the Say host, found as the parent at the moment of the tap.
 */
#include "app/menu_package/say_menu_base.h"

#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/say_package/say_class.h"
#include "runtime/device/device.h"

namespace app {

// The reset to scale 1 makes height() the natural height; without it a second call would measure
// the already scaled object. An object 200 high asked to be 300 gets scale 1.5, and one without
// height stays at 1 instead of dividing by zero.
void scale_to_height_function(rt::DisplayObject& object, double height) {
  object.set_scale(1);
  if (object.height() > 0) object.set_scale(height / object.height());
}

void scale_to_width_function(rt::DisplayObject& object, double width) {
  object.set_scale(1);
  if (object.width() > 0) object.set_scale(width / object.width());
}

// lay_out is pure virtual, so building waits for the stage event; in this constructor the derived
// part does not exist yet.
say_menu_base::say_menu_base(std::string name, double icon_share) : icon_share_var(icon_share) {
  set_name(std::move(name));
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

std::string say_menu_base::held_shelf_level() {
  auto* container = current_container_function();
  return container && container->held_cat_var ? container->held_cat_var->text(statics::CAT_LEVEL_STATIC) : "";
}

int say_menu_base::held_icon_frame() {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return 1;
  // A frame text that does not read as a whole number falls back to frame 1, as does having no
  // held book.
  const auto frame = read_whole_number(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS));
  return static_cast<int>(frame.value_or(1));
}

std::shared_ptr<rt::Clip> say_menu_base::add_art(const std::string& class_name, const std::string& name) {
  auto art = named_art_function(class_name, name);
  if (art) add_child(art);
  return art;
}

std::shared_ptr<rt::Clip> say_menu_base::add_shelf_icon(const std::string& suffix, const std::string& name,
                                                        double height) {
  auto icon = add_art("common_ui." + held_shelf_level() + suffix, name);
  if (!icon) return nullptr;
  // The factor is taken on frame 1 before the held book's frame is shown, so it does not vary with
  // the size of that book's picture.
  icon->go_to_and_stop(1);
  scale_to_height_function(*icon, height);
  icon->go_to_and_stop(held_icon_frame());
  return icon;
}

double say_menu_base::side_panel_right() const {
  return side_panel_var ? side_panel_var->bounds_in_parent().right() : 0;
}

void say_menu_base::build() {
  build_background();
  build_side_panel();
  build_book_icon();
  build_pink_menu();
  lay_out();
  if (main::instance) main::instance->stop_progress_function();
}

void say_menu_base::build_background() {
  white_var = std::make_shared<rt::Shape>();
  white_var->set_name("white_var");
  white_var->begin_fill(0xFFFFFF);
  white_var->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  white_var->end_fill();
  add_child(white_var);
  bg_var = add_art("common_ui.menu_0_bg_linkage", "bg_var");
  if (!bg_var) return;
  // The two axes are stretched separately, so the picture fills the screen whatever its
  // proportions. Placing comes last because scaling moves the drawn edges.
  bg_var->set_scale_x(main::stage_fullScreenWidth / bg_var->width());
  bg_var->set_scale_y(main::stage_fullScreenHeight / bg_var->height());
  place_function(*bg_var, 0, 0);
}

void say_menu_base::build_side_panel() {
  side_panel_var = add_art("common_ui.side_panel_SAY_ONLY_linkage", "side_panel_var");
  if (!side_panel_var) return;
  scale_to_height_function(*side_panel_var, main::stage_fullScreenHeight);
  place_function(*side_panel_var, 0, 0);
  if (auto back = side_panel_var->find_by_name("btn_green_back_var")) {
    on_tap_function(*back, [this] {
      // The gate closed here is opened again by tear_down when the host takes this menu off.
      main::allow_click_function(false);
      if (auto* host = dynamic_cast<say_class*>(parent())) host->remove_menu_3_function();
    });
  }
}

void say_menu_base::build_book_icon() {
  icon_var = add_shelf_icon("_menu_icons_linkage", "icon_var", main::stage_fullScreenHeight * icon_share_var);
  icon_label_var = add_art("common_ui.say_menu_book_cover_label_linkage", "icon_label_var");
  // The label copies the icon's width, so the icon must be scaled first.
  if (icon_var && icon_label_var) scale_to_width_function(*icon_label_var, icon_var->width());
}

void say_menu_base::build_pink_menu() {
  pink_menu_var = add_art("common_ui.pink_say_menu_linkage", "pink_menu_var");
  if (!pink_menu_var) return;
  const std::pair<const char*, const std::string*> buttons[] = {
      {"btn_words_var", &say_class::WORDS_MODE}, {"btn_sentences_var", &say_class::SENTENCES_MODE}};
  for (const auto& [name, mode] : buttons) {
    auto button = pink_menu_var->find_by_name(name);
    if (!button) continue;
    // The handler copies the pointer out of the local table. It points to a static string of
    // say_class and so stays valid after the table is gone.
    on_tap_function(*button, [this, mode] {
      if (auto* host = dynamic_cast<say_class*>(parent())) host->selection_class(*mode);
    });
  }
}

void say_menu_base::tear_down() {
  if (bg_var) remove_child(*bg_var);
  bg_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
  main::allow_click_function(true);
}

}  // namespace app
