#include "app/menu_package/menu_5_class.h"

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/menu_4_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/sing_package/song_writing_class_v3.h"
#include "app/sing_package/song_writing_class_v4.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace app {

menu_5_class::menu_5_class() {
  set_name("menu_5_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void menu_5_class::build() {
  add_stand_in_page(*this, 0x8e24aa, "Song Activities");
  const double height = main::stage_fullScreenHeight;
  auto* container = current_container_function();
  if (container && container->held_cat_var && container->held_bk_var) {
    const auto& level = container->held_cat_var->text(statics::CAT_LEVEL_STATIC);
    if (auto icon = named_art_function("common_ui." + level + "_menu_icons_linkage", "icon_var")) {
      icon->go_to_and_stop(static_cast<int>(
          read_whole_number(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS)).value_or(1)));
      icon->set_scale(main::stage_fullScreenWidth / 4 / icon->width());
      icon->set_position(3 * statics::app_gap, height / 3);
      add_child(icon);
    }
  }
  add_bar("btn_theme_song_var", "Theme Song", height * 0.35);
  add_bar("btn_creative_song_var", "Creative Song Activity", height * 0.6);
  if (auto back = named_art_function("common_ui.btn_green_back_linkage", "btn_back_var")) {
    back->set_scale(height / 10 / back->height());
    back->set_position(3 * statics::app_gap, 3 * statics::app_gap);
    on_tap_function(*back, [this] {
      if (auto* hub = dynamic_cast<menu_1_class*>(parent())) hub->clear_intereactivity_function();
    });
    add_child(back);
  }
  if (main::instance) main::instance->stop_progress_function();
}

void menu_5_class::add_bar(const std::string& name, const std::string& caption, double top) {
  const double width = main::stage_fullScreenWidth * 0.5;
  const double height = main::stage_fullScreenHeight * 0.15;
  auto bar = std::make_shared<rt::Container>();
  bar->set_name(name);
  auto face = std::make_shared<rt::Shape>();
  face->begin_fill(0xffffff);
  face->draw_round_rect(0, 0, width, height, height / 3);
  face->end_fill();
  bar->add_child(face);
  auto text = std::make_shared<rt::TextField>();
  rt::TextFormat format;
  format.size = height * 0.4;
  format.color = 0x6a1b9a;
  format.bold = true;
  format.align = rt::TextAlign::center;
  text->set_default_format(format);
  text->set_size(width, height * 0.6);
  text->set_text(caption);
  text->set_position(0, height * 0.2);
  text->set_mouse_enabled(false);
  bar->add_child(text);
  bar->set_position(main::stage_fullScreenWidth * 0.4, top);
  if (name == "btn_theme_song_var") {
    on_tap_function(*bar, [this] { theme_song_var = add_child(std::make_shared<menu_4_class>()); });
  } else {
    on_tap_function(*bar, [this] { open_song_writing(); });
  }
  add_child(bar);
}

void menu_5_class::open_song_writing() {
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  if (statics::CURRENT_OS_STATIC().find(statics::OS_ANDROID_STATIC) != std::string::npos) {
    song_writing_var = add_child(std::make_shared<song_writing_class_v3>());
  } else {
    song_writing_var = add_child(std::make_shared<song_writing_class_v4>());
  }
}

void menu_5_class::clear_intereactivity_function() {
  for (auto* slot : {&song_writing_var, &theme_song_var}) {
    if (*slot && (*slot)->parent() == this) remove_child(**slot);
    *slot = nullptr;
  }
}

}  // namespace app
