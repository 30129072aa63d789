// The question field of "Read the Sentence" after a try: each word in the colour of its flag, every
// punctuation character (each of a run too) black, the blanks left in the field's own format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/say_package/say_class.h"
#include "app/say_package/sente_speech_class_v1.h"
#include "runtime/display/text_field.h"

namespace {

using app::say_class;

TEST(question_colours, WordsTakeTheirFlagsColourAndPunctuationIsBlackWhileBlanksKeepTheFieldsFormat) {
  constexpr std::uint32_t own = 0x123456;
  constexpr auto blue = say_class::text_color_correct;
  constexpr auto red = say_class::text_color_wrong;
  constexpr auto black = say_class::text_color_neutral;
  struct colour_case {
    std::string text;
    std::vector<bool> flags;
    std::vector<std::uint32_t> colours;  // one per character
  };
  const colour_case cases[] = {
      {"Sam, ran.", {true, false}, {blue, blue, blue, black, own, red, red, red, black}},
      {"Wait... now", {false, true}, {red, red, red, red, black, black, black, own, blue, blue, blue}},
      // Every word heard: all blue but the punctuation, the blank too.
      {"Hi, Sam!", {true, true}, {blue, blue, black, blue, blue, blue, blue, black}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    rt::TextField field;
    auto format = field.default_format();
    format.color = own;
    field.set_default_format(format);
    field.set_text(c.text);
    app::sente_speech_class_v1::colour_question_function(field, c.flags);
    for (std::size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(field.text_format(i).color, c.colours[i]) << i;
  }
}

}  // namespace
