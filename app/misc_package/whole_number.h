#pragma once
// Whole numbers as the server's texts carry them: leading blanks, an optional sign, then digits; whatever
// follows the digits is ignored ("12abc" is 12). A text without leading digits is no number.

#include <optional>
#include <string_view>

#include "app/misc_package/record.h"

namespace app {

std::optional<long long> read_whole_number(std::string_view text);
// The whole number under `key`; 0 when there is none.
int read_whole_number(const record& values, std::string_view key);

}  // namespace app
