// "typing1" in a live quiz, against the school server serving the demo school and the real teacher station
// over loopback: "Farm Words" (5001) shuffled though it says "0", each outcome reported at its check and
// saved after it, the teacher's stop refused from a check to its save's reply, the end by the last save's
// reply (also a failed one), and Home with a reveal pending.

#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "app/iplay_package/worksheet_package/typing1_class.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "tests/e2e/classroom_road.h"
#include "tests/e2e/typing_taps.h"

namespace {

using app::statics;
using app::typing_worksheet_class;
using e2e::classroom_road;
using e2e::enter;
using e2e::mark;
using e2e::shown_answer;

constexpr int farm_words_quiz = 5001;  // three questions

class typing_classroom_road : public classroom_road {
 protected:
  std::shared_ptr<typing_worksheet_class> joined_typing(e2e::app_driver& driver) {
    auto sheet = joined_quiz<typing_worksheet_class>(driver, farm_words_quiz, "3");
    if (sheet) {
      EXPECT_TRUE(std::dynamic_pointer_cast<app::iplay::typing1_class>(sheet));
    }
    return sheet;
  }
};

// Right, then wrong with a stop that is not obeyed, then right; the last two tries wrong: the station hears
// each outcome at its check, the board counts, and the last save's reply ends the quiz.
TEST_F(typing_classroom_road, FarmWordsReportsEachOutcomeAtItsCheckAndEndsByItsLastSave) {
  e2e::app_driver driver(settings);
  auto sheet = joined_typing(driver);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "typing1_class");
  EXPECT_TRUE(sheet->question_xml_var->random_questions) << "shuffled though the quiz says \"0\"";
  auto* container = app::main::instance->container_var.get();

  // Right: "answer" true at once, the save at 2 s, no pop game.
  enter(driver, *sheet, shown_answer(*sheet));
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 1));
  EXPECT_EQ(reported(), std::vector<bool>{true});
  EXPECT_EQ(teacher_state(), statics::IPLAY_STATUS_IGNORE_TEACHER);
  driver.wait(1.9);
  settle(driver);
  EXPECT_EQ(saves(), 0u);
  driver.wait(0.2);
  ASSERT_TRUE(saved_and_heeding(driver, 1));
  EXPECT_FALSE(container->get_child_as<app::spawn_pop_main_class>("pop_item_var")) << "no pop game";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "1/3");
  driver.tap("silver_bar_var.btn_next_var");

  // Wrong with a try left: nothing sent, and a stop then is not obeyed; right after it: one true.
  enter(driver, *sheet, "xyz");
  EXPECT_EQ(teacher_state(), statics::IPLAY_STATUS_IGNORE_TEACHER);
  station.stop_quiz(std::nullopt);
  driver.wait(3);
  settle(driver);
  EXPECT_TRUE(screen()->quiz_var) << "the stop came between a check and its save";
  EXPECT_EQ(reported(), std::vector<bool>{true});
  enter(driver, *sheet, shown_answer(*sheet));
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 2));
  EXPECT_EQ(reported(), (std::vector<bool>{true, true}));
  driver.wait(2.1);
  ASSERT_TRUE(saved_and_heeding(driver, 2));
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "2/3");
  driver.tap("silver_bar_var.btn_next_var");

  // The last position, wrong twice: one false at the second check; the reveal's save under the overlay;
  // its reply ends the quiz.
  ASSERT_TRUE(wait_until(driver, [&] { return driver.stage().input_enabled(); }));
  mark(driver, *sheet, "xyz");
  ASSERT_TRUE(wait_until(driver, [&] { return driver.stage().input_enabled(); }));
  settle(driver);
  EXPECT_EQ(reported().size(), 2u) << "no report while a try is left";
  mark(driver, *sheet, "xyzw");
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 3));
  EXPECT_EQ(reported(), (std::vector<bool>{true, true, false}));
  ASSERT_TRUE(wait_until(driver, [&] { return !screen()->quiz_var; }));
  EXPECT_EQ(saves(), 3u);
  EXPECT_EQ(screen()->error_text_var->text(), app::iplay_socket_main_class::QUIZ_ENDED_TEXT);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "2/3");
  EXPECT_FALSE(driver.find("score_panel_var")) << "no score panel";
  EXPECT_TRUE(sent(statics::IPLAY_STUDENTENDQUIZ).empty());
}

TEST_F(typing_classroom_road, AFailedLastSaveRaisesItsNoteAndStillEndsTheQuiz) {
  e2e::app_driver driver(settings);
  auto sheet = joined_typing(driver);
  ASSERT_TRUE(sheet);
  for (std::size_t position = 0; position < 3; ++position) {
    if (position == 2) server->switches().answer_http_status("primary_saveScore.php", 500);
    enter(driver, *sheet, shown_answer(*sheet));
    driver.wait(2.1);
    ASSERT_TRUE(pump_until(driver, [&] { return saves() == position + 1; }));
    if (position == 2) break;
    ASSERT_TRUE(saved_and_heeding(driver, position + 1));
    driver.tap("silver_bar_var.btn_next_var");
  }
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  ASSERT_TRUE(app::main::instance->error_var->shown());
  EXPECT_EQ(app::main::instance->error_var->error_type_var, statics::ERROR_TYPE_QUIZ_UPLOAD);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
  EXPECT_EQ(teacher_state(), statics::IPLAY_STATUS_HEED_TEACHER);
}

// Home during the wrong sound of an Enter check that used the last try: the reveal and its save first, then
// "studentEndQuiz".
TEST_F(typing_classroom_road, HomeWithARevealPendingSavesItThenTellsTheStation) {
  e2e::app_driver driver(settings);
  auto sheet = joined_typing(driver);
  ASSERT_TRUE(sheet);
  enter(driver, *sheet, "xyz");
  ASSERT_TRUE(wait_until(driver, [&] { return driver.stage().input_enabled(); }));
  enter(driver, *sheet, "xyzw");
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 1));
  driver.wait(0.1);
  driver.tap("silver_bar_var.btn_home_var");
  EXPECT_FALSE(screen()->quiz_var) << "Home closes the worksheet";
  ASSERT_TRUE(station_has(driver, statics::IPLAY_STUDENTENDQUIZ, 1));
  ASSERT_TRUE(pump_until(driver, [&] { return saves() == 1; }));
  EXPECT_EQ(server->requests().to("primary_saveScore.php")[0].fields.find("score")->second, "0/3");
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_QUIT);
}

}  // namespace
