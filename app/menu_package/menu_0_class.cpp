#include "app/menu_package/menu_0_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"
#include "app/misc_package/statics.h"

namespace app {

menu_0_class::menu_0_class() {
  set_name("menu_0_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] {
    add_stand_in_page(*this, 0x43a047, "Bookshelf");
    if (main::instance) main::instance->control_splash_screen_function(statics::FADE_STATIC);
  });
}

void menu_0_class::menu_0_process_book_function(const std::string&, const std::string&, const std::string&,
                                                const std::string&, const std::string&) {}

}  // namespace app
