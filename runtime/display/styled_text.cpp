/*
 * Holds a text as two parallel arrays, characters and format numbers, which must keep the same
 * length, so each edit changes both alike. The numbers point into a table of distinct formats,
 * which is searched before it grows and starts over when the whole text is assigned.
 */
#include "runtime/display/styled_text.h"

#include <algorithm>

namespace rt {

void StyledText::assign(std::u32string_view text, const TextFormat& format) {
  text_ = text;
  formats_.assign(1, format);
  char_formats_.assign(text_.size(), 0);
}

void StyledText::insert(std::size_t at, std::u32string_view text, const TextFormat& format) {
  at = std::min(at, text_.size());
  const std::size_t id = format_id(format);
  text_.insert(at, text);
  char_formats_.insert(char_formats_.begin() + static_cast<std::ptrdiff_t>(at), text.size(), id);
}

void StyledText::erase(std::size_t begin, std::size_t end) {
  // Clamping the end alone is enough: a begin past the text is then not below it, and the range
  // counts as empty.
  end = std::min(end, text_.size());
  if (begin >= end) return;
  text_.erase(begin, end - begin);
  char_formats_.erase(char_formats_.begin() + static_cast<std::ptrdiff_t>(begin),
                      char_formats_.begin() + static_cast<std::ptrdiff_t>(end));
}

void StyledText::set_format(const TextFormat& format, std::size_t begin, std::size_t end) {
  end = std::min(end, text_.size());
  if (begin >= end) return;
  const std::size_t id = format_id(format);
  std::fill(char_formats_.begin() + static_cast<std::ptrdiff_t>(begin),
            char_formats_.begin() + static_cast<std::ptrdiff_t>(end), id);
}

const TextFormat& StyledText::format_at(std::size_t index) const {
  return formats_[char_formats_[std::min(index, char_formats_.size() - 1)]];
}

std::vector<StyledText::Run> StyledText::runs() const {
  std::vector<Run> runs;
  for (std::size_t begin = 0; begin < text_.size();) {
    // Numbers 0, 0, 1 give the runs [0, 2) and [2, 3); an empty text gives none.
    std::size_t end = begin + 1;
    while (end < text_.size() && char_formats_[end] == char_formats_[begin]) ++end;
    runs.push_back({begin, end, formats_[char_formats_[begin]]});
    begin = end;
  }
  return runs;
}

std::size_t StyledText::format_id(const TextFormat& format) {
  auto found = std::find(formats_.begin(), formats_.end(), format);
  if (found != formats_.end()) return static_cast<std::size_t>(found - formats_.begin());
  // New entries go at the end, since the numbers already stored per character must keep their
  // meaning.
  formats_.push_back(format);
  return formats_.size() - 1;
}

}  // namespace rt
