#include "tools/school_server/shelf_levels.h"

namespace school {

std::optional<ShelfLevels> ShelfLevels::of(const std::string& shelf, bool with_starter) {
  if (shelf == "lower") return ShelfLevels(with_starter ? 0 : 1, 3);
  if (shelf == "upper") return ShelfLevels(4, 6);
  return std::nullopt;
}

}  // namespace school
