/*
 * Reads a whole number by hand-checking blanks, sign and first digit, then leaving the digits to
 * `from_chars`; the record form turns a failed read into 0.
 */
#include "app/misc_package/whole_number.h"

#include <cctype>
#include <charconv>

namespace app {

std::optional<long long> read_whole_number(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  bool negative = false;
  // The sign is taken here because `from_chars` accepts no '+'.
  if (start < text.size() && (text[start] == '+' || text[start] == '-')) negative = text[start++] == '-';
  // With the sign gone a digit must follow, or "+-5" would pass as -5.
  if (start == text.size() || !std::isdigit(static_cast<unsigned char>(text[start]))) return std::nullopt;
  long long value = 0;
  // Digits too large for a `long long` also end as none.
  if (std::from_chars(text.data() + start, text.data() + text.size(), value).ec != std::errc())
    return std::nullopt;
  return negative ? -value : value;
}

int read_whole_number(const record& values, std::string_view key) {
  return static_cast<int>(read_whole_number(values.text(key)).value_or(0));
}

}  // namespace app
