#pragma once
// Conversions between the app's UTF-8 texts and the code points that text fields index, edit and restrict.
// Bytes that are not UTF-8 become U+FFFD, so outside text can never make a field misbehave.

#include <string>
#include <string_view>

namespace rt {

std::u32string utf8_to_code_points(std::string_view text);
std::string code_points_to_utf8(std::u32string_view text);

}  // namespace rt
