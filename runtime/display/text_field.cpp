/*
 * Keeps an editable text with its frame, caret and scroll position, and lays it out lazily. A
 * change that affects the layout marks it stale, and the next measurement or drawing lays it out
 * again. Typed text, Enter and the deleting keys end in one edit step that changes the text, moves
 * the caret and reports the change. The layout's own coordinates leave out the gutter, which is
 * added for callers and when drawing.
 */
#include "runtime/display/text_field.h"

#include <algorithm>

#include "runtime/display/key_event.h"
#include "runtime/display/stage.h"
#include "runtime/display/utf8.h"

namespace rt {
namespace {

void set_source(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Covers line breaks and tabs too, so text input never brings in a break; Enter adds one through
// on_key.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Underline, alignment and spacing count as shape along with font and size, because the comparison
// covers each field but the colour.
bool same_shape(const TextFormat& a, const TextFormat& b) {
  TextFormat recoloured = a;
  recoloured.color = b.color;
  return recoloured == b;
}

}  // namespace

TextField::TextField(const Fonts& fonts) : layout_(fonts) { refresh(); }

std::string TextField::text() const { return code_points_to_utf8(text_.text()); }

void TextField::set_text(std::string_view utf8) {
  text_.assign(utf8_to_code_points(utf8), default_format_);
  caret_ = text_.size();
  refresh();
}

void TextField::append_text(std::string_view utf8) {
  text_.insert(text_.size(), utf8_to_code_points(utf8), default_format_);
  refresh();
}

void TextField::set_default_format(const TextFormat& format) {
  default_format_ = format;
  // Only an empty text is laid out in the default format.
  if (text_.empty()) {
    refresh();
  } else {
    invalidate();
  }
}

TextFormat TextField::text_format(std::size_t index) const {
  return index < text_.size() ? text_.format_at(index) : default_format_;
}

void TextField::set_format(const TextFormat& format, std::size_t begin, std::size_t end) {
  // Asked before the text changes: afterwards the runs would already carry the new format and no
  // difference would be found.
  const bool reshaping = reshapes(format, begin, end);
  text_.set_format(format, begin, end);
  if (reshaping) {
    refresh();
  } else {
    recolour();
  }
}

bool TextField::reshapes(const TextFormat& format, std::size_t begin, std::size_t end) const {
  for (const auto& run : text_.runs()) {
    if (run.end > begin && run.begin < end && !same_shape(run.format, format)) return true;
  }
  return false;
}

void TextField::set_text_color(std::uint32_t rgb) {
  default_format_.color = rgb;
  // runs() hands out a copy, so the text can be changed inside the loop. Each run keeps its own
  // font, size and style.
  for (const auto& run : text_.runs()) {
    TextFormat recoloured = run.format;
    recoloured.color = rgb;
    text_.set_format(recoloured, run.begin, run.end);
  }
  recolour();
}

void TextField::set_width(double value) { set_size(value, height_); }

void TextField::set_height(double value) { set_size(width_, value); }

// With auto-size on, the refresh fits the field to its text again, which replaces the height given
// here, and the width too unless words wrap.
void TextField::set_size(double width, double height) {
  const double old_width = width_;
  width_ = std::max(0.0, width);
  height_ = std::max(0.0, height);
  // The text is laid out in the width alone.
  if (width_ != old_width || auto_size_ != AutoSize::none) {
    refresh();
  } else {
    invalidate();
  }
}

void TextField::set_auto_size(AutoSize value) {
  auto_size_ = value;
  refresh();
}

void TextField::set_word_wrap(bool value) {
  word_wrap_ = value;
  refresh();
}

void TextField::set_background(bool value) {
  background_ = value;
  invalidate();
}

void TextField::set_background_color(std::uint32_t rgb) {
  background_color_ = rgb;
  invalidate();
}

void TextField::set_border(bool value) {
  border_ = value;
  invalidate();
}

void TextField::set_border_color(std::uint32_t rgb) {
  border_color_ = rgb;
  invalidate();
}

std::string TextField::line_text(std::size_t line) const {
  auto found = laid_out().line(line);
  if (!found) return "";
  // A masked layout holds one bullet per character, so its positions also fit the real text, which
  // is what comes back here.
  return code_points_to_utf8(std::u32string_view(text_.text()).substr(found->begin, found->length));
}

std::optional<std::size_t> TextField::line_offset(std::size_t line) const {
  auto found = laid_out().line(line);
  if (!found) return std::nullopt;
  return found->begin;
}

std::optional<std::size_t> TextField::line_index_of_char(std::size_t index) const {
  return laid_out().line_index_of_char(index);
}

Rect TextField::char_boundaries(std::size_t index) const {
  auto box = laid_out().char_box(index);
  if (!box) return {};
  return {box->x + gutter, box->y + gutter, box->width, box->height};
}

// The stored line may lie past the end and is cut only on reading, so it can take effect again if
// the text grows.
std::size_t TextField::scroll_v() const { return std::min(scroll_v_, max_scroll_v()); }

void TextField::set_scroll_v(std::size_t line) {
  scroll_v_ = line;
  invalidate();
}

std::size_t TextField::max_scroll_v() const {
  const TextLayout& layout = laid_out();
  const double room = height_ - 2 * gutter;
  for (std::size_t line = 0; line + 1 < layout.num_lines(); ++line) {
    if (layout.text_height() - layout.caret_box(layout.line(line)->begin).y <= room) return line;
  }
  return layout.num_lines() > 0 ? layout.num_lines() - 1 : 0;
}

void TextField::set_type(TextFieldType value) {
  type_ = value;
  invalidate();
}

void TextField::set_restrict(std::optional<std::string> pattern) {
  // The pattern is read here, before the move below takes its contents.
  restriction_ = pattern ? CharacterRestriction(*pattern) : CharacterRestriction();
  restrict_ = std::move(pattern);
}

void TextField::set_display_as_password(bool value) {
  display_as_password_ = value;
  refresh();
}

void TextField::set_caret_index(std::size_t index) {
  caret_ = std::min(index, text_.size());
  invalidate();
}

bool TextField::has_focus() const { return stage() != nullptr && stage()->focus().get() == this; }

bool TextField::request_soft_keyboard() {
  if (type_ != TextFieldType::input || stage() == nullptr) return false;
  stage()->set_focus(shared_from_this());
  stage()->request_soft_keyboard();
  return true;
}

void TextField::draw(cairo_t* cr) const {
  cairo_save(cr);
  if (background_) {
    cairo_rectangle(cr, 0, 0, width_, height_);
    set_source(cr, background_color_);
    cairo_fill(cr);
  }
  if (border_) {
    // Half a pixel inside the edge, so that the 1 px line stays within the field: at width 100 the
    // path ends at 99.5 and the paint at 100.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, width_ - 1), std::max(0.0, height_ - 1));
    set_source(cr, border_color_);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 0, width_, height_);
  cairo_clip(cr);
  const TextLayout& layout = coloured_layout();
  const auto first = scroll_v();
  // Brings the top of the first shown line to the gutter. scroll_v() is above 0 only if that line
  // exists, so the optional can be read.
  cairo_translate(cr, gutter, gutter - (first > 0 ? layout.caret_box(layout.line(first)->begin).y : 0));
  layout.draw(cr);
  if (type_ == TextFieldType::input && has_focus()) draw_caret(cr);
  cairo_restore(cr);
}

void TextField::draw_caret(cairo_t* cr) const {
  const TextBox caret = laid_out().caret_box(caret_);
  set_source(cr, text_format(caret_ > 0 ? caret_ - 1 : caret_).color);
  cairo_rectangle(cr, caret.x, caret.y, 1, caret.height);
  cairo_fill(cr);
}

void TextField::on_text_input(std::string_view utf8) {
  if (type_ != TextFieldType::input) return;
  const std::u32string typed = allowed_input(utf8_to_code_points(utf8));
  if (!typed.empty()) edit(caret_, caret_, typed);
}

void TextField::on_key(const KeyEvent& key) {
  if (type_ != TextFieldType::input) return;
  switch (key.key()) {
    case Key::backspace:
      if (caret_ > 0) edit(caret_ - 1, caret_, {});
      break;
    case Key::delete_forward:
      if (caret_ < text_.size()) edit(caret_, caret_ + 1, {});
      break;
    case Key::enter:
      // Enter bypasses allowed_input, so the length limit is checked here; the restriction pattern
      // does not apply to it.
      if (multiline_ && (max_chars_ == 0 || text_.size() < max_chars_)) edit(caret_, caret_, U"\n");
      break;
    case Key::left: set_caret_index(caret_ > 0 ? caret_ - 1 : 0); break;
    case Key::right: set_caret_index(caret_ + 1); break;
    case Key::home: set_caret_index(0); break;
    case Key::end: set_caret_index(text_.size()); break;
    case Key::up: move_caret_to_line(-1); break;
    case Key::down: move_caret_to_line(1); break;
    default: break;
  }
}

std::optional<double> TextField::tween_get(std::string_view property) const {
  if (property == "width") return width_;
  if (property == "height") return height_;
  return DisplayObject::tween_get(property);
}

void TextField::tween_set(std::string_view property, double value) {
  if (property == "width") {
    set_width(value);
  } else if (property == "height") {
    set_height(value);
  } else {
    DisplayObject::tween_set(property, value);
  }
}

void TextField::dispatch(Event& event) {
  const bool own = event.target() == nullptr || event.target() == this;
  if (own && (event.type() == event_type::focus_in || event.type() == event_type::focus_out)) invalidate();
  DisplayObject::dispatch(event);
}

void TextField::refresh() {
  // Set before fit_to_text, which would otherwise measure the old layout.
  layout_stale_ = true;
  if (auto_size_ != AutoSize::none) fit_to_text();
  invalidate();
}

void TextField::recolour() {
  colours_stale_ = true;
  invalidate();
}

const TextLayout& TextField::laid_out() const {
  if (layout_stale_) lay_out();
  return layout_;
}

const TextLayout& TextField::coloured_layout() const {
  if (layout_stale_ || colours_stale_) lay_out();
  return layout_;
}

void TextField::lay_out() const {
  // A field that sizes itself to a single line's text aligns it in no width of its own.
  const bool in_own_width = auto_size_ == AutoSize::none || word_wrap_;
  layout_.lay_out(text_, default_format_, display_as_password_, in_own_width ? width_ - 2 * gutter : 0,
                  word_wrap_);
  layout_stale_ = colours_stale_ = false;
}

// Keeps the chosen edge in place by moving x by the width lost: from 100 to 60 wide at scale 1,
// center moves the field by 20 and right by 40. Without word wrap the layout does not depend on
// width_, so changing it here leaves the layout valid.
void TextField::fit_to_text() {
  const double old_width = width_;
  const TextLayout& layout = laid_out();
  if (!word_wrap_) width_ = layout.text_width() + 2 * gutter;
  height_ = layout.text_height() + 2 * gutter;
  const double shrink = (old_width - width_) * scale_x();
  if (auto_size_ == AutoSize::center) set_x(x() + shrink / 2);
  if (auto_size_ == AutoSize::right) set_x(x() + shrink);
}

// Backspace at the end of a text of three characters erases [2, 3) and leaves the caret at 2. The
// event goes out last, so listeners find the new text and caret.
void TextField::edit(std::size_t begin, std::size_t end, std::u32string_view typed) {
  text_.erase(begin, end);
  text_.insert(begin, typed, default_format_);
  caret_ = begin + typed.size();
  refresh();
  Event change(event_type::change, true);
  dispatch(change);
}

std::u32string TextField::allowed_input(std::u32string_view typed) const {
  std::u32string allowed;
  for (char32_t c : typed) {
    if (!is_control(c) && restriction_.accepts(c)) allowed += c;
  }
  // The inner min keeps the unsigned subtraction from wrapping when code has set a longer text: a
  // limit of 10 leaves room for 2 after 8 characters and for none after 12.
  if (max_chars_ > 0) allowed.resize(std::min(allowed.size(), max_chars_ - std::min(max_chars_, text_.size())));
  return allowed;
}

// Probes half a caret height above the caret or below its foot, and takes the position nearest the
// caret's x there. A caret at y 15, 15 high, probes 7.5 or 37.5. Outside the text's height the
// caret stays.
void TextField::move_caret_to_line(int direction) {
  const TextBox caret = laid_out().caret_box(caret_);
  const double y = direction < 0 ? caret.y - caret.height / 2 : caret.y + caret.height * 1.5;
  if (y < 0 || y > laid_out().text_height()) return;
  set_caret_index(laid_out().index_at(caret.x, y));
}

}  // namespace rt
