#pragma once
// The levels of one shelf as the score charts ask for it: "lower" is Starter (when asked for) and levels 1
// to 3, "upper" levels 4 to 6.

#include <optional>
#include <string>

namespace school {

class ShelfLevels {
 public:
  static std::optional<ShelfLevels> of(const std::string& shelf, bool with_starter);

  bool contains(int level) const { return level >= lowest_ && level <= highest_; }

 private:
  ShelfLevels(int lowest, int highest) : lowest_(lowest), highest_(highest) {}

  int lowest_;
  int highest_;
};

}  // namespace school
