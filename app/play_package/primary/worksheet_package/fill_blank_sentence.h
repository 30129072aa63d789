#pragma once
// The sentence of a fill-the-blank page, whatever the worksheet's kind or mode: its "#BLANK" markers shown
// as underlines, its "<pink>" span, the alignment rule (centred on one line, left once it wraps), where the
// field stands in its question holder, and the fill of the first blank with the right option in colour.
//
// Texts are plain characters coloured by ranges; a field's whole text, when set, takes its default format,
// so a fill takes the span's colour off. Each layout takes out the first whole tag pair still in the text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/clip.h"
#include "runtime/display/image.h"
#include "runtime/display/text_field.h"
#include "runtime/display/text_format.h"

namespace app {

class fill_blank_sentence {
 public:
  // Where the sentence stands: alone and centred in the holder's height (frame 2), in the lower third under
  // the question's picture (frame 3), or below the speaker button (frame 4).
  enum class layout { sentence_alone, picture_above, speaker_above };

  static constexpr std::string_view underline_var = "__________";
  static constexpr std::uint32_t color_correct_var = 0x0099FF;
  static constexpr std::uint32_t color_wrong_var = 0xCC0000;
  static constexpr std::uint32_t color_default_var = 0x000000;
  static constexpr std::uint32_t color_tag_var = 0xFF66CC;
  static constexpr std::string_view pink_open = "<pink>";
  static constexpr std::string_view pink_close = "</pink>";

  explicit fill_blank_sentence(layout kind) : layout_var(kind) {}

  // The question holder's frame of the layout.
  int container_frame_function() const;
  // What a blank takes of the right option: its text before a "(" when it also holds ")", without the
  // blanks that end it; the whole text when that leaves nothing.
  static std::string fill_text_function(const std::string& answer);

  // Sends the holder to the layout's frame and writes the question's sentence into its field; none when
  // that frame has no sentence field.
  std::shared_ptr<rt::TextField> set_up_function(rt::Clip& holder, const std::string& question_text);
  // Where the first whole tag pair stood before a layout took it out: the characters of "<pink>" and
  // "</pink>" from those places.
  struct removed_tags {
    std::size_t open, close;
  };
  // Lays the field out in the holder, then takes out the first tag pair and colours its span.
  std::optional<removed_tags> edit_text_field_function(rt::TextField& field, rt::Clip& holder);
  // Writes the fill text into the first blank, lays the sentence out again and paints the fill `colour`;
  // false, and nothing changed, when the sentence has no blank or there is no answer.
  bool fill_function(rt::TextField& field, rt::Clip& holder, const std::string& answer, std::uint32_t colour);
  // The question's picture over the top two thirds of the holder, centred across it.
  static void place_picture_function(rt::Clip& holder, const std::shared_ptr<const rt::Image>& image);

  const layout layout_var;

 private:
  std::optional<removed_tags> colour_pink_function(rt::TextField& field, const rt::TextFormat& aligned);
  void place_field_function(rt::TextField& field, rt::Clip& holder) const;

  // The format the sentence is laid out in: the field's own, then the filled text's.
  rt::TextFormat text_format_from_box;
};

}  // namespace app
