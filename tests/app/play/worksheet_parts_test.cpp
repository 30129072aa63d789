// The worksheets' pure parts: the quiz document, its markers, the media address, the score and its percent,
// the code cut from a failure text, the assessment id and the type-key table.

#include <gtest/gtest.h>

#include "app/misc_package/score_string.h"
#include "app/networking_package/network_main_class.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "app/play_package/primary/worksheet_package/closepassage_class.h"
#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"
#include "app/play_package/primary/worksheet_package/mcq1_class.h"
#include "app/play_package/primary/worksheet_package/mcq1b_class.h"
#include "app/play_package/primary/worksheet_package/quiz_document.h"
#include "app/play_package/primary/worksheet_package/typing1_class.h"
#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"
#include "runtime/net/net_failure.h"

namespace {

using app::quiz_document;

// One document holds the ordinary question and the odd ones side by side, so it also shows that a
// strange question neither stops the reading nor drops out of the list. The root's name plays no
// part.
TEST(worksheet_parts, TheQuizDocumentReadsEveryFieldAndNamesTheAnswerByItsExactNumber) {
  auto quiz = quiz_document::parse_function(
      R"(<anyRoot><title>Colours</title><assessment type="mcq1b" randomQuestions="1"/>)"
      R"(<picPath filepath="pics/"/><mp3Path filepath="mp3/"/><questions>)"
      R"(<question answer="2" randoptions="1" quesPic="a.png" quesMP3="a.mp3" ansMP3="b.mp3" answerMP3="c.mp3">)"
      R"(<questionText>It is #BLANK.</questionText><option>red</option><option>blue</option>)"
      R"(<answer>blue</answer><answers><answer>x</answer><answer>y</answer></answers>)"
      R"(<helpingWords><helpingWord>one</helpingWord><helpingWord></helpingWord><helpingWord>two</helpingWord></helpingWords>)"
      R"(</question><question answer=" 2"><option>a</option><option>b</option></question>)"
      R"(<question answer="02"><option>a</option><option>b</option></question><question/>)"
      R"(<question answer="5"><option>a</option><option>b</option><option>c</option><option>d</option>)"
      R"(<option>e</option></question></questions></anyRoot>)");
  ASSERT_TRUE(quiz);
  EXPECT_EQ(quiz->title, "Colours");
  EXPECT_EQ(quiz->type, "mcq1b");
  EXPECT_TRUE(quiz->random_questions);
  EXPECT_EQ(quiz->pic_path, "pics/");
  EXPECT_EQ(quiz->mp3_path, "mp3/");
  // The empty question counts as well. Leaving it out would shift the numbers of those after it.
  ASSERT_EQ(quiz->questions.size(), 5u);
  const auto& first = quiz->questions[0];
  EXPECT_TRUE(first.random_options);
  EXPECT_EQ(first.ques_pic, "a.png");
  EXPECT_EQ(first.ques_mp3, "a.mp3");
  EXPECT_EQ(first.ans_mp3, "b.mp3");
  EXPECT_EQ(first.answer_mp3, "c.mp3");
  EXPECT_EQ(first.question_text, "It is #BLANK.");
  EXPECT_EQ(first.options, (std::vector<std::string>{"red", "blue"}));
  // The question's own answer element is the typed answer, while those inside the answers element
  // fill the blanks; the two must not run into each other.
  EXPECT_EQ(first.typed_answer, "blue");
  EXPECT_EQ(first.blank_answers, (std::vector<std::string>{"x", "y"}));
  // The empty helping word between "one" and "two" is dropped, so it leaves no empty line in a
  // list.
  EXPECT_EQ(first.helping_words, (std::vector<std::string>{"one", "two"}));
  // The answer number counts from 1: "2" names the second option, "blue".
  EXPECT_EQ(first.answer_option(), "blue");
  // The number is matched as written, not converted. A conversion would read both " 2" and "02" as
  // 2 and name option "b".
  EXPECT_EQ(quiz->questions[1].answer_option(), std::nullopt) << "\" 2\" names no option";
  EXPECT_EQ(quiz->questions[2].answer_option(), std::nullopt) << "\"02\" names no option";
  EXPECT_FALSE(quiz->questions[3].random_options);
  EXPECT_TRUE(quiz->questions[3].options.empty());
  EXPECT_EQ(quiz->questions[4].options, (std::vector<std::string>{"a", "b", "c", "d"})) << "four options at most";
  EXPECT_EQ(quiz->questions[4].answer_option(), std::nullopt) << "the fifth option is not offered";
}

// The texts fail for different reasons: nothing there, no XML at all, a questions element with no
// question, a question outside that element, and an element left open. All of them end in the same
// empty result.
TEST(worksheet_parts, AQuizWithoutQuestionsOrThatDoesNotParseIsNone) {
  for (const char* text : {"", "NO_QUIZ", "<quiz><questions/></quiz>", "<quiz><question/></quiz>", "<quiz><questions>"}) {
    EXPECT_FALSE(quiz_document::parse_function(text)) << text;
  }
  // The least that counts as a quiz is one question, even an empty one. What is absent reads as
  // empty text or false, so callers need no separate check for it.
  auto bare = quiz_document::parse_function("<q><questions><question/></questions></q>");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->type, "");
  EXPECT_FALSE(bare->random_questions);
  EXPECT_EQ(bare->pic_path, "");
}

TEST(worksheet_parts, MarkersBecomeBlanksColourAndLineBreaks) {
  // The second argument is the number of underscores for each blank, and each marker in the text
  // is replaced.
  EXPECT_EQ(quiz_document::blank_function("A #BLANK and #BLANK.", 3), "A ___ and ___.");
  auto pink = quiz_document::pink_function("I <pink>see</pink> a <pink>cat</pink>");
  EXPECT_EQ(pink.text, "I see a <pink>cat</pink>");
  EXPECT_EQ(pink.span, (std::pair<std::size_t, std::size_t>{2, 5}));
  EXPECT_FALSE(quiz_document::pink_function("no <pink>end").span);
  // Each marker becomes two line breaks with a space between them, so the line in the middle is
  // not quite empty. Two markers in a row give this twice and are not merged.
  EXPECT_EQ(quiz_document::newline_function("a<newline>b<newline>c"), "a\n \nb\n \nc");
  EXPECT_EQ(quiz_document::newline_function("<newline><newline>"), "\n \n\n \n");
  EXPECT_EQ(quiz_document::newline_function("plain"), "plain");
}

TEST(worksheet_parts, TheMediaAddressJoinsItsPartsWithNothingBetweenAndRefusesNamesThatAreNoPlainFile) {
  // The space in the file name is encoded as %20, while the slashes of the base address and of the
  // folder stay as they are.
  EXPECT_EQ(quiz_document::media_address_function("http://127.0.0.1:8/files/media/", "sheets/", "red circle.png"),
            "http://127.0.0.1:8/files/media/sheets/red%20circle.png");
  // No slash is added: a folder written without one runs straight into the file name, so the
  // document has to bring its own.
  EXPECT_EQ(quiz_document::media_address_function("http://h/m/", "sheets", "a.png"), "http://h/m/sheetsa.png");
  // A name must be one plain file name. Slashes of either kind would lead to another folder, a
  // question mark or hash would end the path early, and tabs and line breaks are refused rather
  // than encoded.
  for (const char* name : {"a/b.png", "a\\b.png", "../a.png", "a.png?x=1", "a.png#top", "http://x/a.png",
                           "a\nb.png", "a\tb.png"}) {
    EXPECT_FALSE(quiz_document::media_address_function("http://h/m/", "sheets/", name)) << name;
  }
}

// Folders have a looser rule than file names: slashes are allowed, but a step up is refused
// wherever it stands, in the middle as in "sheets/../../x/" or alone without a slash.
TEST(worksheet_parts, TheMediaAddressRefusesAFolderFromTheDocumentThatLeadsOutOfTheMediaAddress) {
  for (const char* folder : {"../", "../../private/", "sheets/../../x/", "..", "sheets\\..\\", "a?b/", "a#b/",
                             "http://other/", "a\nb/"}) {
    EXPECT_FALSE(quiz_document::media_address_function("http://h/m/", folder, "a.png")) << folder;
  }
  EXPECT_EQ(quiz_document::media_address_function("http://h/m/", "year 1/sheets/", "a.png"),
            "http://h/m/year%201/sheets/a.png");
  // An empty folder is allowed and puts the file directly under the base address.
  EXPECT_EQ(quiz_document::media_address_function("http://h/m/", "", "a.png"), "http://h/m/a.png");
}

TEST(worksheet_parts, TheScoreCountsRightAnswersAndItsPercentIsWholeForEveryScoreUpTo200Items) {
  // Only state 1 counts as right. The 2 and the 0 add to the total alone, which gives 1 of 3.
  EXPECT_EQ(app::score_string::of_states_function({1, 2, 0}), "1/3");
  EXPECT_EQ(app::score_string::of_states_function({1, 1, 1}), "3/3");
  // Goes through all 20300 pairs, because a percent worked out in floating point can fall just
  // under a whole number: 0.29 * 100 is 28.999999999999996 in a double and would be cut to 28. The
  // expected value uses integer division, so 2/3 gives 66, not 67.
  for (int items = 1; items <= 200; ++items) {
    for (int right = 0; right <= items; ++right) {
      const auto score = std::to_string(right) + "/" + std::to_string(items);
      ASSERT_EQ(app::score_string::percent_function(score), right * 100 / items) << score;
    }
  }
  // A total of zero gives 0 instead of a division by zero; text that is no number and a negative
  // total give 0 as well.
  EXPECT_EQ(app::score_string::percent_function("3/0"), 0);
  EXPECT_EQ(app::score_string::percent_function("x/3"), 0);
  EXPECT_EQ(app::score_string::percent_function("3/-5"), 0);
}

TEST(worksheet_parts, TheErrorCodeIsTheNumberBetweenTheFirstHashAndTheColonAfterIt) {
  // The colon that counts is the first one after the hash; the later one, after "URL", changes
  // nothing.
  EXPECT_EQ(rt::NetFailure::number_in("Error #1007: could not connect. URL: x"), 1007);
  EXPECT_EQ(rt::NetFailure::number_in("a #12: b #34: c"), 12);
  // No number gives an empty result rather than 0, so a caller can tell "no code" from a code.
  EXPECT_EQ(rt::NetFailure::number_in("no number here"), std::nullopt);
}

TEST(worksheet_parts, ThePlayIdIsReadFromItsLeadingDigits) {
  const std::pair<const char*, int> cases[] = {{"5010", 5010}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 7", 7}};
  // A leading space is skipped and reading stops at the first character that is no digit, so
  // "12abc" gives 12. Text without leading digits gives 0 and raises no error.
  for (const auto& [text, id] : cases) EXPECT_EQ(app::primary_play_v1::play_id_function(text), id) << text;
}

TEST(worksheet_parts, TheTypeKeyTableHoldsEverySoloKindAndOpensOnlyTheBuiltOnes) {
  const auto& kinds = app::primary_play_v1::worksheet_kinds_function();
  // The table and the factory are checked apart, since a kind can have its row before it has a
  // worksheet to open.
  ASSERT_EQ(kinds.size(), 17u);
  EXPECT_STREQ(kinds.front().type_key, "mcq1");
  EXPECT_STREQ(kinds.back().type_key, "clozepassage");
  // The key says "cloze" and the class name "close", so this name cannot be built from the key as
  // the others below are.
  EXPECT_STREQ(kinds.back().class_name, "closepassage_class");
  // The factory hands back a shared base type, so the cast is what shows which class was made.
  EXPECT_TRUE(std::dynamic_pointer_cast<app::mcq1_class>(app::primary_play_v1::make_worksheet_function("mcq1", 1)));
  EXPECT_TRUE(std::dynamic_pointer_cast<app::mcq1b_class>(app::primary_play_v1::make_worksheet_function("mcq1b", 1)));
  for (const char* key : {"mcq2", "mcq2b", "mcq4", "mcq4b", "mcq6", "mcq7"}) {
    auto sheet = app::primary_play_v1::make_worksheet_function(key, 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<app::fill_blank_worksheet_class>(sheet)) << key;
    // Six keys share one class, so the name is what tells the sheets apart; "mcq2b" must give
    // "mcq2b_class".
    EXPECT_EQ(sheet->name(), std::string(key) + "_class");
  }
  auto typing = app::primary_play_v1::make_worksheet_function("typing1", 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<app::typing1_class>(typing));
  EXPECT_EQ(typing->name(), "typing1_class");
  for (const char* key : {"typing1b", "typing2", "typing2b", "typing3"}) {
    auto sheet = app::primary_play_v1::make_worksheet_function(key, 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<app::typing_media_worksheet_class>(sheet)) << key;
    EXPECT_EQ(sheet->name(), std::string(key) + "_class");
  }
  auto cloze = app::primary_play_v1::make_worksheet_function("clozepassage", 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<app::closepassage_class>(cloze));
  EXPECT_EQ(cloze->name(), "closepassage_class");
  // Two kinds that open nothing, then near misses: capitals, a trailing space and an empty key
  // show that the key has to match exactly.
  for (const char* key : {"guidedwriting", "picturecomposition", "MCQ1", "mcq1 ", ""}) {
    EXPECT_FALSE(app::primary_play_v1::make_worksheet_function(key, 1)) << key;
  }
}

}  // namespace
