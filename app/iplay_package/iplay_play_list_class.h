#pragma once
// The classroom host of one live quiz: once added it makes the classroom worksheet of the quiz's type key
// (an exact match of the table) over the classroom screen; a key without a built classroom worksheet
// makes nothing, and the host stays empty. Taken off, it removes its worksheet and stops the overlay.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/net/web_outcome.h"

namespace app {

class iplay_play_list_class : public rt::Container {
 public:
  using worksheet_maker = std::function<std::shared_ptr<rt::DisplayObject>(int id, const rt::WebOutcome& e_status)>;
  struct worksheet_kind {
    const char* type_key;
    worksheet_maker make;  // none while the kind has no classroom form
  };
  static const std::vector<worksheet_kind>& worksheet_kinds_function();

  iplay_play_list_class(std::string type_, int id_, rt::WebOutcome e_status_);

  void init_work_sheet_function();
  void clear_version_intereactivity_function();

  const std::string type_var;
  const int id_var;
  const rt::WebOutcome e_status_var;
  std::shared_ptr<rt::DisplayObject> version_intereactivity_var;
};

}  // namespace app
