#include "app/menu_package/menu_1_class.h"

#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"

namespace app {

menu_1_class::menu_1_class() {
  set_name("menu_1_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { add_stand_in_page(*this, 0x8e24aa, "Book"); });
}

}  // namespace app
