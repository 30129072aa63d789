/*
 * Lays an input field over a blank in a laid-out sentence and keeps the typed text in bounds. A
 * caller first finds the run, then passes that index with the same length to the placing and
 * alignment steps; trimming and fitting work later on what was typed. No state is kept between
 * calls. Indexes count code points, not bytes.
 */
#include "app/play_package/primary/worksheet_package/underline_input_field.h"

#include "runtime/display/utf8.h"

namespace app {
namespace {

constexpr double height_in_boxes = 1.1;
constexpr double raised_share = 0.01;

}  // namespace

std::optional<std::size_t> underline_input_field::run_index_function(const rt::TextField& sentence,
                                                                     std::size_t length) {
  const std::string text = sentence.text();
  const auto at = text.find(std::string(length, '_'));
  if (at == std::string::npos) return std::nullopt;
  // The find gives a byte offset, but character boxes are asked for by character. With "é " before
  // the run the offset is 3 bytes while the index returned is 2.
  return rt::utf8_to_code_points(std::string_view(text).substr(0, at)).size();
}

void underline_input_field::place_function(const rt::TextField& sentence, std::size_t run, std::size_t length,
                                           rt::TextField& field) {
  const rt::Rect box = sentence.char_boundaries(run);
  field.set_size(box.width * static_cast<double>(length), box.height * height_in_boxes);
  field.set_position(sentence.x() + box.x, sentence.y() + box.y - raised_share * field.field_height());
  field.set_background(false);
}

rt::TextAlign underline_input_field::alignment_function(const rt::TextField& sentence, std::size_t run,
                                                        std::size_t length) {
  const std::u32string text = rt::utf8_to_code_points(sentence.text());
  const bool opens = run == 0;
  const std::size_t after = run + length;
  const bool free_after = after >= text.size() || text[after] == U' ';
  // For a run of 3, "___s" gives right, "un___ it" gives left, and "un___ed" or "a ___ b" gives
  // center.
  if (opens) return free_after ? rt::TextAlign::center : rt::TextAlign::right;
  if (text[run - 1] == U' ') return rt::TextAlign::center;
  return free_after ? rt::TextAlign::left : rt::TextAlign::center;
}

std::string underline_input_field::trim_spaces_function(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string underline_input_field::trim_white_space_function(std::string_view text) {
  static constexpr std::string_view white = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(white);
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(white) - first + 1));
}

void underline_input_field::fit_function(rt::TextField& field, double max_width, std::size_t length) {
  if (length == 0) return;
  // One character's share is held back: a max_width of 200 with length 20 gives a limit of 190.
  const double limit = max_width / static_cast<double>(length) * static_cast<double>(length - 1);
  if (field.text_width() <= limit) return;
  const std::u32string text = rt::utf8_to_code_points(field.text());
  // The longest start of the text that fits; a start is never wider than a longer one.
  std::size_t fits = 0, too_wide = text.size();
  // Halving search: a start of `fits` characters is within the limit, one of `too_wide` is not. It
  // ends when they are neighbours, after about log2(n) layouts.
  while (too_wide - fits > 1) {
    const std::size_t middle = fits + (too_wide - fits) / 2;
    field.set_text(rt::code_points_to_utf8(text.substr(0, middle)));
    (field.text_width() <= limit ? fits : too_wide) = middle;
  }
  // The last start tried may have been too wide, so the one that fits is set again.
  field.set_text(rt::code_points_to_utf8(text.substr(0, fits)));
}

}  // namespace app
