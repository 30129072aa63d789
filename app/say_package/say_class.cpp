#include "app/say_package/say_class.h"

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/menu_package/menu_1_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"
#include "app/misc_package/statics.h"
#include "runtime/anim/anim.h"

namespace app {
namespace {

constexpr double slide_seconds = 1.2;

std::string held_level() {
  auto* container = current_container_function();
  return container && container->held_bk_var ? container->held_bk_var->text(statics::BOOKS_LEVEL_STATICS)
                                             : "";
}

}  // namespace

say_class::say_class() : book_pack_var(held_book_pack_function()), book_level_var(held_level()) {
  set_name("say_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void say_class::build() {
  add_stand_in_page(*this, 0xef6c00, book_level_var == "0" ? "Say (Starter)" : "Say");
  if (auto back = named_art_function("common_ui.btn_green_back_linkage", "btn_back_var")) {
    back->set_scale(main::stage_fullScreenHeight / 10 / back->height());
    back->set_position(3 * statics::app_gap, 3 * statics::app_gap);
    on_tap_function(*back, [this] {
      main::allow_click_function(false);
      remove_menu_3_function();
    });
    add_child(back);
  }
  if (main::instance) main::instance->stop_progress_function();
}

void say_class::remove_menu_3_function() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::to(shared_from_this(), slide_seconds, {{"y", y() + main::stage_fullScreenHeight}},
               {.on_complete = [self] {
                 auto host = self.lock();
                 if (auto* hub = host ? dynamic_cast<menu_1_class*>(host->parent()) : nullptr) {
                   hub->clear_intereactivity_function();
                 }
                 main::allow_click_function(true);
               }});
}

void say_class::error_type_function(const ManagerEvent& event) {
  if (!main::instance) return;
  switch (event.MECode()) {
    case 10601:
      return main::instance->update_error_function(statics::ERROR_TYPE_MICROPHONE);
    case 101:
      return main::instance->update_error_function(statics::ERROR_TYPE_DOWNLOAD);
    case 201:
      return main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
    case 203:
      return main::instance->update_error_function(statics::ERROR_TYPE_FULL);
    default:
      return;
  }
}

}  // namespace app
