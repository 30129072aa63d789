/*
 * Turns decoded station values into text and decodes percent escapes into UTF-8. The two public
 * functions do not call each other and keep no state; both give back a text for whatever input
 * they get.
 */
#include "app/networking_package/classroom_value_text.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "runtime/display/utf8.h"

namespace app {
namespace {

std::string number_text(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  // whole numbers below 1e21 in full ("3000000000", not "3e+09")
  bool whole = std::trunc(number) == number && std::fabs(number) < 1e21;
  auto end = whole ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed).ptr
                   : std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  return std::string(buffer, end);
}

// The whole of `digits` must be hexadecimal: on "4G" the parse stops early and gives nothing, so
// the caller keeps the escape as plain text.
std::optional<unsigned> hex_value(std::string_view digits) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string classroom_value_text(const rt::Amf3Value& value) {
  switch (value.type) {
    case rt::Amf3Type::undefined: return "undefined";
    case rt::Amf3Type::null: return "null";
    case rt::Amf3Type::boolean: return value.boolean ? "true" : "false";
    case rt::Amf3Type::integer: return std::to_string(value.integer);
    case rt::Amf3Type::number:
    case rt::Amf3Type::date: return number_text(value.number);
    case rt::Amf3Type::string: return value.text;
    case rt::Amf3Type::array: {
      // Nested arrays flatten, as each element goes through this same function: [1,[2,3]] gives
      // "1,2,3". An empty array gives the empty text.
      std::string joined;
      for (std::size_t i = 0; i < value.elements.size(); ++i) {
        if (i) joined += ",";
        joined += classroom_value_text(value.elements[i]);
      }
      return joined;
    }
    case rt::Amf3Type::object: return "[object Object]";
  }
  return "";
}

std::string percent_unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::optional<unsigned> code;
    std::size_t length = 0;
    if (text[i] == '%' && i + 6 <= text.size() && text[i + 1] == 'u') {
      code = hex_value(text.substr(i + 2, 4));
      length = 6;
    }
    // A "%u" escape that failed above also comes here and fails again, since "u" is no hex digit;
    // its "%" is then copied as it stands.
    if (!code && text[i] == '%' && i + 3 <= text.size()) {
      code = hex_value(text.substr(i + 1, 2));
      length = 3;
    }
    if (!code) {
      out += text[i];
      continue;
    }
    // Units are decoded one by one, so even a proper pair such as "%uD83D%uDE00" becomes two
    // U+FFFD.
    bool surrogate = *code >= 0xD800 && *code <= 0xDFFF;
    out += rt::code_points_to_utf8(std::u32string(1, surrogate ? U'\uFFFD' : static_cast<char32_t>(*code)));
    // The loop's own ++i makes the last step: for "%41" i moves by 2 here and by 1 there.
    i += length - 1;
  }
  return out;
}

}  // namespace app
