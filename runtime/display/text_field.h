#pragma once
// A box of text: dynamic (set by code) or input (typed by the user). Every character has its own format;
// the default format is what whole-text assignments and typed characters take. Text is always set in the
// app's own fonts, 2 px inside the field's edges (the gutter); measurements are in the field's own
// coordinates, gutter included, so a box measured in one field places another field over it.
//
// An input field takes focus from the stage (a tap, or request_soft_keyboard) and then receives typed text
// and keys. Only what the user types is restricted (restrict, max_chars); code may set any text. Each edit
// by the user dispatches change (bubbling); code's own changes dispatch nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/character_restriction.h"
#include "runtime/display/display_object.h"
#include "runtime/display/fonts.h"
#include "runtime/display/styled_text.h"
#include "runtime/display/text_format.h"
#include "runtime/display/text_layout.h"

namespace rt {

enum class TextFieldType { dynamic, input };
// Which edge stays put when the field sizes itself to its text.
enum class AutoSize { none, left, center, right };

class TextField : public DisplayObject {
 public:
  static constexpr double gutter = 2;

  explicit TextField(const Fonts& fonts = Fonts::app_fonts());

  // Text, UTF-8. Indices below count characters (code points), not bytes.
  std::string text() const;
  std::size_t length() const { return text_.size(); }
  // The whole text, in the default format; the caret goes to its end.
  void set_text(std::string_view utf8);
  void append_text(std::string_view utf8);

  const TextFormat& default_format() const { return default_format_; }
  void set_default_format(const TextFormat& format);
  // The format of one character; the default format when the index is out of range.
  TextFormat text_format(std::size_t index = 0) const;
  // Applies to the characters [begin, end), cut to the text; by default the whole text.
  void set_format(const TextFormat& format, std::size_t begin = 0, std::size_t end = SIZE_MAX);
  // The colour of every character and of the default format.
  std::uint32_t text_color() const { return default_format_.color; }
  void set_text_color(std::uint32_t rgb);

  // The field's own size (its scale is left alone). These override DisplayObject's, which rescale.
  double field_width() const { return width_; }
  double field_height() const { return height_; }
  void set_width(double value) override;
  void set_height(double value) override;
  void set_size(double width, double height);
  AutoSize auto_size() const { return auto_size_; }
  void set_auto_size(AutoSize value);
  bool word_wrap() const { return word_wrap_; }
  void set_word_wrap(bool value);
  // Whether Enter types a line break into an input field.
  bool multiline() const { return multiline_; }
  void set_multiline(bool value) { multiline_ = value; }

  // Background and border, drawn only when switched on.
  bool background() const { return background_; }
  void set_background(bool value);
  std::uint32_t background_color() const { return background_color_; }
  void set_background_color(std::uint32_t rgb);
  bool border() const { return border_; }
  void set_border(bool value);
  std::uint32_t border_color() const { return border_color_; }
  void set_border_color(std::uint32_t rgb);

  // Measurement of the laid-out text.
  double text_width() const { return laid_out().text_width(); }
  double text_height() const { return laid_out().text_height(); }
  std::size_t num_lines() const { return laid_out().num_lines(); }
  // Without the line break that ends it; "" for a line out of range.
  std::string line_text(std::size_t line) const;
  std::optional<std::size_t> line_offset(std::size_t line) const;
  std::optional<std::size_t> line_index_of_char(std::size_t index) const;
  // The character's box in the field's coordinates; an empty Rect for an index out of range.
  Rect char_boundaries(std::size_t index) const;

  // Vertical scrolling of a text taller than the field, by whole lines: the first line shown (from 0),
  // kept within 0 .. max_scroll_v() whenever it is used, so a change of text or size never leaves it past
  // the end. Measurements above are of the text unscrolled.
  std::size_t scroll_v() const;
  void set_scroll_v(std::size_t line);
  // The first line from which the rest of the text shows whole; 0 when the text fits.
  std::size_t max_scroll_v() const;

  // Input.
  TextFieldType type() const { return type_; }
  void set_type(TextFieldType value);
  // The characters a user may type, in CharacterRestriction's syntax; nothing: any.
  const std::optional<std::string>& restrict() const { return restrict_; }
  void set_restrict(std::optional<std::string> pattern);
  // The most characters a user may type the text up to; 0: no limit.
  std::size_t max_chars() const { return max_chars_; }
  void set_max_chars(std::size_t value) { max_chars_ = value; }
  // Shows a bullet for each character; text() still gives what was typed.
  bool display_as_password() const { return display_as_password_; }
  void set_display_as_password(bool value);
  // Where typing goes: before the character at this index (length(): at the end).
  std::size_t caret_index() const { return caret_; }
  void set_caret_index(std::size_t index);
  bool has_focus() const;
  // Takes the focus and asks the stage to show the on-screen keyboard. False when the field is not an
  // input field on a stage.
  bool request_soft_keyboard();

  // DisplayObject.
  Rect local_bounds() const override { return {0, 0, width_, height_}; }
  void draw(cairo_t* cr) const override;
  bool accepts_focus() const override { return type_ == TextFieldType::input; }
  bool wants_soft_keyboard() const override { return type_ == TextFieldType::input; }
  void on_text_input(std::string_view utf8) override;
  void on_key(const KeyEvent& key) override;
  std::optional<double> tween_get(std::string_view property) const override;
  void tween_set(std::string_view property, double value) override;
  // Redraws when the stage moves the focus to or from this field, for the caret.
  void dispatch(Event& event) override;
  using DisplayObject::dispatch;

 private:
  // After a change of the text's shape (text, sizes, fonts, frame): asks for a redraw, and a layout before
  // the next measurement or drawing, so that a run of changes costs one layout. A field that sizes itself
  // lays out at once, as its size and place follow from the layout.
  void refresh();
  // After a change of colours only: measurements keep the layout, drawing lays out again.
  void recolour();
  bool reshapes(const TextFormat& format, std::size_t begin, std::size_t end) const;
  // The layout for measurement, and the one for drawing, which has the current colours too.
  const TextLayout& laid_out() const;
  const TextLayout& coloured_layout() const;
  void lay_out() const;
  void fit_to_text();
  // A user's edit: replaces [begin, end) by `typed` (already restricted) and reports the change.
  void edit(std::size_t begin, std::size_t end, std::u32string_view typed);
  std::u32string allowed_input(std::u32string_view typed) const;
  void move_caret_to_line(int direction);
  void draw_caret(cairo_t* cr) const;

  StyledText text_;
  TextFormat default_format_;
  mutable TextLayout layout_;
  mutable bool layout_stale_ = true;
  mutable bool colours_stale_ = false;
  double width_ = 100;
  double height_ = 100;
  AutoSize auto_size_ = AutoSize::none;
  bool word_wrap_ = false;
  bool multiline_ = false;
  bool background_ = false;
  std::uint32_t background_color_ = 0xFFFFFF;
  bool border_ = false;
  std::uint32_t border_color_ = 0x000000;
  TextFieldType type_ = TextFieldType::dynamic;
  std::optional<std::string> restrict_;
  CharacterRestriction restriction_;
  std::size_t max_chars_ = 0;
  bool display_as_password_ = false;
  std::size_t caret_ = 0;
  std::size_t scroll_v_ = 0;
};

}  // namespace rt
