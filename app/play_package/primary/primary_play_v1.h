#pragma once
// The solo worksheet host, the Play activity of a book: it shows the worksheet list of the held book's unit
// and opens, on top of it, the worksheet of a tapped row by its type key. A worksheet's Home brings back a
// list requested afresh; the list's Back asks the book hub to remove the host.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "runtime/display/container.h"

namespace app {

class menu_2_prischool_class;

class primary_play_v1 : public rt::Container {
 public:
  // Makes the solo worksheet of a type key with the assessment id.
  using worksheet_maker = std::function<std::shared_ptr<rt::DisplayObject>(int id)>;
  struct worksheet_kind {
    const char* type_key;
    const char* class_name;
    worksheet_maker make;  // empty while the kind's class is not built
  };
  // Every type key, in the order of the keys: its class, or none yet.
  static const std::vector<worksheet_kind>& worksheet_kinds_function();
  // The worksheet of the type key (exactly, with case); none for a key without a class.
  static std::shared_ptr<rt::DisplayObject> make_worksheet_function(const std::string& type_key, int id);
  // "playid" read from its leading digits; 0 when it has none.
  static int play_id_function(const std::string& play_id);

  primary_play_v1();

  // "itemcreate" adds a list unless there is one, "itemremove" takes it off; other words do nothing.
  void control_menu_2_function(const std::string& type);
  // Opens the worksheet of `selected_item_var`; nothing while a worksheet is open.
  void init_work_sheet_function();
  // The open worksheet's Home: a fresh list behind the loading overlay.
  void restart_menu_function();

  std::shared_ptr<menu_2_prischool_class> menu_2_var;
  record_ptr selected_item_var;
  std::shared_ptr<rt::DisplayObject> version_intereactivity_var;

 private:
  void remove_worksheet_function();
  void tear_down();
};

}  // namespace app
