#pragma once
// A text whose every character carries a format, as a text field holds it: edits keep the formats of the
// characters they do not touch, and inserted characters take the format they are given.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/text_format.h"

namespace rt {

class StyledText {
 public:
  // A stretch of characters [begin, end) in one format.
  struct Run {
    std::size_t begin;
    std::size_t end;
    TextFormat format;
  };

  const std::u32string& text() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  void assign(std::u32string_view text, const TextFormat& format);
  // `at` and the range ends are clamped to the text.
  void insert(std::size_t at, std::u32string_view text, const TextFormat& format);
  void erase(std::size_t begin, std::size_t end);
  void set_format(const TextFormat& format, std::size_t begin, std::size_t end);

  // The format of character `index` (clamped); only for a text that is not empty.
  const TextFormat& format_at(std::size_t index) const;
  std::vector<Run> runs() const;

 private:
  // Equal formats share one entry, so repainting a field again and again does not grow it.
  std::size_t format_id(const TextFormat& format);

  std::u32string text_;
  std::vector<std::size_t> char_formats_;  // per character, an index into formats_
  std::vector<TextFormat> formats_;
};

}  // namespace rt
