#pragma once
// Lays out a styled text with pango in the app's fonts and answers what a text field is asked about it:
// its size, its lines and the box of each character. Coordinates are pixels from the layout's top left.

#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/display/fonts.h"
#include "runtime/display/rect.h"
#include "runtime/display/styled_text.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace rt {

// A character's or the caret's box.
using TextBox = Rect;

struct TextLine {
  std::size_t begin = 0;   // index of its first character
  std::size_t length = 0;  // characters, without the line break that ends it
};

class TextLayout {
 public:
  explicit TextLayout(const Fonts& fonts = Fonts::app_fonts());
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // `empty_format` sizes the one empty line of an empty text. A masked text shows a bullet per character.
  // Lines wrap at `width` when `wrap` is set; otherwise they run as long as they are, and are aligned in
  // `width` or in the longest line, whichever is wider. Content and frame come together: a frame applied
  // to the old content would cost a layout of its own.
  void lay_out(const StyledText& text, const TextFormat& empty_format, bool masked, double width, bool wrap);

  double text_width() const;  // the longest line
  double text_height() const;
  std::size_t num_lines() const;
  // Nothing for a line number out of range.
  std::optional<TextLine> line(std::size_t index) const;
  std::optional<std::size_t> line_index_of_char(std::size_t index) const;
  // Nothing for an index out of range.
  std::optional<TextBox> char_box(std::size_t index) const;
  // Where a caret before character `index` stands (index == size: after the last), zero wide.
  TextBox caret_box(std::size_t index) const;
  // The caret index nearest to a point.
  std::size_t index_at(double x, double y) const;

  // Draws at the current user-space origin of `cairo`.
  void draw(cairo_t* cairo) const;

 private:
  std::size_t byte_of(std::size_t index) const;
  std::size_t index_of_byte(std::size_t byte) const;
  void set_content(const StyledText& text, const TextFormat& empty_format, bool masked);
  void set_frame(double width, bool wrap);

  const Fonts& fonts_;
  PangoLayout* layout_;
  std::vector<std::size_t> byte_offsets_;  // per character and one past the end
};

}  // namespace rt
