// "clozepassage" in a live quiz, against the school server serving the demo school and the real teacher
// station over loopback: "A Short Story" (5026, passages of 3, 2 and 2 blanks) in document order, no tap in
// its first second, each blank reported as it settles, the teacher's stop refused while a passage is open,
// an Enter or a pasted line break that adds nothing to a field, the end by the last passage's save reply with
// an earlier passage open, the board counting blanks, and a disconnect during the answer voice.

#include <gtest/gtest.h>

#include "app/iplay_package/worksheet_package/closepassage_class.h"
#include "tests/e2e/classroom_road.h"
#include "tests/e2e/cloze_taps.h"

namespace {

using app::closepassage_class;
using app::statics;
using e2e::bar_shows;
using e2e::blank_field;
using e2e::classroom_road;
using e2e::fill;
using e2e::mark_all;

constexpr int short_story_quiz = 5026;

class cloze_classroom_road : public classroom_road {
 protected:
  std::shared_ptr<closepassage_class> joined_cloze(e2e::app_driver& driver) {
    auto sheet = joined_quiz<closepassage_class>(driver, short_story_quiz, "3");
    if (sheet) {
      EXPECT_TRUE(std::dynamic_pointer_cast<app::iplay::closepassage_class>(sheet));
    }
    return sheet;
  }
};

// The whole quiz: document order; no tap in the first second; the first passage two right at once and its
// third blank false at the second Mark, then its reveal, save and score; a stop between is not obeyed;
// "park" and Enter, a pasted line break; the second passage left open; the last passage's save reply ends
// the quiz, and the board reads right blanks over blanks.
TEST_F(cloze_classroom_road, AShortStoryReportsEachBlankAsItSettlesAndEndsByTheLastPassagesSave) {
  e2e::app_driver driver(settings);
  auto sheet = joined_cloze(driver);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "closepassage_class");
  EXPECT_EQ(sheet->q_index_array_var, (std::vector<int>{0, 1, 2})) << "document order in a live quiz";
  EXPECT_FALSE(driver.stage().input_enabled()) << "no tap in the first second";
  EXPECT_TRUE(driver.find("loading_var"));
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "0/7") << "the board counts blanks";
  ASSERT_TRUE(wait_until(driver, [&] {
    return e2e::fields_placed(*sheet) && driver.stage().input_enabled() && e2e::overlay_gone(driver);
  }));
  EXPECT_TRUE(blank_field(*sheet, 0)->multiline());

  // Two right at once, none for the wrong one, whose keyboard comes up; a stop now is not obeyed.
  mark_all(driver, *sheet, {"big", "run", "mat"});
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 2));
  EXPECT_EQ(reported(), (std::vector<bool>{true, true}));
  EXPECT_EQ(teacher_state(), statics::IPLAY_STATUS_IGNORE_TEACHER);
  ASSERT_TRUE(input_open(driver));
  station.stop_quiz(std::nullopt);
  driver.wait(1);
  settle(driver);
  EXPECT_TRUE(screen()->quiz_var) << "a stop after a Mark that left a blank open";
  EXPECT_EQ(saves(), 0u);

  // The last try fails: false, then the answer voice, the reveal, the save and the score of 2.
  fill(driver, *sheet, 1, "walk");
  driver.tap("silver_bar_var.btn_mark_var");
  EXPECT_EQ(driver.stage().focus(), blank_field(*sheet, 1)) << "the keyboard without a try left";
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 3));
  EXPECT_EQ(reported(), (std::vector<bool>{true, true, false}));
  ASSERT_TRUE(saved_and_heeding(driver, 1));
  EXPECT_EQ(blank_field(*sheet, 1)->text(), "jump");
  EXPECT_EQ(server->requests().to("primary_saveScore.php")[0].fields.find("score")->second, "2/7");
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "2/7");
  ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
  driver.tap("silver_bar_var.btn_next_var");

  // "park" and Enter is right; the second blank left open.
  ASSERT_TRUE(input_open(driver));
  fill(driver, *sheet, 0, "park");
  driver.key("Enter");
  EXPECT_EQ(blank_field(*sheet, 0)->text(), "park");
  mark_all(driver, *sheet, {"park", "moon"});
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 4));
  ASSERT_TRUE(input_open(driver));
  driver.tap("silver_bar_var.btn_previous_var");
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(bar_shows(driver, "btn_next_var"));
  driver.tap("silver_bar_var.btn_next_var");

  // The last passage, a pasted line break dropped: its save's reply ends the quiz.
  ASSERT_TRUE(input_open(driver));
  fill(driver, *sheet, 0, "hot");
  fill(driver, *sheet, 1, "mi\nlk");
  EXPECT_EQ(blank_field(*sheet, 1)->text(), "milk");
  driver.tap("silver_bar_var.btn_mark_var");
  ASSERT_TRUE(wait_until(driver, [&] { return !screen()->quiz_var; }));
  EXPECT_EQ(reported(), (std::vector<bool>{true, true, false, true, true, true}));
  EXPECT_EQ(saves(), 2u);
  EXPECT_EQ(screen()->error_text_var->text(), app::iplay_socket_main_class::QUIZ_ENDED_TEXT);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "5/7");
  EXPECT_FALSE(driver.find("score_panel_var"));
  EXPECT_TRUE(sent(statics::IPLAY_STUDENTENDQUIZ).empty());
}

// The station drops the child while the answer voice plays: the pending reveal still runs and saves, and
// no sound plays on once the worksheet is gone.
TEST_F(cloze_classroom_road, ADisconnectDuringTheAnswerVoiceStillSavesAndLeavesNoSound) {
  e2e::app_driver driver(settings);
  auto sheet = joined_cloze(driver);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(wait_until(driver, [&] {
    return e2e::fields_placed(*sheet) && driver.stage().input_enabled() && e2e::overlay_gone(driver);
  }));
  mark_all(driver, *sheet, {"big", "run", "mat"});
  ASSERT_TRUE(input_open(driver));
  fill(driver, *sheet, 1, "walk");
  driver.tap("silver_bar_var.btn_mark_var");
  const auto wrong_sound = e2e::shared_channel();
  ASSERT_TRUE(wait_until(driver, [&] { return e2e::shared_channel() != wrong_sound; }));
  driver.wait(0.5);
  station.disconnect_students();
  ASSERT_TRUE(pump_until(driver, [&] {
    driver.wait(0.05);
    return !screen()->quiz_var;
  }));
  ASSERT_TRUE(pump_until(driver, [&] { return saves() == 1; }));
  EXPECT_EQ(server->requests().to("primary_saveScore.php")[0].fields.find("score")->second, "2/7");
  auto loudest = e2e::loudest_from_now(driver);
  driver.wait(3);
  EXPECT_EQ(*loudest, 0.0f) << "no sound stays";
}

}  // namespace
