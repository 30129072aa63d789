#include "app/quiz_scoring_package/level_slots.h"

#include <algorithm>

#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"

namespace app {

const record_ptr* first_record_of_level(const level_entry& level) {
  for (const auto& half : level) {
    if (!half.empty() && !half.front().empty()) return &half.front().front();
  }
  return nullptr;
}

int menu_frame_of(std::string_view menu_index) {
  return int(std::max(1LL, read_whole_number(menu_index).value_or(1)));
}

int menu_frame_of(const record& entry) {
  return menu_frame_of(entry.text(statics::QUIZ_MENUINDEX_STATICS));
}

}  // namespace app
