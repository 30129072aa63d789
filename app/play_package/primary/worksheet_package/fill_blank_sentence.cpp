/*
 * Lays out a sentence with a blank in its holder and later writes the answer into that blank.
 * Set-up picks the holder's frame, stores the box's format and sets the text; filling replaces the
 * underscores and runs the same layout again. Both go through edit_text_field_function, which
 * relies on text_format_from_box being set beforehand and reports any colour tags it took out, so
 * that the filled word can still be found.
 */
#include "app/play_package/primary/worksheet_package/fill_blank_sentence.h"

#include "app/misc_package/statics.h"
#include "app/play_package/primary/worksheet_package/drag_scrolled_sentence.h"
#include "app/play_package/primary/worksheet_package/quiz_document.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/utf8.h"

namespace app {
namespace {

// Characters of the first `bytes` bytes of a UTF-8 text.
std::size_t characters_in(std::string_view text, std::size_t bytes) {
  return rt::utf8_to_code_points(text.substr(0, bytes)).size();
}

double holder_height(const rt::Clip& holder) {
  return holder.local_bounds().height;
}

}  // namespace

int fill_blank_sentence::container_frame_function() const {
  switch (layout_var) {
    case layout::sentence_alone:
      return 2;
    case layout::picture_above:
      return 3;
    case layout::speaker_above:
      return 4;
  }
  return 2;
}

// Drops a bracketed note and the blanks before it: "run (ran)" gives "run". An answer that begins
// with the bracket, or has nothing but blanks before it, is kept whole, so the fill is never cut
// down to nothing.
std::string fill_blank_sentence::fill_text_function(const std::string& answer) {
  const auto open = answer.find('(');
  if (open == std::string::npos || answer.find(')') == std::string::npos) return answer;
  const auto kept = answer.find_last_not_of(" \t", open == 0 ? std::string::npos : open - 1);
  if (open == 0 || kept == std::string::npos) return answer;
  return answer.substr(0, kept + 1);
}

std::shared_ptr<rt::TextField> fill_blank_sentence::set_up_function(rt::Clip& holder,
                                                                    const std::string& question_text) {
  holder.go_to_and_stop(container_frame_function());
  auto field = holder.get_child_as<rt::TextField>("question_text_var");
  if (!field) return nullptr;
  // Read before the text is set, as the layout below starts from this format.
  text_format_from_box = field->default_format();
  field->set_text(quiz_document::blank_function(question_text, static_cast<int>(underline_var.size())));
  edit_text_field_function(*field, holder);
  return field;
}

std::optional<fill_blank_sentence::removed_tags> fill_blank_sentence::edit_text_field_function(
    rt::TextField& field, rt::Clip& holder) {
  field.set_auto_size(layout_var == layout::sentence_alone ? rt::AutoSize::left : rt::AutoSize::none);
  auto aligned = text_format_from_box;
  // Counted on the text as it stands, tags and all.
  aligned.align = field.num_lines() > 1 ? rt::TextAlign::left : rt::TextAlign::center;
  if (layout_var == layout::sentence_alone) field.set_default_format(aligned);
  field.set_format(aligned);
  place_field_function(field, holder);
  return colour_pink_function(field, aligned);
}

void fill_blank_sentence::place_field_function(rt::TextField& field, rt::Clip& holder) const {
  const double height = holder_height(holder);
  switch (layout_var) {
    case layout::sentence_alone:
      field.set_y(height / 2 - field.field_height() / 2);
      return;
    case layout::picture_above:
      field.set_y(height * 2 / 3);
      field.set_height(height - field.y() - 2 * statics::app_gap);
      break;
    case layout::speaker_above: {
      auto speaker = holder.get_child_by_name("btn_speaker_var");
      // Leaves the same gap under the speaker as above it: at y 10 and 40 high, the sentence
      // starts at 60.
      const double top = speaker ? 2 * speaker->y() + speaker->height() : field.y();
      field.set_y(top);
      field.set_height(height - top - 2 * statics::app_gap);
      break;
    }
  }
  // A sentence taller than its room keeps to the room and scrolls by drag; the arrow tells that it runs on.
  drag_scrolled_sentence::arm_function(field, holder);
}

std::optional<fill_blank_sentence::removed_tags> fill_blank_sentence::colour_pink_function(
    rt::TextField& field, const rt::TextFormat& aligned) {
  const std::string text = field.text();
  const auto pink = quiz_document::pink_function(text);
  if (!pink.span) return std::nullopt;
  // The span is in bytes of the text without tags, while formats are applied by character.
  const std::size_t begin = characters_in(pink.text, pink.span->first);
  const std::size_t end = characters_in(pink.text, pink.span->second);
  field.set_text(pink.text);
  field.set_format(aligned);
  auto tagged = aligned;
  tagged.color = color_tag_var;
  field.set_format(tagged, begin, end);
  // Both positions refer to the text with its tags still in: the closing tag stood after the
  // opening one, hence the added length.
  return removed_tags{begin, end + pink_open.size()};
}

bool fill_blank_sentence::fill_function(rt::TextField& field, rt::Clip& holder, const std::string& answer,
                                        std::uint32_t colour) {
  if (answer.empty()) return false;
  const std::string text = field.text();
  const auto run = text.find(underline_var);
  if (run == std::string::npos) return false;
  const std::string fill = fill_text_function(answer);
  field.set_text(text.substr(0, run) + fill + text.substr(run + underline_var.size()));
  // The layout resets the whole field to the stored format, so the one now in use is taken over
  // first.
  text_format_from_box = field.text_format(0);
  std::size_t at = characters_in(text, run);
  // A tag pair still in the text comes out with this layout; where it stood before the blank, the blank
  // moves up by its tags.
  if (const auto tags = edit_text_field_function(field, holder)) {
    // Both tests need the position before any shift, because the tag positions were counted in the
    // tagged text.
    const std::size_t blank = at;
    if (tags->open < blank) at -= pink_open.size();
    if (tags->close < blank) at -= pink_close.size();
  }
  // Starts from the format already at the word, so only its colour changes.
  auto painted = field.text_format(at);
  painted.color = colour;
  field.set_format(painted, at, at + rt::utf8_to_code_points(fill).size());
  return true;
}

void fill_blank_sentence::place_picture_function(rt::Clip& holder,
                                                 const std::shared_ptr<const rt::Image>& image) {
  if (!image || image->height() <= 0) return;
  const double height = holder_height(holder);
  const double width = holder.local_bounds().width;
  auto picture = std::make_shared<rt::Bitmap>(image);
  picture->set_name("question_picture_var");
  // Fits the picture into the upper two thirds, above the sentence. With a holder 600 high and a
  // gap of 10, it gets 400 - 40 = 360, so an image 720 high is scaled by 0.5 and ends at 380, 20
  // above the sentence.
  picture->set_scale((height * 2 / 3 - 4 * statics::app_gap) / image->height());
  picture->set_position((width - picture->width()) / 2, 2 * statics::app_gap);
  holder.add_child(picture);
}

}  // namespace app
