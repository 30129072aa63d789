/*
 * Writes a score as "right/items" and turns such text back into a whole percent. Unreadable text
 * yields 0 rather than an error, so a caller cannot tell it from a true zero.
 */
#include "app/misc_package/score_string.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "app/misc_package/whole_number.h"

namespace app {
namespace {

// The 32-bit limit also keeps `100 * right` within `long long`.
std::optional<long long> read_count(std::string_view text) {
  auto value = read_whole_number(text);
  if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return value;
}

}  // namespace

std::string score_string::of_states_function(const std::vector<int>& answered_states) {
  // Any state but 1 still counts as an item: {1, 0, 2, 1} gives "2/4".
  return of_counts_function(static_cast<int>(std::count(answered_states.begin(), answered_states.end(), 1)),
                            static_cast<int>(answered_states.size()));
}

std::string score_string::of_counts_function(int right, int items) {
  return std::to_string(right) + "/" + std::to_string(items);
}

long long score_string::percent_function(std::string_view score) {
  auto slash = score.find('/');
  if (slash == std::string_view::npos) return 0;
  auto items_text = score.substr(slash + 1);
  auto right = read_count(score.substr(0, slash));
  // Reading stops at a second slash, so "2/3/9" counts as "2/3" and gives 66.
  auto items = read_count(items_text.substr(0, items_text.find('/')));
  if (!right || !items || *items <= 0) return 0;
  return 100 * *right / *items;
}

}  // namespace app
