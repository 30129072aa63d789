#include "app/quiz_scoring_package/percent_escapes.h"

#include <optional>

#include "runtime/display/utf8.h"

namespace app {
namespace {

std::optional<char32_t> hex_at(std::u32string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  char32_t value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    const char32_t c = text[i];
    int digit = -1;
    if (c >= U'0' && c <= U'9') digit = int(c - U'0');
    if (c >= U'a' && c <= U'f') digit = int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') digit = int(c - U'A') + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + char32_t(digit);
  }
  return value;
}

bool high_surrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool low_surrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// The "%uXXXX" code at `at` (the percent sign).
std::optional<char32_t> wide_escape(std::u32string_view text, std::size_t at) {
  if (at + 1 >= text.size() || text[at + 1] != U'u') return std::nullopt;
  return hex_at(text, at + 2, 4);
}

struct decoded {
  char32_t character;
  std::size_t length;
};

std::optional<decoded> escape_at(std::u32string_view text, std::size_t at) {
  if (auto wide = wide_escape(text, at)) {
    if (low_surrogate(*wide)) return std::nullopt;
    if (!high_surrogate(*wide)) return *wide == 0 ? std::nullopt : std::optional<decoded>({*wide, 6});
    auto low = wide_escape(text, at + 6);
    if (!low || !low_surrogate(*low)) return std::nullopt;
    return decoded{0x10000 + ((*wide - 0xD800) << 10) + (*low - 0xDC00), 12};
  }
  auto narrow = hex_at(text, at + 1, 2);
  if (!narrow || *narrow == 0) return std::nullopt;
  return decoded{*narrow, 3};
}

}  // namespace

std::string decode_percent_escapes(std::string_view text) {
  const auto points = rt::utf8_to_code_points(text);
  std::u32string shown;
  for (std::size_t i = 0; i < points.size();) {
    auto escape = points[i] == U'%' ? escape_at(points, i) : std::nullopt;
    shown.push_back(escape ? escape->character : points[i]);
    i += escape ? escape->length : 1;
  }
  return rt::code_points_to_utf8(shown);
}

}  // namespace app
