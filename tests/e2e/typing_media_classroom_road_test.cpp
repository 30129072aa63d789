// The typing kinds with media in a live quiz, against the school server serving the demo school and the
// real teacher station over loopback: each kind's queue under an overlay that rises from 0 only once the
// quiz is read, a failing item, a stop while an item stalls, a read that raises a note or has no question,
// the answer recording with the reward and after the reveal, and every bar tap silencing all that plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/error_package/error_container_class.h"
#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"
#include "tests/e2e/classroom_road.h"
#include "tests/e2e/typing_media_quizzes.h"
#include "tests/e2e/typing_taps.h"

namespace {

using app::statics;
using app::typing_media_worksheet_class;
using e2e::bar_shows;
using e2e::classroom_road;
using e2e::enter;
using e2e::overlay_fill;
using e2e::still;
using e2e::wrong_twice;
using e2e::media_prefix;
using e2e::shared_channel;
using e2e::shown_answer;

class typing_media_classroom_road : public classroom_road {
 protected:
  // The teacher starts the quiz; its worksheet as soon as the classroom screen holds it.
  std::shared_ptr<typing_media_worksheet_class> started(e2e::app_driver& driver, int quiz) {
    station.start_quiz(quiz, "3", rt::Amf3Value::of("row 7"));
    std::shared_ptr<typing_media_worksheet_class> sheet;
    pump_until(driver, [&] {
      auto host = screen()->quiz_var;
      sheet = host ? std::dynamic_pointer_cast<typing_media_worksheet_class>(host->version_intereactivity_var)
                   : nullptr;
      return bool(sheet);
    });
    return sheet;
  }

  bool joined(e2e::app_driver& driver) { return open_classroom(driver) && join(driver); }

  // Until the first page takes taps, past the overlay's fade.
  static bool first_page_shown(e2e::app_driver& driver, const typing_media_worksheet_class& sheet) {
    if (!wait_until(driver, [&] { return !sheet.q_index_array_var.empty() && driver.stage().input_enabled(); }))
      return false;
    driver.wait(0.6);
    return true;
  }

  std::vector<std::string> media_asked() const { return e2e::media_asked(server->requests().all()); }


  static bool wait_until(e2e::app_driver& driver, const std::function<bool()>& done, double seconds = 20) {
    for (int step = 0; step < seconds / 0.05; ++step) {
      if (done()) return true;
      driver.wait(0.05);
    }
    return done();
  }


  // A right answer and its save's reply, then Next.
  void right_and_next(e2e::app_driver& driver, typing_media_worksheet_class& sheet) {
    const std::size_t saved = saves();
    enter(driver, sheet, shown_answer(sheet));
    ASSERT_TRUE(pump_until(driver, [&] {
      driver.wait(0.05);
      return saves() == saved + 1 && teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER;
    }));
    ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
    driver.tap("silver_bar_var.btn_next_var");
    ASSERT_TRUE(wait_until(driver, [&] { return driver.stage().input_enabled(); }));
  }

};

// Each kind's items, the overlay at the share of the ended ones while the last stalls, and the first page
// once it is in.
TEST_F(typing_media_classroom_road, EachKindQueuesItsMediaUnderAnOverlayFromZeroAndShowsItsFirstPage) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined(driver));
  std::size_t ended_quizzes = 0;
  for (const auto* quiz : e2e::typing_media_quizzes) {
    SCOPED_TRACE(quiz->type_key);
    server->requests().clear();
    const std::string stalled = media_prefix + quiz->files.back();
    server->switches().stall(stalled);
    auto sheet = started(driver, quiz->id);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), std::string(quiz->type_key) + "_class");
    const std::size_t n = quiz->files.size();
    ASSERT_TRUE(wait_until(driver, [&] { return media_asked().size() == n; }));
    const auto asked = media_asked();
    e2e::expect_asked_for_its_files(asked, *quiz);
    const double ended = e2e::ended_share(*quiz, quiz->files.back());
    ASSERT_TRUE(wait_until(driver, [&] { return std::abs(overlay_fill(driver) - ended) < 1e-9; }))
        << overlay_fill(driver);
    EXPECT_TRUE(sheet->q_index_array_var.empty());
    server->switches().stall(stalled, std::chrono::seconds(0));
    ASSERT_TRUE(first_page_shown(driver, *sheet));
    EXPECT_TRUE(sheet->question_xml_var->random_questions) << "shuffled";
    driver.tap("silver_bar_var.btn_home_var");
    ASSERT_TRUE(station_has(driver, statics::IPLAY_STUDENTENDQUIZ, ++ended_quizzes));
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  }
}

// A failing item: the note with its number, no page, nothing from the queue afterwards; once the note is
// gone the bar shows Home alone, takes taps, and Home ends the quiz.
TEST_F(typing_media_classroom_road, AFailingItemLeavesTheBarWithHomeAloneAndHomeEndsTheQuiz) {
  server->switches().answer_http_status(media_prefix + e2e::picture_and_sound.files[3], 404);
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined(driver));
  auto sheet = started(driver, e2e::picture_and_sound.id);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(wait_until(driver, [&] { return app::main::instance->error_var->shown(); }));
  EXPECT_EQ(app::main::instance->error_var->error_type_var, statics::ERROR_TYPE_QUIZ_DOWNLOAD);
  EXPECT_NE(e2e::note_code(driver).find("404"), std::string::npos) << e2e::note_code(driver);
  ASSERT_TRUE(wait_until(driver, [&] { return media_asked().size() == 6; }));
  driver.wait(2);
  EXPECT_TRUE(sheet->q_index_array_var.empty());
  EXPECT_EQ(overlay_fill(driver), -1);
  driver.tap("btn_ok");
  driver.wait(1);
  EXPECT_TRUE(screen()->quiz_var) << "the note leaves the quiz in place";
  EXPECT_TRUE(driver.stage().input_enabled());
  EXPECT_TRUE(bar_shows(driver, "btn_home_var"));
  for (const char* hidden : {"btn_previous_var", "btn_next_var", "btn_mark_var"}) EXPECT_FALSE(bar_shows(driver, hidden));
  driver.tap("silver_bar_var.btn_home_var");
  ASSERT_TRUE(station_has(driver, statics::IPLAY_STUDENTENDQUIZ, 1));
  EXPECT_FALSE(screen()->quiz_var);
}

// The teacher stops the quiz while an item stalls: once it comes, nothing raises the overlay or closes the
// gate.
TEST_F(typing_media_classroom_road, AStopWhileAnItemStallsLeavesNoOverlayAndTheGateOpen) {
  const std::string stalled = media_prefix + e2e::farm_pictures.files[2];
  server->switches().stall(stalled);
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined(driver));
  auto sheet = started(driver, e2e::farm_pictures.id);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(wait_until(driver, [&] { return media_asked().size() == 4; }));
  station.stop_quiz(std::nullopt);
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  ASSERT_TRUE(wait_until(driver, [&] { return driver.stage().input_enabled() && overlay_fill(driver) == -1; }));
  server->switches().stall(stalled, std::chrono::seconds(0));
  driver.wait(2);
  settle(driver);
  driver.wait(1);
  EXPECT_EQ(overlay_fill(driver), -1);
  EXPECT_TRUE(driver.stage().input_enabled());
  EXPECT_TRUE(sheet->q_index_array_var.empty());
}

// A quiz read that raises a note, or that has no question, is not covered by an overlay afterwards.
TEST_F(typing_media_classroom_road, AReadThatRaisesANoteOrHasNoQuestionRaisesNoOverlay) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined(driver));
  auto classroom = screen();
  struct read_case {
    const char* what;
    const char* questions;
    bool note;
  };
  for (const auto& c : {read_case{"no question", "", false},
                        read_case{"a question without its picture",
                                  "<question><questionText>A #BLANK.</questionText><answer>mud</answer></question>",
                                  true}}) {
    SCOPED_TRACE(c.what);
    classroom->start_quiz_function(
        rt::WebOutcome{std::string("<quiz><title>T</title><assessment type=\"typing2\"/><picPath filepath=\"pic/\"/>"
                                   "<questions>") +
                           c.questions + "</questions></quiz>",
                       std::nullopt},
        79, "5");
    ASSERT_TRUE(classroom->quiz_var);
    ASSERT_TRUE(classroom->quiz_var->version_intereactivity_var);
    driver.wait(1);
    EXPECT_EQ(app::main::instance->error_var->shown(), c.note);
    EXPECT_EQ(overlay_fill(driver), -1) << "no overlay over the note or the bar";
    EXPECT_TRUE(driver.stage().input_enabled());
    if (c.note) driver.tap("btn_ok");
    driver.wait(0.5);
    driver.tap("silver_bar_var.btn_home_var");
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  }
}

// typing1b and typing2b: a right answer reports at once, voices the recording 1.5 s into the reward and
// saves at 2 s; a reveal at the last position sounds the chime at once, shows the overlay, and the end of
// the quiz stops the recording.
TEST_F(typing_media_classroom_road, TheRecordingComesWithTheRewardAndTheLastRevealEndsInSilence) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined(driver));
  for (const auto* quiz : {&e2e::hear_the_answer, &e2e::picture_and_sound}) {
    SCOPED_TRACE(quiz->type_key);
    const std::size_t saved = saves(), answered = sent(statics::IPLAY_ANSWER).size();
    auto sheet = started(driver, quiz->id);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(first_page_shown(driver, *sheet));
    enter(driver, *sheet, shown_answer(*sheet));
    ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, answered + 1));
    EXPECT_TRUE(sent(statics::IPLAY_ANSWER).back().member("correct")->boolean);
    driver.wait(1.4);
    const auto reward = shared_channel();
    driver.wait(0.2);
    const auto recording = shared_channel();
    EXPECT_NE(recording, reward) << "the recording at 1.5 s";
    driver.wait(0.3);
    settle(driver);
    EXPECT_EQ(saves(), saved);
    driver.wait(0.2);
    ASSERT_TRUE(pump_until(driver, [&] { return saves() == saved + 1; })) << "the save at 2 s";
    ASSERT_TRUE(pump_until(driver, [&] {
      driver.wait(0.05);
      return teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER;
    }));
    driver.tap("silver_bar_var.btn_next_var");
    ASSERT_TRUE(wait_until(driver, [&] { return driver.stage().input_enabled(); }));
    right_and_next(driver, *sheet);
    // The last position: both tries wrong.
    server->switches().stall("primary_saveScore.php");
    ASSERT_TRUE(wrong_twice(driver, *sheet));
    driver.wait(1.4);
    const auto voice = shared_channel();
    driver.wait(0.15);
    EXPECT_NE(shared_channel(), voice) << "the chime at once with the reveal";
    EXPECT_GE(overlay_fill(driver), 0) << "the overlay";
    server->switches().stall("primary_saveScore.php", std::chrono::seconds(0));
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
    auto loudest = e2e::loudest_from_now(driver);
    driver.wait(1);
    EXPECT_EQ(*loudest, 0.0f) << "nothing after the end";
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
  }
}

// The recording over the chime after a reveal: Previous, Next and Home each stop both.
TEST_F(typing_media_classroom_road, EveryBarTapStopsEveryPlayback) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined(driver));
  for (const char* button : {"btn_previous_var", "btn_next_var", "btn_home_var"}) {
    SCOPED_TRACE(button);
    auto sheet = started(driver, e2e::picture_and_sound.id);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(first_page_shown(driver, *sheet));
    right_and_next(driver, *sheet);
    ASSERT_TRUE(wrong_twice(driver, *sheet));
    driver.wait(1.6);
    const auto chime = shared_channel();
    driver.wait(0.45);
    const auto recording = shared_channel();
    ASSERT_NE(recording, chime);
    ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, button); }));
    driver.tap(std::string("silver_bar_var.") + button);
    EXPECT_TRUE(still(driver, *recording));
    EXPECT_TRUE(still(driver, *chime));
    if (std::string(button) != "btn_home_var") driver.tap("silver_bar_var.btn_home_var");
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  }
}

}  // namespace
