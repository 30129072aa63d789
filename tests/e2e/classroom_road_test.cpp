// The classroom road driven as a child meets it, against the school server serving the demo school (with
// the worksheets' pictures and sounds) and the real teacher station over loopback: the scores side menu's
// classroom button, the join by the station's QR picture, live quizzes of the picture and fill-the-blank
// kinds in classroom mode with their reports, saves and ends, the teacher's stop and winner, the score
// board, Home, breaks and the close of the connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/error_package/error_container_class.h"
#include "app/iplay_package/iplay_main_class.h"
#include "app/iplay_package/iplay_play_list_class.h"
#include "app/iplay_package/iplay_winner_class.h"
#include "app/main.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/iplay_socket_main_class.h"
#include "app/networking_package/network_main_class.h"
#include "app/networking_package/teacher_code_qr_mode_class.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "app/play_package/primary/worksheet_package/fill_blank_sentence.h"
#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"
#include "app/play_package/primary/worksheet_package/mcq_worksheet_class.h"
#include "runtime/display/text_field.h"
#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/net/net_failure.h"
#include "runtime/net/web_client.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/first_demo_book.h"
#include "tests/e2e/classroom_road.h"
#include "tests/e2e/worksheet_taps.h"
#include "tools/teacher_station/qr_picture.h"
#include "tools/teacher_station/teacher_station.h"

namespace {

using app::iplay_main_class;
using app::iplay_socket_main_class;
using app::mcq_worksheet_class;
using app::statics;
using e2e::classroom_road;
using e2e::loudest_from_now;
using e2e::note_code;
using e2e::option;
using e2e::pick;
using e2e::shared_channel;
using e2e::shown_option;
using e2e::text_of;

// The demo school's quizzes of the built classroom kinds.
constexpr int mcq1b_quiz = 5010;  // three questions: four, three and two options
constexpr int mcq1_quiz = 5011;
constexpr int mcq3_quiz = 5014;
constexpr int mcq3b_quiz = 5015;
constexpr int mcq5_quiz = 5018;
// The fill-the-blank quizzes of The Red Hen, and two of one question each on level 2 unit 1.
constexpr int mcq2_quiz = 5002;
constexpr int mcq2b_quiz = 5101;  // three questions
constexpr int mcq4_quiz = 5102;   // three questions
constexpr int mcq6_quiz = 5103;
constexpr int mcq7_quiz = 5104;
constexpr int mcq4b_quiz = 5105;
constexpr int mcq2b_single_quiz = 5111;
constexpr int mcq6_single_quiz = 5113;

TEST_F(classroom_road, TheScoresMenusClassroomButtonOpensTheScreenThatJoinsByTheStationsQrPicture) {
  e2e::app_driver driver(settings);
  auto classroom = open_classroom(driver);
  ASSERT_TRUE(classroom);
  EXPECT_TRUE(driver.find("side_menu_art")) << "the side menu stays as it was, under the classroom screen";
  EXPECT_TRUE(classroom->code_prompt_qr_var->visible());
  EXPECT_TRUE(classroom->btn_close_var->visible());
  EXPECT_FALSE(classroom->btn_leave_var->visible());
  EXPECT_FALSE(classroom->message_log_var->visible());
  EXPECT_TRUE(classroom->iplay_description_var->visible());
  EXPECT_TRUE(board_below_screen());
  EXPECT_TRUE(driver.stage().input_enabled()) << "the join prompt stops the loading overlay";

  ASSERT_TRUE(join(driver));
  EXPECT_EQ(station.student_count(), 1);
  EXPECT_FALSE(classroom->code_prompt_qr_var->visible());
  EXPECT_FALSE(classroom->btn_close_var->visible());
  EXPECT_TRUE(classroom->message_log_var->visible());
  EXPECT_EQ(classroom->error_text_var->text(), iplay_socket_main_class::CONNECTED_TEXT);
  EXPECT_LT(classroom->message_log_var->y(), app::main::stage_fullScreenHeight / 2) << "above the middle once joined";
  EXPECT_GT(classroom->btn_leave_var->y(), classroom->message_log_var->y());
  const double line_left = classroom->message_log_var->bounds_in(nullptr).x;
  const double line_right = classroom->message_log_var->bounds_in(nullptr).right();
  EXPECT_NEAR(line_left, app::main::stage_fullScreenWidth - line_right, 1) << "the message line is centred";
  driver.wait(1);
  driver.snapshot(storage / "classroom_joined.png");
  EXPECT_GT(driver.pixels_unlike({0, 0, 1024, 768}, {255, 246, 224, 255}), 1000) << "the joined screen is drawn";
}

// The message line's texts stand on their own ground above the background's dots; the team label during a
// quiz and the board with its "NEW" badge after it lie whole on the screen.
TEST_F(classroom_road, ItsTextsLieAboveTheDecorationAndItsLabelAndBoardWholeOnTheScreen) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  auto& message = *screen()->error_text_var;
  ASSERT_EQ(message.text(), iplay_socket_main_class::CONNECTED_TEXT);
  EXPECT_EQ(background_showing_under(driver, message), 0);
  ASSERT_TRUE(start_quiz(driver, mcq1_quiz, "2"));
  ASSERT_TRUE(screen()->team_label_var->visible());
  EXPECT_TRUE(whole_on_screen(*screen()->team_label_var));
  station.stop_quiz(std::nullopt);
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  driver.wait(2.1);  // the board's fly-in
  EXPECT_NE(message.text(), iplay_socket_main_class::CONNECTED_TEXT);
  EXPECT_EQ(background_showing_under(driver, message), 0) << message.text();
  auto& board = *screen()->score_board_var;
  EXPECT_TRUE(whole_on_screen(board));
  // The badge stands inside the board's frame, clear of its border (4 units of the art) and of the edge.
  auto badge = board.get_child_by_name("new_flash_var");
  ASSERT_TRUE(badge && badge->visible());
  const double border = 4 * board.scale_x();
  const auto frame = board.child_at(0)->bounds_in(nullptr);
  const auto shown = badge->bounds_in(nullptr);
  EXPECT_GE(shown.x, frame.x + border);
  EXPECT_GE(shown.y, frame.y + border);
}

TEST_F(classroom_road, AnMcq1bQuizRunsShuffledWithoutPopGameReportsEachQuestionAndEndsByItsLastSave) {
  e2e::app_driver driver(settings);
  auto sheet = joined_quiz(driver, mcq1b_quiz, "2");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "mcq1b_class");
  EXPECT_TRUE(sheet->question_xml_var->random_questions) << "shuffled though the quiz says \"0\"";
  for (const auto& question : sheet->question_xml_var->questions) EXPECT_TRUE(question.random_options);
  EXPECT_FALSE(driver.find("bg_play_class")) << "the classroom background, not the book's";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_TITLE), "Listen and Choose");
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "0/3");
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_START);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_TEAM), "2");
  EXPECT_TRUE(screen()->team_label_var->visible());
  EXPECT_EQ(text_of(*screen()->team_label_var, "team_num_var"), "2");
  driver.snapshot(storage / "classroom_worksheet.png");

  auto* container = app::main::instance->container_var.get();
  const auto children_before = container->num_children();
  auto play_to_end_of_question = [&](bool right, std::size_t answers) {
    pick(driver, *sheet, right);
    ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, answers)) << "reported at the pick";
    EXPECT_EQ(teacher_state(), statics::IPLAY_STATUS_IGNORE_TEACHER);
  };
  // Question 1, right: "answer" true at once; the save 2 s after the reward voice starts.
  const std::size_t saves_before = saves();
  play_to_end_of_question(true, 1);
  EXPECT_TRUE(sent(statics::IPLAY_ANSWER)[0].member("correct")->boolean);
  EXPECT_EQ(sent(statics::IPLAY_ANSWER)[0].member("quizID")->integer, mcq1b_quiz);
  EXPECT_EQ(sent(statics::IPLAY_ANSWER)[0].member("myDataGridIndex")->text, "row 7");
  driver.wait(1.9);
  settle(driver);
  EXPECT_EQ(saves(), saves_before);
  driver.wait(0.2);
  ASSERT_TRUE(pump_until(driver, [&] { return saves() == saves_before + 1 && teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
  EXPECT_EQ(container->num_children(), children_before) << "no pop-score game";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "1/3");
  driver.tap("silver_bar_var.btn_next_var");
  driver.wait(0.5);

  // Question 2 and 3: the first wrong pick reports nothing, the last wrong pick reports false at once.
  for (int question = 2; question <= 3; ++question) {
    const int tries = sheet->max_num_of_tries_array_var[sheet->q_index_array_var[sheet->ques_num_var]];
    for (int wrong = 1; wrong < tries; ++wrong) {
      pick(driver, *sheet, false);
      driver.wait(3);
      settle(driver);
      EXPECT_EQ(sent(statics::IPLAY_ANSWER).size(), question - 1u) << "no report while tries are left";
    }
    if (question == 3) break;
    play_to_end_of_question(false, 2);
    EXPECT_FALSE(sent(statics::IPLAY_ANSWER)[1].member("correct")->boolean);
    ASSERT_TRUE(pump_until(driver, [&] { driver.wait(0.1); return teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
    driver.wait(1);
    driver.tap("silver_bar_var.btn_next_var");
    driver.wait(0.5);
  }
  // The last question right: the overlay from its save to the reply, then the end with "Ended".
  play_to_end_of_question(true, 3);
  driver.wait(2.05);
  EXPECT_TRUE(driver.find("loading_var")) << "the loading overlay waits for the last save's reply";
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  EXPECT_FALSE(driver.find("score_panel_var")) << "no score panel";
  EXPECT_EQ(screen()->error_text_var->text(), iplay_socket_main_class::QUIZ_ENDED_TEXT);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "2/3");
  EXPECT_EQ(text_of(*screen()->score_board_var->get_child_as<rt::Clip>("list_0"), "status_var"), "Ended");
  EXPECT_FALSE(screen()->team_label_var->visible());
  EXPECT_FALSE(screen()->iplay_description_var->visible());
  EXPECT_EQ(sent(statics::IPLAY_STUDENTENDQUIZ).size(), 0u) << "an end by the last save tells the station nothing";
  EXPECT_EQ(sent(statics::IPLAY_ANSWER).size(), 3u);
  // The board flies in 1 s after the end, over 1 s.
  driver.wait(0.9);
  EXPECT_TRUE(board_below_screen());
  driver.wait(1.2);
  EXPECT_NEAR(screen()->score_board_var->y(),
              app::main::stage_fullScreenHeight - screen()->score_board_var->height(), 0.5);
  driver.snapshot(storage / "classroom_board.png");
}

TEST_F(classroom_road, TheTeachersStopClosesAThinkingQuizButNotOneInACheckAndTheWinnerOverlayFades) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(joined_quiz(driver, mcq1b_quiz, "blue_team"));
  station.stop_quiz(std::nullopt);
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; })) << "a stop while the child thinks";
  EXPECT_EQ(screen()->error_text_var->text(), iplay_socket_main_class::QUIZ_ENDED_TEXT);
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);

  // A stop during a check (between a pick and its save reply) leaves the worksheet open.
  auto sheet = start_quiz(driver, mcq1b_quiz, "blue_team");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(text_of(*screen()->team_label_var, "team_num_var"), "blue_team") << "a team with \"_\" shows whole";
  server->switches().stall("primary_saveScore.php");
  pick(driver, *sheet, true);
  driver.wait(2.1);
  ASSERT_TRUE(pump_until(driver, [&] { return server->requests().to("primary_saveScore.php").size() > 0; }));
  station.declare_winner("blue_team");
  ASSERT_TRUE(pump_until(driver, [&] { return screen()->win_tag_var->visible(); }));
  EXPECT_TRUE(screen()->quiz_var) << "the stop came during a check";
  EXPECT_LT(*screen()->index_of(*screen()->win_tag_var), *screen()->index_of(*screen()->quiz_var))
      << "the overlay shows beneath the running worksheet";
  EXPECT_EQ(text_of(*screen()->win_tag_var->win_tag_var, "team_name_var"), "blue_team");
  server->switches().clear();
  ASSERT_TRUE(pump_until(driver, [&] { return teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
  EXPECT_TRUE(screen()->quiz_var);

  // A winning stop after the reply closes the quiz and shows the overlay; a tap fades it over 2 s.
  station.declare_winner("blue_team");
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  EXPECT_TRUE(screen()->win_tag_var->visible());
  driver.snapshot(storage / "classroom_winner.png");
  driver.tap("win_tag_var");
  driver.wait(1);
  EXPECT_TRUE(screen()->win_tag_var->visible());
  EXPECT_LT(screen()->win_tag_var->alpha(), 0.9);
  driver.wait(1.1);
  EXPECT_FALSE(screen()->win_tag_var->visible());
  EXPECT_DOUBLE_EQ(screen()->win_tag_var->alpha(), 1);
  // A later win shows it again at full opacity.
  ASSERT_TRUE(start_quiz(driver, mcq1_quiz, "blue_team"));
  EXPECT_FALSE(screen()->win_tag_var->visible()) << "the next quiz hides the overlay";
  station.declare_winner("blue_team");
  ASSERT_TRUE(pump_until(driver, [&] { return screen()->win_tag_var->visible(); }));
  EXPECT_DOUBLE_EQ(screen()->win_tag_var->alpha(), 1);
}

TEST_F(classroom_road, FourQuizzesLeaveTheThreeNewestAndHomeSavesFirstThenTellsTheStation) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  for (int quiz : {mcq1_quiz, mcq3_quiz, mcq3b_quiz}) {
    ASSERT_TRUE(start_quiz(driver, quiz, std::string("t").append(std::to_string(quiz))));
    station.stop_quiz(std::nullopt);
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  }
  // The fourth: Home within 2 s of a right pick sends the save first, then "studentEndQuiz".
  auto sheet = start_quiz(driver, mcq1b_quiz, "t4");
  ASSERT_TRUE(sheet);
  const std::size_t saves_before = saves();
  pick(driver, *sheet, true);
  driver.wait(1);
  server->switches().stall("primary_saveScore.php");
  // The gate stays closed from a pick to its save's reply; a tap on Home in that time is let through.
  driver.stage().set_input_enabled(true);
  driver.tap("silver_bar_var.btn_home_var");
  EXPECT_FALSE(screen()->quiz_var) << "Home closes the worksheet";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "1/3") << "the pending save ran before the end";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_QUIT);
  EXPECT_EQ(screen()->error_text_var->text(), iplay_socket_main_class::STUDENT_ENDED_TEXT);
  ASSERT_TRUE(station_has(driver, statics::IPLAY_STUDENTENDQUIZ, 1));
  EXPECT_EQ(sent(statics::IPLAY_STUDENTENDQUIZ)[0].member("quizID")->integer, mcq1b_quiz);
  EXPECT_FALSE(sent(statics::IPLAY_STUDENTENDQUIZ)[0].member("correct"));
  ASSERT_TRUE(pump_until(driver, [&] { return saves() == saves_before + 1; }));
  // The save's late reply changes nothing.
  server->switches().clear();
  settle(driver);
  EXPECT_EQ(teacher_state(), statics::IPLAY_STATUS_IGNORE_TEACHER);
  driver.wait(2.1);
  const auto& rows = *screen()->score_board_var;
  EXPECT_EQ(screen()->_quiz_array_var->size(), 3u);
  EXPECT_EQ(text_of(*rows.get_child_as<rt::Clip>("list_0"), "team_var"), "t4");
  EXPECT_EQ(text_of(*rows.get_child_as<rt::Clip>("list_1"), "team_var"),
            std::string("t").append(std::to_string(mcq3b_quiz)));
  EXPECT_EQ(text_of(*rows.get_child_as<rt::Clip>("list_2"), "team_var"),
            std::string("t").append(std::to_string(mcq3_quiz)));
  EXPECT_EQ(text_of(*rows.get_child_as<rt::Clip>("list_0"), "status_var"), "Quit");

  // A break during a quiz closes it and clears the board; the team label stays.
  ASSERT_TRUE(start_quiz(driver, mcq1_quiz, "t5"));
  station.disconnect_students();
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var && screen()->code_prompt_qr_var->visible(); }));
  EXPECT_FALSE(screen()->_quiz_array_var);
  EXPECT_FALSE(rows.get_child_by_name("list_0")->visible());
  EXPECT_TRUE(board_below_screen());
  EXPECT_TRUE(screen()->team_label_var->visible());
  EXPECT_EQ(screen()->error_text_var->text(), iplay_socket_main_class::DISCONNECTED_TEXT);
}

TEST_F(classroom_road, TheCloseButtonAndALogOutCloseTheConnection) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  // Leaving closes the connection without a word; the close button then takes the screen away.
  const std::size_t received = station.received_count();
  driver.tap("btn_leave_var");
  EXPECT_TRUE(screen()->code_prompt_qr_var->visible()) << "back to the join prompt";
  ASSERT_TRUE(pump_until(driver, [&] { return station.departed_count() == 1; }));
  EXPECT_EQ(station.received_count(), received);
  EXPECT_FALSE(screen()->message_log_var->visible()) << "leaving hides the message line";
  EXPECT_TRUE(screen()->btn_close_var->visible());
  driver.tap("btn_close_var");
  EXPECT_FALSE(screen());
  EXPECT_TRUE(driver.find("side_menu_art")) << "closing uncovers the side menu as it was left";
  // Joined again, a log-out takes the screen off, which closes the connection.
  driver.tap("side_menu_art.btn_iplay");
  driver.wait(1);
  ASSERT_TRUE(join(driver));
  app::main::instance->logout_user_function(false);
  ASSERT_TRUE(pump_until(driver, [&] { return station.departed_count() == 2; }));
}

TEST_F(classroom_road, AFailedLastSaveEndsTheQuizBeneathItsNoteWhoseOkOnlyHidesIt) {
  e2e::app_driver driver(settings);
  auto sheet = joined_quiz(driver, mcq1b_quiz, "2");
  ASSERT_TRUE(sheet);
  for (int position = 0; position < 3; ++position) {
    if (position == 2) server->switches().answer_http_status("primary_saveScore.php", 500);
    pick(driver, *sheet, true);
    driver.wait(2.1);
    ASSERT_TRUE(pump_until(driver, [&] { return teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
    if (position < 2) {
      driver.tap("silver_bar_var.btn_next_var");
      driver.wait(0.5);
    }
  }
  ASSERT_TRUE(app::main::instance->error_var->shown());
  EXPECT_EQ(app::main::instance->error_var->error_type_var, statics::ERROR_TYPE_QUIZ_UPLOAD);
  EXPECT_FALSE(screen()->quiz_var) << "the quiz ends all the same";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
  driver.tap("btn_ok");
  EXPECT_FALSE(app::main::instance->error_var->shown());
  EXPECT_FALSE(app::main::instance->container_var->menu_1_var) << "no book hub opens over the classroom";
  EXPECT_TRUE(screen());
  EXPECT_TRUE(station.student_count() == 1 && station.departed_count() == 0) << "the link stays open";
}

// Taken away while its reveal is pending (a break), the worksheet runs what is pending there and then:
// the reveal's save goes out; the answer sound that the reveal schedules for 0.5 s later never plays.
TEST_F(classroom_road, ABreakDuringAPendingRevealSendsItsSaveAndPlaysNothingAfterwards) {
  e2e::app_driver driver(settings);
  auto sheet = joined_quiz(driver, mcq1b_quiz, "2");
  ASSERT_TRUE(sheet);
  const int tries = sheet->max_num_of_tries_array_var[sheet->q_index_array_var[0]];
  for (int wrong = 1; wrong < tries; ++wrong) {
    pick(driver, *sheet, false);
    driver.wait(3);
  }
  pick(driver, *sheet, false);
  const auto wrong_sound = app::main::instance->sound_channel_var;
  for (int step = 0; step < 100 && app::main::instance->sound_channel_var == wrong_sound; ++step) driver.wait(0.05);
  ASSERT_NE(app::main::instance->sound_channel_var, wrong_sound) << "the answer is announced";
  driver.wait(0.5);
  const std::size_t saves_before = saves();
  station.disconnect_students();
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  ASSERT_TRUE(pump_until(driver, [&] { return saves() == saves_before + 1; })) << "the pending reveal's save";
  const auto last_sound = app::main::instance->sound_channel_var;
  const double stopped_at = last_sound->position();
  driver.wait(1);
  EXPECT_EQ(app::main::instance->sound_channel_var, last_sound) << "no sound starts after the teardown";
  EXPECT_DOUBLE_EQ(last_sound->position(), stopped_at);
}

// On the last position the reveal's common step runs what is pending at once: "mcq5", which schedules its
// question sound before that step, sounds with the reveal; "mcq1b" schedules its sound after it, 0.5 s on.
TEST_F(classroom_road, ARevealOnTheLastPageSoundsAtOnceInMcq5AndHalfASecondLaterInMcq1b) {
  struct reveal_case {
    int quiz;
    bool sounds_later;
  };
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  for (const auto& kind : {reveal_case{mcq5_quiz, false}, reveal_case{mcq1b_quiz, true}}) {
    SCOPED_TRACE(kind.quiz);
    auto sheet = start_quiz(driver, kind.quiz, "1");
    ASSERT_TRUE(sheet);
    right_up_to_last_position(driver, *sheet);
    // The last save's reply is held, so that the worksheet stays while its sounds are heard.
    server->switches().stall("primary_saveScore.php");
    wrong_to_the_last_try(driver, *sheet);
    ASSERT_TRUE(reveal_on_last_page(driver)) << "the reveal's common step on the last page";
    const auto at_reveal = app::main::instance->sound_channel_var;
    driver.wait(0.6);
    EXPECT_EQ(app::main::instance->sound_channel_var != at_reveal, kind.sounds_later);
    server->switches().clear();
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  }
}

// Where the screen's own rules decide: a quiz handed to the screen without a link (Home still closes it),
// replies that name no quiz, broken markup, and the type keys.
TEST_F(classroom_road, HomeClosesAQuizWithoutALinkAndRepliesWithoutAQuizMakeAnEmptyHost) {
  e2e::app_driver driver(settings);
  auto classroom = open_classroom(driver);
  ASSERT_TRUE(classroom);
  auto fetch = [&](int quiz) {
    std::optional<rt::WebOutcome> reply;
    app::network_main_class::instance->get_primary_xml_function(quiz, [&](const rt::WebOutcome& e) { reply = e; });
    EXPECT_TRUE(pump_until(driver, [&] { return reply.has_value(); }));
    return reply.value_or(rt::WebOutcome{});
  };
  classroom->start_quiz_function(fetch(mcq1_quiz), mcq1_quiz, "3");
  std::shared_ptr<mcq_worksheet_class> sheet;
  ASSERT_TRUE(pump_until(driver, [&] {
    sheet = std::dynamic_pointer_cast<mcq_worksheet_class>(classroom->quiz_var->version_intereactivity_var);
    return sheet && !sheet->q_index_array_var.empty();
  }));
  driver.wait(0.6);
  driver.tap("silver_bar_var.btn_home_var");
  EXPECT_FALSE(classroom->quiz_var) << "Home closes the worksheet though no station hears of it";
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_QUIT);

  struct reply_case {
    const char* what;
    rt::WebOutcome reply;
    bool makes_entry;
  };
  for (const auto& c : {reply_case{"a failed request", rt::WebOutcome{"", rt::NetFailure{2032, "Error #2032: Stream Error"}}, true},
                        reply_case{"a status word", rt::WebOutcome{"INVALIDDATA", std::nullopt}, true},
                        reply_case{"broken markup", rt::WebOutcome{"<quiz><title>Half", std::nullopt}, false}}) {
    SCOPED_TRACE(c.what);
    const auto entries = classroom->_quiz_array_var->size();
    classroom->start_quiz_function(c.reply, 77, "4");
    EXPECT_EQ(bool(classroom->quiz_var), c.makes_entry);
    EXPECT_EQ(classroom->_quiz_array_var->size(), entries + (c.makes_entry ? 1 : 0));
    if (!c.makes_entry) continue;
    EXPECT_FALSE(classroom->quiz_var->version_intereactivity_var) << "no worksheet";
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_TITLE), "");
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "0/0");
    EXPECT_TRUE(classroom->team_label_var->visible());
    EXPECT_FALSE(app::main::instance->error_var->shown()) << "no error note";
    classroom->remove_playlist_function(statics::IPLAY_STATUS_END);
  }

  // A key that matches no entry of the table exactly makes an empty host.
  for (const std::string key : {"MCQ1", "mcq1 ", "guidedwriting", "picturecomposition", "typing1c"}) {
    classroom->start_quiz_function(rt::WebOutcome{"<quiz><title>T</title><assessment type=\"" + key +
                                                  "\"/><questions><question/></questions></quiz>",
                                                  std::nullopt},
                                   78, "5");
    ASSERT_TRUE(classroom->quiz_var);
    EXPECT_FALSE(classroom->quiz_var->version_intereactivity_var) << key;
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "0/1");
    classroom->remove_playlist_function(statics::IPLAY_STATUS_END);
  }
}

// The classroom table holds the worksheet type keys of every kind, exactly; the built kinds make their
// classroom form, the solo kind with the classroom changes.
TEST(classroom_table, HoldsTheSeventeenTypeKeysAndMakesTheClassroomFormOfTheBuiltKinds) {
  std::vector<std::string> keys;
  for (const auto& kind : app::iplay_play_list_class::worksheet_kinds_function()) keys.push_back(kind.type_key);
  EXPECT_EQ(keys, (std::vector<std::string>{"mcq1", "mcq1b", "mcq2", "mcq2b", "mcq3", "mcq3b", "mcq4", "mcq4b", "mcq5",
                                            "mcq6", "mcq7", "typing1", "typing1b", "typing2", "typing2b", "typing3",
                                            "clozepassage"}));
  const auto& solo_kinds = app::primary_play_v1::worksheet_kinds_function();
  for (const auto& kind : app::iplay_play_list_class::worksheet_kinds_function()) {
    if (!kind.make) continue;
    auto sheet = kind.make(9, rt::WebOutcome{"x", std::nullopt});
    // Named as the solo class of its key ("clozepassage" makes "closepassage_class").
    auto solo = std::ranges::find_if(solo_kinds, [&](const auto& each) { return each.type_key == std::string(kind.type_key); });
    ASSERT_NE(solo, solo_kinds.end()) << kind.type_key;
    EXPECT_EQ(sheet->name(), solo->class_name);
    auto* worksheet = dynamic_cast<app::worksheet_skeleton*>(sheet.get());
    ASSERT_TRUE(worksheet) << kind.type_key;
    EXPECT_EQ(worksheet->id_var, 9);
  }
}

// Each built kind answers a live quiz once: a right pick on its first page reports at once ("mcq3", "mcq4"
// and "mcq6" after their save, which they send at the pick; the others save 2 s after the reward voice
// starts, after their own sound at 1.5 s where they have one).
TEST_F(classroom_road, EachKindReportsARightPickAndSavesAtItsOwnTime) {
  struct kind_case {
    int quiz;
    const char* name;
    bool saves_at_pick;
    bool sounds_at_one_and_a_half;
  };
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  std::size_t answers = 0;
  for (const auto& kind : {kind_case{mcq1_quiz, "mcq1_class", false, false},
                           kind_case{mcq1b_quiz, "mcq1b_class", false, true},
                           kind_case{mcq3_quiz, "mcq3_class", true, false},
                           kind_case{mcq3b_quiz, "mcq3b_class", false, true},
                           kind_case{mcq5_quiz, "mcq5_class", false, true},
                           kind_case{mcq2_quiz, "mcq2_class", true, false},
                           kind_case{mcq2b_quiz, "mcq2b_class", false, true},
                           kind_case{mcq4_quiz, "mcq4_class", true, false},
                           kind_case{mcq4b_quiz, "mcq4b_class", false, true},
                           kind_case{mcq6_quiz, "mcq6_class", true, false},
                           kind_case{mcq7_quiz, "mcq7_class", false, true}}) {
    SCOPED_TRACE(kind.name);
    // One question of the "mcq3" quiz has no right option; the quiz starts again until another shows first.
    auto sheet = start_quiz(driver, kind.quiz, "1");
    for (int restart = 0; sheet && !option(*sheet, true) && restart < 20; ++restart) {
      station.stop_quiz(std::nullopt);
      ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
      sheet = start_quiz(driver, kind.quiz, "1");
    }
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), kind.name);
    EXPECT_TRUE(sheet->question_xml_var->random_questions) << "shuffled whatever the quiz says";
    for (const auto& question : sheet->question_xml_var->questions) EXPECT_TRUE(question.random_options);
    const std::size_t saves_before = saves();
    pick(driver, *sheet, true);
    ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, ++answers));
    EXPECT_EQ(sent(statics::IPLAY_ANSWER).back().member("quizID")->integer, kind.quiz);
    EXPECT_TRUE(sent(statics::IPLAY_ANSWER).back().member("correct")->boolean);
    settle(driver);
    EXPECT_EQ(saves(), saves_before + (kind.saves_at_pick ? 1 : 0));
    driver.wait(1.4);
    const auto reward = shared_channel();
    driver.wait(0.2);
    EXPECT_EQ(shared_channel() != reward, kind.sounds_at_one_and_a_half) << "the kind's own sound at 1.5 s";
    driver.wait(0.3);
    settle(driver);
    EXPECT_EQ(saves(), saves_before + (kind.saves_at_pick ? 1 : 0));
    driver.wait(0.2);
    ASSERT_TRUE(pump_until(driver, [&] { return saves() == saves_before + 1 && teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
    EXPECT_EQ(sent(statics::IPLAY_ANSWER).size(), answers) << "one report per finished question";
    station.stop_quiz(std::nullopt);
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  }
}

// The last page of each fill-the-blank kind finished by its last failed try: "answer" false at the tap, then
// the reveal in red with its save under the full loading overlay, and the save reply ends the quiz. Nothing
// of the worksheet is heard from its removal on, though in "mcq2b" and "mcq7" the removal itself runs the
// answer sound that the reveal scheduled for 0.5 s later; nor after Home while the speaker is heard.
TEST_F(classroom_road, AFillQuizIsSilentFromItsRemovalByItsLastRevealOrByHome) {
  struct kind_case {
    int quiz;
    bool sounds_after_reveal;
  };
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  for (const auto& kind : {kind_case{mcq2b_quiz, true}, kind_case{mcq4_quiz, false},
                           kind_case{mcq6_quiz, false}, kind_case{mcq7_quiz, true}}) {
    SCOPED_TRACE(kind.quiz);
    auto sheet = std::dynamic_pointer_cast<app::fill_blank_worksheet_class>(start_quiz(driver, kind.quiz, "1"));
    ASSERT_TRUE(sheet);
    right_up_to_last_position(driver, *sheet);
    const int question = sheet->q_index_array_var[sheet->ques_num_var];
    auto sentence = sheet->text_array_var.at(question);
    ASSERT_TRUE(sentence);
    // The last save's reply is held until the reveal's sounds are due.
    server->switches().stall("primary_saveScore.php");
    const std::size_t answers = sent(statics::IPLAY_ANSWER).size();
    wrong_to_the_last_try(driver, *sheet);
    ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, answers + 1)) << "reported at the tap";
    EXPECT_FALSE(sent(statics::IPLAY_ANSWER).back().member("correct")->boolean);
    EXPECT_FALSE(painted(*sentence, app::fill_blank_sentence::color_wrong_var)) << "before the reveal";
    ASSERT_TRUE(reveal_on_last_page(driver)) << "the reveal's common step on the last page";
    EXPECT_TRUE(painted(*sentence, app::fill_blank_sentence::color_wrong_var));
    const auto at_reveal = shared_channel();
    server->switches().clear();
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
    EXPECT_EQ(shared_channel() != at_reveal, kind.sounds_after_reveal) << "the removal runs what was pending";
    auto loudest = loudest_from_now(driver);
    driver.wait(1.5);
    EXPECT_EQ(*loudest, 0.0f);
  }

  auto sheet = start_quiz(driver, mcq6_quiz, "1");
  ASSERT_TRUE(sheet);
  auto page = sheet->work_sheet_array_var[sheet->q_index_array_var[sheet->ques_num_var]];
  auto speaker = page->get_child_as<rt::Clip>("question_container_var")->get_child_as<rt::Clip>("btn_speaker_var");
  ASSERT_TRUE(speaker);
  const auto middle = speaker->bounds_in(nullptr).centre();
  driver.tap_at(middle.x, middle.y);
  driver.wait(0.2);
  ASSERT_GT(shared_channel()->position(), 0) << "the question sound is heard";
  driver.tap("silver_bar_var.btn_home_var");
  ASSERT_TRUE(station_has(driver, statics::IPLAY_STUDENTENDQUIZ, 1));
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_QUIT);
  auto loudest = loudest_from_now(driver);
  driver.wait(1.5);
  EXPECT_EQ(*loudest, 0.0f);
  EXPECT_FALSE(driver.find("menu_2_prischool_class")) << "no worksheet list opens";
}

// A teacher's stop between a right pick and its save 2 s later leaves "mcq7" open; once the save's reply is
// back, a stop closes it.
TEST_F(classroom_road, AStopBetweenAFillPickAndItsSaveIsIgnoredAndOneAfterTheReplyEndsTheQuiz) {
  e2e::app_driver driver(settings);
  auto sheet = joined_quiz(driver, mcq7_quiz, "1");
  ASSERT_TRUE(sheet);
  pick(driver, *sheet, true);
  ASSERT_TRUE(station_has(driver, statics::IPLAY_ANSWER, 1));
  driver.wait(1);
  station.declare_winner("1");
  ASSERT_TRUE(pump_until(driver, [&] { return screen()->win_tag_var->visible(); })) << "the stop has come";
  EXPECT_TRUE(screen()->quiz_var);
  driver.wait(1.1);
  ASSERT_TRUE(pump_until(driver, [&] { return saves() == 1 && teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
  EXPECT_TRUE(screen()->quiz_var) << "the stop was not kept for later";
  station.stop_quiz(std::nullopt);
  ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
  EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
}

// A quiz of one question ends with that question's save reply, also when the save fails: then beneath the
// score-upload note with the error number, in every fill-the-blank kind ("mcq2b" alone shows another note
// in solo mode). An error word before the last position leaves the quiz under its note, Next hidden, and
// the teacher heeded again.
TEST_F(classroom_road, AFillQuizEndsByItsSaveReplyAndAFailedSaveShowsTheUploadNoteWithItsNumber) {
  struct save_case {
    int quiz;
    bool fails;
  };
  e2e::app_driver driver(settings);
  ASSERT_TRUE(open_classroom(driver));
  ASSERT_TRUE(join(driver));
  for (const auto& c : {save_case{mcq6_single_quiz, false}, save_case{mcq2b_single_quiz, true}}) {
    SCOPED_TRACE(c.quiz);
    auto sheet = start_quiz(driver, c.quiz, "1");
    ASSERT_TRUE(sheet);
    if (c.fails) server->switches().answer_http_status("primary_saveScore.php", 500);
    pick(driver, *sheet, true);
    driver.wait(2.1);
    ASSERT_TRUE(pump_until(driver, [&] { return !screen()->quiz_var; }));
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_STATUS), statics::IPLAY_STATUS_END);
    EXPECT_EQ(newest(statics::IPLAY_QUIZ_SCORE), "1/1") << "the board takes the count also when the save fails";
    EXPECT_EQ(app::main::instance->error_var->shown(), c.fails);
    if (!c.fails) continue;
    EXPECT_EQ(app::main::instance->error_var->error_type_var, statics::ERROR_TYPE_QUIZ_UPLOAD);
    EXPECT_NE(note_code(driver).find("500"), std::string::npos) << note_code(driver);
    server->switches().clear();
    driver.tap("btn_ok");
    EXPECT_FALSE(app::main::instance->error_var->shown());
    EXPECT_FALSE(app::main::instance->container_var->menu_1_var) << "no book hub opens over the classroom";
  }

  auto sheet = start_quiz(driver, mcq4_quiz, "1");
  ASSERT_TRUE(sheet);
  server->switches().answer_with("primary_saveScore.php", "INVALIDDATA");
  pick(driver, *sheet, true);
  ASSERT_TRUE(pump_until(driver, [&] { return teacher_state() == statics::IPLAY_STATUS_HEED_TEACHER; }));
  EXPECT_EQ(app::main::instance->error_var->error_type_var, statics::ERROR_TYPE_INVALID_ITEM);
  EXPECT_TRUE(app::main::instance->error_var->shown());
  EXPECT_TRUE(screen()->quiz_var);
  EXPECT_FALSE(sheet->btn_next_var->visible());
}

}  // namespace
