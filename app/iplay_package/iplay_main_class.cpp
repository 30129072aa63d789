#include "app/iplay_package/iplay_main_class.h"

#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"

namespace app {

iplay_main_class::iplay_main_class() {
  set_name("iplay_main_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { add_stand_in_page(*this, 0x00897b, "Classroom"); });
}

}  // namespace app
