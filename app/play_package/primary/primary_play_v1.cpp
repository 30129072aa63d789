/*
 * Hosts a worksheet list and at most one open worksheet above it. Coming onto the display creates
 * the list; opening a worksheet reads the type key and id from `selected_item_var`, which must be
 * set first, and finds the maker in a fixed table. The two shared pointers are also the state: an
 * empty `menu_2_var` means no list, and an empty `version_intereactivity_var` means that a
 * worksheet may be opened.
 */
#include "app/play_package/primary/primary_play_v1.h"

#include <climits>

#include "app/main.h"
#include "app/menu_package/menu_2_prischool_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/play_package/primary/worksheet_package/closepassage_class.h"
#include "app/play_package/primary/worksheet_package/mcq1_class.h"
#include "app/play_package/primary/worksheet_package/mcq1b_class.h"
#include "app/play_package/primary/worksheet_package/mcq2_class.h"
#include "app/play_package/primary/worksheet_package/mcq2b_class.h"
#include "app/play_package/primary/worksheet_package/mcq3_class.h"
#include "app/play_package/primary/worksheet_package/mcq3b_class.h"
#include "app/play_package/primary/worksheet_package/mcq4_class.h"
#include "app/play_package/primary/worksheet_package/mcq4b_class.h"
#include "app/play_package/primary/worksheet_package/mcq5_class.h"
#include "app/play_package/primary/worksheet_package/mcq6_class.h"
#include "app/play_package/primary/worksheet_package/mcq7_class.h"
#include "app/play_package/primary/worksheet_package/typing1_class.h"
#include "app/play_package/primary/worksheet_package/typing1b_class.h"
#include "app/play_package/primary/worksheet_package/typing2_class.h"
#include "app/play_package/primary/worksheet_package/typing2b_class.h"
#include "app/play_package/primary/worksheet_package/typing3_class.h"
#include "runtime/device/device.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

// Gives the different worksheet classes one common signature for the table. A class used here must
// take the int id in its constructor and derive from the display object type.
template <class T>
primary_play_v1::worksheet_maker maker() {
  return [](int id) { return std::make_shared<T>(id); };
}

}  // namespace

const std::vector<primary_play_v1::worksheet_kind>& primary_play_v1::worksheet_kinds_function() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // lookup compares the type key alone; in the last row it is spelled differently from the class
  // name, so neither can be derived from the other.
  static const std::vector<worksheet_kind> kinds{
      {"mcq1", "mcq1_class", maker<mcq1_class>()},
      {"mcq1b", "mcq1b_class", maker<mcq1b_class>()},
      {"mcq2", "mcq2_class", maker<mcq2_class>()},
      {"mcq2b", "mcq2b_class", maker<mcq2b_class>()},
      {"mcq3", "mcq3_class", maker<mcq3_class>()},
      {"mcq3b", "mcq3b_class", maker<mcq3b_class>()},
      {"mcq4", "mcq4_class", maker<mcq4_class>()},
      {"mcq4b", "mcq4b_class", maker<mcq4b_class>()},
      {"mcq5", "mcq5_class", maker<mcq5_class>()},
      {"mcq6", "mcq6_class", maker<mcq6_class>()},
      {"mcq7", "mcq7_class", maker<mcq7_class>()},
      {"typing1", "typing1_class", maker<typing1_class>()},
      {"typing1b", "typing1b_class", maker<typing1b_class>()},
      {"typing2", "typing2_class", maker<typing2_class>()},
      {"typing2b", "typing2b_class", maker<typing2b_class>()},
      {"typing3", "typing3_class", maker<typing3_class>()},
      {"clozepassage", "closepassage_class", maker<closepassage_class>()}};
  return kinds;
}

// An unknown key and a row with an empty maker both give null, which the caller takes as "open
// nothing".
std::shared_ptr<rt::DisplayObject> primary_play_v1::make_worksheet_function(const std::string& type_key, int id) {
  for (const auto& kind : worksheet_kinds_function()) {
    if (type_key == kind.type_key) return kind.make ? kind.make(id) : nullptr;
  }
  return nullptr;
}

int primary_play_v1::play_id_function(const std::string& play_id) {
  auto id = read_whole_number(play_id);
  // The range is tested before the cast, which could otherwise change the number: with a 32-bit
  // int, "2147483648" is one too large and gives 0. A result of 0 can therefore also mean
  // unreadable text or a real "0".
  if (!id || *id < INT_MIN || *id > INT_MAX) return 0;
  return static_cast<int>(*id);
}

primary_play_v1::primary_play_v1() {
  set_name("primary_play_v1");
  listen_once(*this, rt::event_type::added_to_stage, [this] { control_menu_2_function(statics::CREATE_STATIC); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

// Creating with a list present and removing without one do nothing, so repeated calls are
// harmless.
void primary_play_v1::control_menu_2_function(const std::string& type) {
  if (type == statics::CREATE_STATIC && !menu_2_var) {
    menu_2_var = std::make_shared<menu_2_prischool_class>();
    // Index 0 puts the list behind a worksheet that is already shown.
    add_child_at(menu_2_var, 0);
  } else if (type == statics::REMOVE_STATIC && menu_2_var) {
    // The member is emptied before the removal, so code that runs during it already sees no list,
    // while the local pointer keeps the object alive until the end.
    auto list = std::move(menu_2_var);
    remove_child(*list);
  }
}

void primary_play_v1::init_work_sheet_function() {
  if (version_intereactivity_var || !selected_item_var) return;
  auto worksheet = make_worksheet_function(selected_item_var->text(statics::PRI_PLAY_TYPE_STATICS),
                                           play_id_function(selected_item_var->text(statics::PRI_PLAY_ID_STATICS)));
  if (!worksheet) return;
  // Stored before it is added, so a further request to open one, even during the adding, is turned
  // away by the test at the top.
  version_intereactivity_var = worksheet;
  add_child(worksheet);
}

void primary_play_v1::restart_menu_function() {
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  remove_worksheet_function();
  // The old list has to go first, because creating does nothing while `menu_2_var` is set.
  control_menu_2_function(statics::REMOVE_STATIC);
  control_menu_2_function(statics::CREATE_STATIC);
  main::allow_click_function(true, this);
}

void primary_play_v1::remove_worksheet_function() {
  if (!version_intereactivity_var) return;
  auto worksheet = std::move(version_intereactivity_var);
  // A worksheet that has already left this container is only released, not removed again.
  if (worksheet->parent() == this) remove_child(*worksheet);
}

// The memory hint comes last, once the selection, the list and the worksheet have been let go.
void primary_play_v1::tear_down() {
  selected_item_var = nullptr;
  control_menu_2_function(statics::REMOVE_STATIC);
  remove_worksheet_function();
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app
