/*
 * Turns a styled text into a Pango layout and answers questions about it in characters and pixels,
 * while Pango works in UTF-8 bytes and 1/1024 pixel. Laying out sets the content first, with a
 * table of the byte where each character starts, and then the frame, because a frame without
 * wrapping is measured from the content. Measuring, finding positions and drawing all read that
 * one layout.
 */
#include "runtime/display/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "runtime/display/utf8.h"

namespace rt {
namespace {

constexpr char32_t bullet = U'\u2022';
constexpr char32_t replacement = U'\uFFFD';

double from_pango(int units) { return static_cast<double>(units) / PANGO_SCALE; }
// Rounds to the nearest unit although the cast drops the fraction: 0.3 px is 307.2 units and
// becomes 307, and -0.3 px becomes -307.
int to_pango(double pixels) { return static_cast<int>(pixels * PANGO_SCALE + (pixels < 0 ? -0.5 : 0.5)); }

TextBox box_of(const PangoRectangle& rect) {
  // Right-to-left glyphs report a negative width.
  const int left = std::min(rect.x, rect.x + rect.width);
  // A rect at x 30 with width -10 comes out as left 20, width 10.
  return {from_pango(left), from_pango(rect.y), from_pango(std::abs(rect.width)), from_pango(rect.height)};
}

PangoFontDescription* font_description(const Fonts& fonts, const TextFormat& format) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, fonts.family_list(format.font).c_str());
  // An absolute size is in pixels, not points; sizes below 1, zero and negatives included, are
  // raised to 1.
  pango_font_description_set_absolute_size(description, std::max(1.0, format.size) * PANGO_SCALE);
  pango_font_description_set_weight(description, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, format.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

void insert_attribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t begin, std::size_t end) {
  attribute->start_index = static_cast<guint>(begin);
  attribute->end_index = static_cast<guint>(end);
  // The list takes ownership of the attribute, so it is not freed here.
  pango_attr_list_insert(list, attribute);
}

// Widens 8 bits to Pango's 16 so that both ends match: 0xFF times 257 is 65535, and 0 stays 0.
guint16 channel(std::uint32_t color, int shift) { return static_cast<guint16>(((color >> shift) & 0xFF) * 257); }

PangoAlignment pango_alignment(TextAlign align) {
  switch (align) {
    case TextAlign::center: return PANGO_ALIGN_CENTER;
    case TextAlign::right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

}  // namespace

TextLayout::TextLayout(const Fonts& fonts) : fonts_(fonts), layout_(nullptr), byte_offsets_{0} {
  PangoContext* context = fonts.new_context();
  layout_ = pango_layout_new(context);
  g_object_unref(context);
}

TextLayout::~TextLayout() { g_object_unref(layout_); }

void TextLayout::lay_out(const StyledText& text, const TextFormat& empty_format, bool masked, double width,
                         bool wrap) {
  set_content(text, empty_format, masked);
  set_frame(std::max(0.0, width), wrap);
}

void TextLayout::set_content(const StyledText& text, const TextFormat& empty_format, bool masked) {
  const std::u32string shown = masked ? std::u32string(text.size(), bullet) : text.text();
  std::string bytes;
  // The table has one entry more than there are characters, the last being the end of the text:
  // "aé" gives 0, 1, 3. Run ends can therefore be looked up like their beginnings.
  byte_offsets_.assign(1, 0);
  for (char32_t c : shown) {
    // Pango ends its text at a NUL, which would leave the characters after it without a place.
    if (c == 0) c = replacement;
    bytes += code_points_to_utf8(std::u32string_view(&c, 1));
    byte_offsets_.push_back(bytes.size());
  }

  PangoAttrList* attributes = pango_attr_list_new();
  for (const auto& run : text.runs()) {
    const std::size_t begin = byte_offsets_[run.begin];
    const std::size_t end = byte_offsets_[run.end];
    const TextFormat& format = run.format;
    PangoFontDescription* description = font_description(fonts_, format);
    insert_attribute(attributes, pango_attr_font_desc_new(description), begin, end);
    // The attribute holds its own copy of the description.
    pango_font_description_free(description);
    insert_attribute(attributes,
                     pango_attr_foreground_new(channel(format.color, 16), channel(format.color, 8),
                                               channel(format.color, 0)),
                     begin, end);
    if (format.underline) insert_attribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), begin, end);
    if (format.letter_spacing != 0) {
      insert_attribute(attributes, pango_attr_letter_spacing_new(to_pango(format.letter_spacing)), begin, end);
    }
  }

  const TextFormat& paragraph = text.empty() ? empty_format : text.format_at(0);
  // This font gives an empty text, which has no runs, the height of its line and caret.
  PangoFontDescription* base = font_description(fonts_, paragraph);
  pango_layout_set_font_description(layout_, base);
  pango_font_description_free(base);
  pango_layout_set_text(layout_, bytes.data(), static_cast<int>(bytes.size()));
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
  pango_layout_set_alignment(layout_, pango_alignment(paragraph.align));
  pango_layout_set_justify(layout_, paragraph.align == TextAlign::justify);
  pango_layout_set_spacing(layout_, to_pango(paragraph.leading));
}

void TextLayout::set_frame(double width, bool wrap) {
  if (wrap) {
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout_, to_pango(width));
    return;
  }
  // Pango only aligns within a width, and wraps whatever is wider: give it room for the longest line.
  pango_layout_set_width(layout_, -1);
  PangoRectangle natural;
  pango_layout_get_extents(layout_, nullptr, &natural);
  // The extra unit keeps the longest line from wrapping. At width 96 (98304 units) a longest line
  // of 120 px gets 122881 units, while one of 50 px is aligned within the 98304.
  pango_layout_set_width(layout_, std::max(to_pango(width), natural.width + 1));
}

double TextLayout::text_width() const {
  int widest = 0;
  for (GSList* line = pango_layout_get_lines_readonly(layout_); line != nullptr; line = line->next) {
    PangoRectangle logical;
    // A line's own extents leave out the free space beside it in the frame, so centring or right
    // alignment does not widen the result.
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
    widest = std::max(widest, logical.width);
  }
  return from_pango(widest);
}

double TextLayout::text_height() const {
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  return from_pango(logical.height);
}

std::size_t TextLayout::num_lines() const {
  return static_cast<std::size_t>(pango_layout_get_line_count(layout_));
}

std::optional<TextLine> TextLayout::line(std::size_t index) const {
  if (index >= num_lines()) return std::nullopt;
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, static_cast<int>(index));
  const std::size_t begin = index_of_byte(static_cast<std::size_t>(line->start_index));
  // Pango's line length leaves out the line break, so the break belongs to no line's range.
  const std::size_t end = index_of_byte(static_cast<std::size_t>(line->start_index + line->length));
  return TextLine{begin, end - begin};
}

std::optional<std::size_t> TextLayout::line_index_of_char(std::size_t index) const {
  // The last table entry is the end of the text, not a character, so an index equal to the length
  // gives nothing.
  if (index + 1 >= byte_offsets_.size()) return std::nullopt;
  int line = 0;
  int x = 0;
  pango_layout_index_to_line_x(layout_, static_cast<int>(byte_of(index)), FALSE, &line, &x);
  return static_cast<std::size_t>(line);
}

std::optional<TextBox> TextLayout::char_box(std::size_t index) const {
  if (index + 1 >= byte_offsets_.size()) return std::nullopt;
  PangoRectangle rect;
  pango_layout_index_to_pos(layout_, static_cast<int>(byte_of(index)), &rect);
  return box_of(rect);
}

// Unlike char_box, this accepts the position after the last character and clamps larger indices to
// it, so an empty text has a caret box too.
TextBox TextLayout::caret_box(std::size_t index) const {
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout_, static_cast<int>(byte_of(index)), &strong, nullptr);
  return box_of(strong);
}

std::size_t TextLayout::index_at(double x, double y) const {
  int byte = 0;
  int trailing = 0;
  pango_layout_xy_to_index(layout_, to_pango(x), to_pango(y), &byte, &trailing);
  // trailing is 0 on the leading half of what was hit, else the number of characters to step over
  // to its far edge, which can exceed 1 for a combined character. The min keeps the result within
  // the text's length.
  return std::min(index_of_byte(static_cast<std::size_t>(byte)) + static_cast<std::size_t>(trailing),
                  byte_offsets_.size() - 1);
}

void TextLayout::draw(cairo_t* cairo) const {
  cairo_move_to(cairo, 0, 0);
  pango_cairo_show_layout(cairo, layout_);
}

std::size_t TextLayout::byte_of(std::size_t index) const {
  return byte_offsets_[std::min(index, byte_offsets_.size() - 1)];
}

std::size_t TextLayout::index_of_byte(std::size_t byte) const {
  // With offsets 0, 1, 3, byte 1 gives character 1, and byte 2, inside that character, gives 2,
  // the next start.
  auto found = std::lower_bound(byte_offsets_.begin(), byte_offsets_.end(), byte);
  return static_cast<std::size_t>(found - byte_offsets_.begin());
}

}  // namespace rt
