#include "runtime/display/character_restriction.h"

#include <optional>
#include <string>

#include "runtime/display/utf8.h"

namespace rt {

CharacterRestriction::CharacterRestriction(std::string_view pattern) {
  const std::u32string text = utf8_to_code_points(pattern);
  bool accept = true;
  // The previous literal character, which a following "-" may open a range from.
  std::optional<char32_t> range_start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    const bool escaped = c == U'\\' && i + 1 < text.size();
    if (escaped) {
      c = text[++i];
    } else if (c == U'^') {
      accept = !accept;
      range_start.reset();
      continue;
    } else if (c == U'-' && range_start && i + 1 < text.size()) {
      char32_t last = text[++i];
      if (last == U'\\' && i + 1 < text.size()) last = text[++i];
      if (last >= *range_start) parts_.back().last = last;
      range_start.reset();
      continue;
    }
    parts_.push_back({c, c, accept});
    range_start = c;
  }
  // A pattern that opens with a refusal starts from every character; any other starts from none.
  accept_unnamed_ = !parts_.empty() && !parts_.front().accept;
}

bool CharacterRestriction::accepts(char32_t c) const {
  bool accepted = accept_unnamed_;
  for (const auto& part : parts_) {
    if (c >= part.first && c <= part.last) accepted = part.accept;
  }
  return accepted;
}

}  // namespace rt
