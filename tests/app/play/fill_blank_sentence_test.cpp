// The fill-the-blank sentence on the real text layout of the page art's question holder: the underlines,
// the pink span, the alignment rule, the overflow arrow and the fill with its colour, sentence by sentence.

#include "app/play_package/primary/worksheet_package/fill_blank_sentence.h"

#include <gtest/gtest.h>

#include "app/misc_package/statics.h"
#include "app/play_package/primary/worksheet_package/fill_blank_kind.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/utf8.h"

namespace {

using app::fill_blank_sentence;
using layout = fill_blank_sentence::layout;

// The colours come from the class itself, so a changed shade there needs no change here. The
// checks below compare them for an exact match.
constexpr std::uint32_t pink = fill_blank_sentence::color_tag_var;
constexpr std::uint32_t blue = fill_blank_sentence::color_correct_var;
constexpr std::uint32_t red = fill_blank_sentence::color_wrong_var;
// What one #BLANK looks like before the fill. Two blanks with nothing between them are expected as
// one run of twenty, so the rows build their text from this piece.
const std::string ten(10, '_');

// The characters of the field shown in that colour, in order.
std::string coloured(const rt::TextField& field, std::uint32_t colour) {
  // The text is decoded first because text_format() is asked by character. Counting bytes would
  // shift the index after the first non-ASCII letter and read the format of a wrong character.
  const auto text = rt::utf8_to_code_points(field.text());
  std::u32string picked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Separate spans of one colour are joined with nothing between them, so the result tells which
    // characters have the colour but not how many spans they form.
    if (field.text_format(i).color == colour) picked += text[i];
  }
  return rt::code_points_to_utf8(picked);
}

// One row follows a sentence through two states: as set_up_function leaves it and as fill_function
// leaves it. The rows are filled by position, so a field added in the middle moves the meaning of
// the values after it in each row.
struct sentence_case {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold no
  // spaces or punctuation; gtest refuses other names.
  const char* name;
  layout where;
  std::string question_text;
  std::string answer;
  std::uint32_t paint;
  std::string shown;       // before the fill
  std::string pink_shown;  // in pink before the fill
  // Read from the first character, before the fill. It is kept apart from filled_align because the
  // fill decides the alignment again.
  rt::TextAlign align;
  // The expected result of fill_function. It is false in the row without a #BLANK, where the text
  // must come out unchanged.
  bool filled;
  std::string filled_text;  // after the fill
  std::string painted;      // in the paint colour after the fill
  std::string pink_filled;  // in pink after the fill
  // Can differ from align both ways. "#BLANK and #BLANK" starts with 10 + 5 + 10 = 25 characters,
  // wraps and is left-aligned; with "up" in the first blank 17 characters remain, which fit one
  // line and are centred. A long answer turns a centred sentence left.
  rt::TextAlign filled_align;
};

// gtest makes a new fixture object for each row, so each sentence gets its own library and holder,
// and no frame, text or colour is carried over from the row before.
class fill_blank_sentence_test : public ::testing::TestWithParam<sentence_case> {
 protected:
  // app_gap is a static shared by the whole process. It is set before the body lays anything out,
  // and TearDown puts it to 0 so that later tests do not run with 12.5.
  void SetUp() override { app::statics::app_gap = 12.5; }
  void TearDown() override { app::statics::app_gap = 0; }

  rt::AssetLibrary library{rt::AssetLibrary::default_folder()};
};

// The order matters: the state before the fill must be checked first, because fill_function
// changes the same field in place, its text, its colours and its alignment.
TEST_P(fill_blank_sentence_test, ShowsUnderlinesAndPinkThenFillsTheFirstBlankInItsColour) {
  const auto& c = GetParam();
  auto holder = library.make_clip("pri_att_ui.question_holder_class").clip;
  ASSERT_TRUE(holder);
  fill_blank_sentence sentence(c.where);
  // Sets the holder to the layout's frame and hands back the text field found there. The fill
  // needs that same field and holder, so this call has to come first.
  auto field = sentence.set_up_function(*holder, c.question_text);
  ASSERT_TRUE(field);
  EXPECT_EQ(holder->current_frame(), sentence.container_frame_function());
  EXPECT_EQ(field->text(), c.shown);
  // Pink before the fill is checked apart from pink after it: in "The <pink>red</pink> ball is
  // #BLANK." the word "red" is pink here, and once "big" is filled in nothing is pink any more.
  EXPECT_EQ(coloured(*field, pink), c.pink_shown);
  EXPECT_EQ(field->text_format(0).align, c.align);
  // This call is a step as well as a check: the expectations after it read what it left in the
  // field.
  EXPECT_EQ(sentence.fill_function(*field, *holder, c.answer, c.paint), c.filled);
  EXPECT_EQ(field->text(), c.filled_text);
  EXPECT_EQ(coloured(*field, c.paint), c.painted);
  EXPECT_EQ(coloured(*field, pink), c.pink_filled);
  EXPECT_EQ(field->text_format(0).align, c.filled_align);
}

const auto centre = rt::TextAlign::center;
const auto left = rt::TextAlign::left;
// 78 characters with the closing space, enough to wrap in the holder. The space lets a blank or a
// word follow directly.
const std::string long_start =
    "On Monday the little red hen walked all the way down to the old mill with her ";

// The rows group by rule. An answer is cut at its bracketed note, so "run (verb)" fills as "run"
// without the space, but a bracket at the very start or one without its partner leaves the answer
// whole. Pink tags are taken out one pair at a time: the first pair at set-up, a second one at the
// fill. A tag without its partner, or a pair in reverse order, stays as text.
INSTANTIATE_TEST_SUITE_P(
    sentences, fill_blank_sentence_test,
    ::testing::Values(
        sentence_case{"OneLineCentredThenTheAnswerInBlue", layout::sentence_alone, "I have a #BLANK.", "cat",
                      blue, "I have a " + ten + ".", "", centre, true, "I have a cat.", "cat", "", centre},
        sentence_case{"TheRevealInRed", layout::picture_above, "I have a #BLANK.", "cat", red,
                      "I have a " + ten + ".", "", centre, true, "I have a cat.", "cat", "", centre},
        sentence_case{"TwoBlanksWrapTheFirstFilledFitsAndIsCentred", layout::speaker_above, "#BLANK and #BLANK",
                      "up", blue, ten + " and " + ten, "", left, true, "up and " + ten, "up", "", centre},
        sentence_case{"BlanksSideBySideMakeOneRunOfTwenty", layout::sentence_alone, "#BLANK#BLANK", "up",
                      blue, ten + ten, "", centre, true, "up" + ten, "up", "", centre},
        sentence_case{"NoBlankNothingWrittenThePinkStays", layout::sentence_alone, "A <pink>red</pink> hen.",
                      "cat", blue, "A red hen.", "red", centre, false, "A red hen.", "", "red", centre},
        sentence_case{"ABracketedNoteIsLeftOut", layout::sentence_alone, "I #BLANK fast.", "run (verb)", blue,
                      "I " + ten + " fast.", "", centre, true, "I run fast.", "run", "", centre},
        sentence_case{"APluralInBracketsKeepsTheWord", layout::sentence_alone, "Two #BLANK.", "cat(s)", blue,
                      "Two " + ten + ".", "", centre, true, "Two cat.", "cat", "", centre},
        sentence_case{"AnAnswerOpeningWithABracketFillsWhole", layout::sentence_alone, "A #BLANK.", "(x)y",
                      blue, "A " + ten + ".", "", centre, true, "A (x)y.", "(x)y", "", centre},
        sentence_case{"OneBracketAloneFillsWhole", layout::sentence_alone, "A #BLANK.", "big (", red,
                      "A " + ten + ".", "", centre, true, "A big (.", "big (", "", centre},
        sentence_case{"ThePinkSpanThenOnlyTheAnswerColoured", layout::picture_above,
                      "The <pink>red</pink> ball is #BLANK.", "big", blue, "The red ball is " + ten + ".",
                      "red", left, true, "The red ball is big.", "big", "", centre},
        sentence_case{"ALonePinkTagStaysText", layout::sentence_alone, "A <pink>hen #BLANK.", "ran", blue,
                      "A <pink>hen " + ten + ".", "", centre, true, "A <pink>hen ran.", "ran", "", centre},
        sentence_case{"AReversedPairStaysText", layout::sentence_alone, "</pink>A<pink> #BLANK", "ran", blue,
                      "</pink>A<pink> " + ten, "", left, true, "</pink>A<pink> ran", "ran", "", centre},
        sentence_case{"TheSecondPairComesOutWithTheFill", layout::speaker_above,
                      "<pink>A</pink> hen, <pink>B</pink> #BLANK.", "ran", blue,
                      "A hen, <pink>B</pink> " + ten + ".", "A", left, true, "A hen, B ran.", "ran", "B",
                      left},
        sentence_case{"AWrappingSentenceIsLeftAligned", layout::sentence_alone, long_start + "#BLANK.", "bag",
                      blue, long_start + ten + ".", "", left, true, long_start + "bag.", "bag", "", left},
        sentence_case{"AFillThatWrapsTurnsLeft", layout::sentence_alone, "A #BLANK.",
                      "very long and heavy bag of wheat", red, "A " + ten + ".", "", centre, true,
                      "A very long and heavy bag of wheat.", "very long and heavy bag of wheat", "", left}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(fill_blank_sentence, TheArrowShowsWhenTheSentenceRunsPastItsRoomAndIsDecidedAgainAtTheFill) {
  app::statics::app_gap = 12.5;
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // These two layouts have the arrow; the frame of the sentence alone has no such child to look
  // up.
  for (const auto where : {layout::picture_above, layout::speaker_above}) {
    SCOPED_TRACE(static_cast<int>(where));
    auto holder = library.make_clip("pri_att_ui.question_holder_class").clip;
    fill_blank_sentence sentence(where);
    // Looked up anew at each call, because the holder's children depend on its frame and
    // set_up_function changes the frame.
    auto arrow = [&] { return holder->get_child_by_name("grey_arrow_var"); };
    auto field = sentence.set_up_function(*holder, "A #BLANK.");
    ASSERT_TRUE(field && arrow());
    EXPECT_FALSE(arrow()->visible());
    const double top = field->y();
    // The answer is 3 × 78 + 3 = 237 characters, so the filled sentence has 240, whereas "A
    // #BLANK." leaves the arrow hidden. One field thus shows both outcomes, and the arrow must
    // change at the fill.
    sentence.fill_function(*field, *holder, long_start + long_start + long_start + "end", blue);
    EXPECT_TRUE(arrow()->visible()) << "the filled sentence runs past the room";
    EXPECT_EQ(field->y(), top) << "the sentence keeps its room; no code moves it";
    EXPECT_LT(field->y() + field->field_height(), holder->local_bounds().height);
  }
  // A plain TEST has no TearDown, so the shared static is put back by hand.
  app::statics::app_gap = 0;
}

// A sentence that wraps only while its tags are in it is laid out as wrapping: left-aligned.
TEST(fill_blank_sentence, TheLinesAreCountedWithTheTagsStillIn) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  auto holder = library.make_clip("pri_att_ui.question_holder_class").clip;
  fill_blank_sentence sentence(layout::sentence_alone);
  // Grows a sentence that fits one line until its tags would make it wrap.
  std::string words = "The hen";
  // Declared outside the loop because the checks after it look at the last sentence laid out.
  std::shared_ptr<rt::TextField> field;
  // The limit ends the loop if the sentence never turns left, and the ASSERT after it then reports
  // that. Each turn adds two characters while the tags take 13, so the growth cannot jump over the
  // lengths that wrap with the tags and fit without them.
  for (int more = 0; more < 30; ++more) {
    field = sentence.set_up_function(*holder, words + " #BLANK <pink>x</pink>");
    if (field->text_format(0).align == rt::TextAlign::left) break;
    words += " a";
  }
  ASSERT_EQ(field->text_format(0).align, rt::TextAlign::left);
  EXPECT_EQ(field->num_lines(), 1u) << "without its tags the sentence fits on one line";
}

// These six keys are also the ones that make_worksheet_function turns into a
// fill_blank_worksheet_class, so a new kind has to be added to both tests.
TEST(fill_blank_kind, EveryFillTheBlankKeyHasItsRowAndNoOtherKey) {
  for (const char* key : {"mcq2", "mcq2b", "mcq4", "mcq4b", "mcq6", "mcq7"}) {
    const auto* row = app::fill_blank_kind::of_function(key);
    ASSERT_TRUE(row) << key;
    // Finding a row is not enough: a lookup that gave the same row for each key would pass the
    // check before this one.
    EXPECT_EQ(row->type_key, key);
  }
  for (const char* key : {"mcq1", "mcq5", "typing1", ""})
    EXPECT_FALSE(app::fill_blank_kind::of_function(key)) << key;
}

}  // namespace
