#pragma once
// Whole numbers as the server's texts carry them: leading blanks, an optional sign, then digits; whatever
// follows the digits is ignored ("12abc" is 12). A text without leading digits is no number.

#include <optional>
#include <string_view>

namespace app {

std::optional<long long> read_whole_number(std::string_view text);

}  // namespace app
