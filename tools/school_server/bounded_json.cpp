/*
 * Scans the text once to measure how deeply its brackets nest, and only hands it to the parser
 * when the depth is within the limit, so over-deep text never reaches it.
 */
#include "tools/school_server/bounded_json.h"

#include <algorithm>

namespace school {
namespace {

// The deepest nesting of arrays and objects, counted outside strings.
int nesting_of(std::string_view text) {
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Unmatched closers can take this below zero; such text is malformed, and the parser refuses
      // it.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<nlohmann::json> BoundedJson::parse(std::string_view text) {
  if (nesting_of(text) > deepest_nesting) return std::nullopt;
  // The false turns exceptions off; malformed text comes back as a discarded value.
  auto document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

}  // namespace school
