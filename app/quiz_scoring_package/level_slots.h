#pragma once
// The performance chart's levels: per level its halves (units 1 to 5, units 6 and up), per half its units,
// per unit the score records of its categories.

#include <string_view>
#include <vector>

#include "app/misc_package/record.h"

namespace app {

using level_entry = std::vector<std::vector<record_list>>;
using level_slots = std::vector<level_entry>;

// The record that names a level: the first of either half; none for a level without records.
const record_ptr* first_record_of_level(const level_entry& level);

// The book icon's frame of a menu index: the index read as a whole number, and the first frame for a book
// that is not on the shelf's tab (no index, or one below 1).
int menu_frame_of(std::string_view menu_index);
// The frame of the record's menu index.
int menu_frame_of(const record& entry);

}  // namespace app
