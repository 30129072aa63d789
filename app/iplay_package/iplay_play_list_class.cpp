/*
 * Turns a quiz's type key into a running worksheet and ties that worksheet's life to the host's
 * time on the stage. The constructor only stores the key, the id and the fetched reply; the table
 * lookup waits for the added-to-stage event. The removed-from-stage handler drops the worksheet
 * first, then gives the device a collection hint and stops the progress overlay.
 */
#include "app/iplay_package/iplay_play_list_class.h"

#include <utility>

#include "app/iplay_package/worksheet_package/closepassage_class.h"
#include "app/iplay_package/worksheet_package/mcq1_class.h"
#include "app/iplay_package/worksheet_package/mcq1b_class.h"
#include "app/iplay_package/worksheet_package/mcq2_class.h"
#include "app/iplay_package/worksheet_package/mcq2b_class.h"
#include "app/iplay_package/worksheet_package/mcq3_class.h"
#include "app/iplay_package/worksheet_package/mcq3b_class.h"
#include "app/iplay_package/worksheet_package/mcq4_class.h"
#include "app/iplay_package/worksheet_package/mcq4b_class.h"
#include "app/iplay_package/worksheet_package/mcq5_class.h"
#include "app/iplay_package/worksheet_package/mcq6_class.h"
#include "app/iplay_package/worksheet_package/mcq7_class.h"
#include "app/iplay_package/worksheet_package/typing1_class.h"
#include "app/iplay_package/worksheet_package/typing1b_class.h"
#include "app/iplay_package/worksheet_package/typing2_class.h"
#include "app/iplay_package/worksheet_package/typing2b_class.h"
#include "app/iplay_package/worksheet_package/typing3_class.h"
#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "runtime/device/device.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

constexpr double collection_imminence = 0.75;

// T must derive from rt::DisplayObject and be constructible from the id and the reply, because the
// lambda's result converts to the base pointer.
template <class T>
iplay_play_list_class::worksheet_maker maker() {
  return [](int id, const rt::WebOutcome& e_status) { return std::make_shared<T>(id, e_status); };
}

}  // namespace

const std::vector<iplay_play_list_class::worksheet_kind>& iplay_play_list_class::worksheet_kinds_function() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. Lookup goes by the key alone: "clozepassage" selects closepassage_class despite the
  // different spelling.
  static const std::vector<worksheet_kind> kinds{
      {"mcq1", maker<iplay::mcq1_class>()},   {"mcq1b", maker<iplay::mcq1b_class>()},
      {"mcq2", maker<iplay::mcq2_class>()},   {"mcq2b", maker<iplay::mcq2b_class>()},
      {"mcq3", maker<iplay::mcq3_class>()},   {"mcq3b", maker<iplay::mcq3b_class>()},
      {"mcq4", maker<iplay::mcq4_class>()},   {"mcq4b", maker<iplay::mcq4b_class>()},
      {"mcq5", maker<iplay::mcq5_class>()},   {"mcq6", maker<iplay::mcq6_class>()},
      {"mcq7", maker<iplay::mcq7_class>()},   {"typing1", maker<iplay::typing1_class>()},
      {"typing1b", maker<iplay::typing1b_class>()},
      {"typing2", maker<iplay::typing2_class>()},
      {"typing2b", maker<iplay::typing2b_class>()},
      {"typing3", maker<iplay::typing3_class>()},
      {"clozepassage", maker<iplay::closepassage_class>()}};
  return kinds;
}

iplay_play_list_class::iplay_play_list_class(std::string type_, int id_, rt::WebOutcome e_status_)
    : type_var(std::move(type_)), id_var(id_), e_status_var(std::move(e_status_)) {
  set_name("iplay_play_list_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { init_work_sheet_function(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] {
    clear_version_intereactivity_function();
    rt::Loop::current().service<rt::Device>().garbage_collection_hint(collection_imminence);
    // After the last question hold_until_quiz_ends leaves the loading overlay up, and this call
    // takes it down as the host goes.
    if (main::instance) main::instance->stop_progress_function();
  });
}

void iplay_play_list_class::init_work_sheet_function() {
  if (version_intereactivity_var) return;
  for (const auto& kind : worksheet_kinds_function()) {
    // Compares whole strings, case included, so "mcq1" does not pick "mcq1b".
    if (type_var != kind.type_key) continue;
    if (kind.make) version_intereactivity_var = kind.make(id_var, e_status_var);
    break;
  }
  // An unknown key or an empty maker leaves the pointer null, and nothing is added.
  if (version_intereactivity_var) add_child(version_intereactivity_var);
}

void iplay_play_list_class::clear_version_intereactivity_function() {
  if (!version_intereactivity_var) return;
  // The local pointer keeps the worksheet alive through remove_child, while the member is already
  // null, so a nested call returns at the guard above.
  auto worksheet = std::move(version_intereactivity_var);
  version_intereactivity_var = nullptr;
  if (worksheet->parent() == this) remove_child(*worksheet);
}

}  // namespace app
