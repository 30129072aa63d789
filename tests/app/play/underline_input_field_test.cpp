/*
 * Covers how an input field is laid over a run of underscores in a sentence. The run is found
 * first, and its index, counted in characters, is then handed on to choose the alignment and to
 * place the field; trimming and cutting work on the typed text. Plain text fields are enough for
 * this, so no art is loaded.
 */
#include "app/play_package/primary/worksheet_package/underline_input_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using app::underline_input_field;

std::shared_ptr<rt::TextField> sentence_of(const std::string& text) {
  auto sentence = std::make_shared<rt::TextField>();
  sentence->set_text(text);
  return sentence;
}

// In these rows right alignment is expected only where the run opens the sentence with a letter
// glued behind it; after a space or a line break the same gluing gives centre. Text glued in front
// alone gives left.
TEST(underline_input_field, TheTypedWordHugsWhatIsGluedToTheRun) {
  const std::string run(4, '_');
  struct Case {
    std::string sentence;
    rt::TextAlign align;
  } cases[] = {{run + "s are red.", rt::TextAlign::right},
               {run + " is red.", rt::TextAlign::center},
               {run, rt::TextAlign::center},
               {"It is " + run + "ed.", rt::TextAlign::center},
               {"un" + run + "able", rt::TextAlign::center},
               {"the hen" + run + " said", rt::TextAlign::left},
               {"the hen's" + run, rt::TextAlign::left},
               {"one\n" + run + "x", rt::TextAlign::center}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    const auto sentence = sentence_of(c.sentence);
    const auto at = underline_input_field::run_index_function(*sentence, run.size());
    ASSERT_TRUE(at);
    EXPECT_EQ(underline_input_field::alignment_function(*sentence, *at, run.size()), c.align);
  }
  // Three underscores are no run of four, so no index comes back.
  EXPECT_FALSE(underline_input_field::run_index_function(*sentence_of("a ___ b"), run.size()));
  // "é" takes two bytes but counts as one character, so the run starts at 2, not 3.
  EXPECT_EQ(underline_input_field::run_index_function(*sentence_of("é " + run), run.size()), 2u)
      << "in characters";
}

TEST(underline_input_field, TrimsTakeSpacesOrAllWhiteSpaceAtTheEnds) {
  // The spaces go but the tab stays, and the space before it is then no longer at an end.
  EXPECT_EQ(underline_input_field::trim_spaces_function("  a b \t "), "a b \t");
  EXPECT_EQ(underline_input_field::trim_spaces_function("\tab"), "\tab");
  EXPECT_EQ(underline_input_field::trim_spaces_function("    "), "");
  EXPECT_EQ(underline_input_field::trim_white_space_function(" \t red cat \n"), "red cat");
  EXPECT_EQ(underline_input_field::trim_white_space_function(" \n "), "");
}

TEST(underline_input_field, TheFieldCoversTheRunAndTextIsCutToFit) {
  auto sentence = sentence_of("The hen is ____.");
  sentence->set_position(30, 40);
  rt::TextField field;
  // 11 is the index of the first underscore: "The hen is " has 11 characters.
  underline_input_field::place_function(*sentence, 11, 4, field);
  const rt::Rect box = sentence->char_boundaries(11);
  EXPECT_DOUBLE_EQ(field.x(), 30 + box.x);
  EXPECT_DOUBLE_EQ(field.field_width(), 4 * box.width);
  EXPECT_DOUBLE_EQ(field.field_height(), 1.1 * box.height);
  // The field is a tenth taller than the character and is raised by a hundredth of its own height:
  // a box 20 high gives a field of 22, moved up by 0.22.
  EXPECT_DOUBLE_EQ(field.y(), 40 + box.y - 0.01 * field.field_height());
  EXPECT_FALSE(field.background());

  field.set_text(std::string(300, 'm'));
  underline_input_field::fit_function(field, 100, 4);
  // One of the four character widths stays free: 100 - 100 / 4 = 75.
  EXPECT_LE(field.text_width(), 75);
  rt::TextField one_more;
  one_more.set_text(field.text() + "m");
  // Shows that no more was cut than needed: one more letter would be too wide.
  EXPECT_GT(one_more.text_width(), 75);
  field.set_text("ab");
  underline_input_field::fit_function(field, 100, 4);
  EXPECT_EQ(field.text(), "ab") << "a fitting text stays";
}

}  // namespace
