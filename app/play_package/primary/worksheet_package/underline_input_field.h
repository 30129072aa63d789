#pragma once
// An input field laid over a run of underscores in a laid-out sentence field, for every kind that has the
// child type into a blank: the field covers the run's character boxes (as many box widths as the run has
// underscores, 1.1 box heights, raised by 1% of its own height) and has no background, so the underscores
// show through it. The typed text hugs whatever is glued to the run; what the child types is trimmed of
// spaces at its ends and kept narrower than the run.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/text_field.h"
#include "runtime/display/text_format.h"

namespace app {

class underline_input_field {
 public:
  // The character index of the first run of `length` underscores in the field's text; none without one.
  static std::optional<std::size_t> run_index_function(const rt::TextField& sentence, std::size_t length);
  // Sizes and places `field` over the run of `length` characters at `run` of `sentence`; both are children
  // of one parent, so the sentence's place plus the character box is the field's place.
  static void place_function(const rt::TextField& sentence, std::size_t run, std::size_t length,
                             rt::TextField& field);
  // How typed text stands in the field, from the sentence's characters just before and just after the run:
  // "right" when the run opens the sentence glued to what follows; "left" after a character other than a
  // space with a space or nothing after the run; "center" otherwise. A line break counts as a character.
  static rt::TextAlign alignment_function(const rt::TextField& sentence, std::size_t run, std::size_t length);
  // The text without the space characters (U+0020 only) at its front and end.
  static std::string trim_spaces_function(std::string_view text);
  // The text without any white space at its ends.
  static std::string trim_white_space_function(std::string_view text);
  // Cuts characters off the end of the field's text until its laid-out width is within `max_width` / length
  // x (length - 1), however much was typed or pasted at once.
  static void fit_function(rt::TextField& field, double max_width, std::size_t length);
};

}  // namespace app
