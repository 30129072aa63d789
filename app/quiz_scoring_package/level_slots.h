#pragma once
// The performance chart's levels: per level its halves (units 1 to 5, units 6 and up), per half its units,
// per unit the score records of its categories.

#include <vector>

#include "app/misc_package/record.h"

namespace app {

using level_entry = std::vector<std::vector<record_list>>;
using level_slots = std::vector<level_entry>;

// The record that names a level: the first of either half; none for a level without records.
const record_ptr* first_record_of_level(const level_entry& level);

}  // namespace app
