#pragma once
// The Say host, in its least form until speaking practice exists: it holds the held book's pack and level,
// shows a page of its own with a back button once added, and leaves the book hub only by sliding down.

#include <string>

#include "app/ManagerEvent.h"
#include "app/misc_package/record.h"
#include "runtime/display/container.h"

namespace app {

class say_class : public rt::Container {
 public:
  say_class();

  // Slides the host down by one screen height over 1.2 s, then asks the book hub to remove it.
  void remove_menu_3_function();
  // Where a speech exercise manager's error codes reach the user: 10601 the microphone note, 101 the
  // download note, 201 the missing-file note, 203 the storage-full note; any other code shows nothing.
  static void error_type_function(const ManagerEvent& event);

  const record_ptr book_pack_var;
  const std::string book_level_var;

 private:
  void build();
};

}  // namespace app
