#include "app/play_package/primary/primary_play_v1.h"

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"
#include "app/misc_package/statics.h"

namespace app {

primary_play_v1::primary_play_v1() {
  set_name("primary_play_v1");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void primary_play_v1::build() {
  list_var = std::make_shared<rt::Container>();
  list_var->set_name("list_var");
  add_stand_in_page(*list_var, 0x1e88e5, "Play");
  if (auto back = named_art_function("common_ui.btn_green_back_linkage", "btn_back_var")) {
    back->set_scale(main::stage_fullScreenHeight / 10 / back->height());
    back->set_position(3 * statics::app_gap, 3 * statics::app_gap);
    on_tap_function(*back, [this] { remove_list(); });
    list_var->add_child(back);
  }
  add_child(list_var);
  if (main::instance) main::instance->stop_progress_function();
}

void primary_play_v1::remove_list() {
  if (!list_var) return;
  remove_child(*list_var);
  list_var = nullptr;
}

}  // namespace app
