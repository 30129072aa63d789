#pragma once
// A worksheet's running score as the web server takes it: the items answered right, "/", the items
// ("3/5"), and the whole percent sent beside it.

#include <string>
#include <string_view>
#include <vector>

namespace app {

class score_string {
 public:
  // The questions in state 1 (answered right) among all the questions of `answered_states`.
  static std::string of_states_function(const std::vector<int>& answered_states);
  static std::string of_counts_function(int right, int items);
  // 100 * right / items of "right/items", in whole numbers and cut toward zero, so full marks give 100; 0
  // when the items are 0 or a part is no 32-bit whole number.
  static long long percent_function(std::string_view score);
};

}  // namespace app
