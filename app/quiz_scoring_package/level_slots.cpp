#include "app/quiz_scoring_package/level_slots.h"

namespace app {

const record_ptr* first_record_of_level(const level_entry& level) {
  for (const auto& half : level) {
    if (!half.empty() && !half.front().empty()) return &half.front().front();
  }
  return nullptr;
}

}  // namespace app
