#pragma once
// A worksheet's score as sent: "right/items", both whole numbers, right no more than items.

#include <optional>
#include <string_view>

namespace school {

class ScoreText {
 public:
  static std::optional<ScoreText> read(std::string_view text);

  // Whole percent, rounded down with whole-number arithmetic, so full marks are always 100.
  int percent() const { return items_ == 0 ? 0 : static_cast<int>(right_ * 100 / items_); }
  long long items() const { return items_; }

 private:
  ScoreText(long long right, long long items) : right_(right), items_(items) {}

  long long right_;
  long long items_;
};

}  // namespace school
