// The typing worksheets with media of "The Red Hen" (level 1 unit 1) driven as a child meets them, against
// the school server serving the demo school with the worksheets' pictures and recordings: each kind's
// queue (its items, their addresses, the overlay following it, the first page once all are in, one failing
// item), the answer recording's timings in "typing1b" and "typing2b", the pictures of "typing2" in their
// boxes, and the listen button of "typing3".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/misc_package/container_main_class.h"
#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "runtime/display/bitmap.h"
#include "tests/e2e/play_road.h"
#include "tests/e2e/typing_media_quizzes.h"
#include "tests/e2e/typing_taps.h"

namespace {

using app::typing_media_worksheet_class;
using app::typing_worksheet_class;
using e2e::bar_shows;
using e2e::colour_of;
using e2e::enter;
using e2e::overlay_fill;
using e2e::still;
using e2e::wrong_twice;
using e2e::mark;
using e2e::note_code;
using e2e::shared_channel;
using e2e::shown_answer;
using e2e::shown_field;
using e2e::shown_question;
using e2e::tap_middle;

using e2e::farm_pictures;
using e2e::hear_the_answer;
using e2e::listen_and_type;
using e2e::media_prefix;
using e2e::picture_and_sound;
using e2e::typing_media_quiz;

class typing_media_road : public e2e::play_road {
 protected:
  static void SetUpTestSuite() {
    suite_school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(suite_school_folder,
                     [](const content::DemoBook& book) { return book.unit_key() == "1_1"; });
  }

  std::shared_ptr<app::menu_2_prischool_class> red_hen_list(e2e::app_driver& driver) {
    return open_list(driver, "book_0_5");
  }

  std::shared_ptr<typing_media_worksheet_class> open_media(e2e::app_driver& driver, app::menu_2_prischool_class& list,
                                                           const typing_media_quiz& row) {
    auto sheet = open_worksheet<typing_media_worksheet_class>(driver, list, row.name);
    if (sheet) {
      EXPECT_TRUE(input_open(driver));
    }
    return sheet;
  }

  std::shared_ptr<app::menu_2_prischool_class> home_to_list(e2e::app_driver& driver) {
    if (!input_open(driver)) return nullptr;
    driver.tap("silver_bar_var.btn_home_var");
    return wait_for_list(driver);
  }

  std::vector<std::string> media_asked() const { return e2e::media_asked(server->requests().all()); }

  // The right answer by Enter, its save's reply, and Next.
  void right_and_next(e2e::app_driver& driver, typing_worksheet_class& sheet) {
    const std::size_t saved = saves().size();
    enter(driver, sheet, shown_answer(sheet));
    ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == saved + 1 && bar_shows(driver, "btn_next_var"); }));
    driver.tap("silver_bar_var.btn_next_var");
    ASSERT_TRUE(input_open(driver));
  }



};

// Every kind queues its items in document order, named by question and addressed as media address, folder
// and file name; the overlay shows the share of the ended items while the last one stalls, and the first
// page shows once it is in.
TEST_F(typing_media_road, EachKindQueuesItsMediaAndShowsItsFirstPageOnceAllAreIn) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  for (const auto* row : e2e::typing_media_quizzes) {
    SCOPED_TRACE(row->name);
    server->requests().clear();
    const std::string stalled = row->files.back();
    server->switches().stall(media_prefix + stalled);
    auto sheet = tap_row<typing_media_worksheet_class>(driver, *list, row->name);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), std::string(row->type_key) + "_class");
    const std::size_t n = row->files.size();
    ASSERT_TRUE(wait_until(driver, [&] { return media_asked().size() == n; }));
    const auto asked = media_asked();
    e2e::expect_asked_for_its_files(asked, *row);
    // Two load at once: each request is at most one place from its place in the queue.
    for (std::size_t i = 0; i < n; ++i) {
      const bool near = asked[i] == row->files[i] || (i > 0 && asked[i] == row->files[i - 1]) ||
                        (i + 1 < n && asked[i] == row->files[i + 1]);
      EXPECT_TRUE(near) << i << ": " << asked[i];
    }
    const double ended = e2e::ended_share(*row, stalled);
    ASSERT_TRUE(wait_until(driver, [&] { return std::abs(overlay_fill(driver) - ended) < 1e-9; }))
        << overlay_fill(driver);
    EXPECT_TRUE(sheet->q_index_array_var.empty()) << "no page before the last item";
    EXPECT_FALSE(driver.stage().input_enabled());
    server->switches().stall(media_prefix + stalled, std::chrono::seconds(0));
    ASSERT_TRUE(wait_until(driver, [&] { return !sheet->q_index_array_var.empty(); }));
    ASSERT_TRUE(input_open(driver));
    driver.wait(0.6);  // past the overlay's fade
    const auto& quiz = *sheet->question_xml_var;
    for (std::size_t q = 0; q < quiz.questions.size(); ++q) {
      const bool pictures = row->type_key == std::string("typing2") || row->type_key == std::string("typing2b");
      const bool sounds = row->type_key != std::string("typing2");
      EXPECT_EQ(bool(sheet->image_array_var[q]), pictures) << q;
      EXPECT_EQ(bool(sheet->sound_array_var[q]), sounds) << q;
    }
    list = home_to_list(driver);
    ASSERT_TRUE(list);
  }
}

// One item answers 404: the quiz-download note with 404, no page, and the items still under way change
// nothing when they end.
TEST_F(typing_media_road, OneFailingItemRaisesTheQuizDownloadNoteWithItsNumberAndNoPage) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  const std::string failing = media_prefix + picture_and_sound.files[1];
  const std::string later = media_prefix + picture_and_sound.files[4];
  server->switches().answer_http_status(failing, 404);
  server->switches().stall(later);
  auto sheet = tap_row<typing_media_worksheet_class>(driver, *list, picture_and_sound.name);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(wait_until(driver, [&] { return note_type(driver) >= 0; }));
  EXPECT_EQ(note_type(driver), app::statics::ERROR_TYPE_QUIZ_DOWNLOAD);
  EXPECT_NE(note_code(driver).find("404"), std::string::npos) << note_code(driver);
  server->switches().stall(later, std::chrono::seconds(0));
  ASSERT_TRUE(wait_until(driver, [&] { return server->requests().to(later).size() == 1; }));
  driver.wait(2);
  EXPECT_TRUE(sheet->q_index_array_var.empty()) << "no page";
  EXPECT_EQ(overlay_fill(driver), -1) << "the overlay stays down";
  EXPECT_TRUE(driver.stage().input_enabled());
  EXPECT_FALSE(bar_shows(driver, "btn_previous_var"));
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));
  back_to_rebuilt_hub(driver);
}

// A question that names no file of its kind raises the quiz-download note without a number and asks the
// server for nothing.
TEST_F(typing_media_road, AQuestionWithoutItsFileNameRaisesTheNoteAndAsksForNothing) {
  const auto odd = SchoolServerFixture::make_temporary_folder();
  std::filesystem::copy(suite_school_folder, odd, std::filesystem::copy_options::recursive);
  std::ofstream(odd / "quizzes/5122.xml")
      << "<quiz><title>Farm Pictures to Type</title><assessment type=\"typing2\"/><picPath filepath=\"pic/\"/>"
         "<questions><question quesPic=\"orange_circle.png\"><questionText>A #BLANK.</questionText><answer>mud"
         "</answer></question><question><questionText>B #BLANK.</questionText><answer>hay</answer></question>"
         "</questions></quiz>";
  server.reset();
  std::filesystem::remove_all(storage);
  serve_folder(odd);
  school_folder = odd;
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = tap_row<typing_media_worksheet_class>(driver, *list, farm_pictures.name);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(wait_until(driver, [&] { return note_type(driver) >= 0; }));
  EXPECT_EQ(note_type(driver), app::statics::ERROR_TYPE_QUIZ_DOWNLOAD);
  EXPECT_EQ(note_code(driver), "");
  driver.wait(1);
  EXPECT_TRUE(media_asked().empty());
  EXPECT_TRUE(sheet->q_index_array_var.empty());
}

// typing1b and typing2b alike: a right answer voices no recording and saves once, 3 s into the reward; at
// the last position the panel comes with that save.
TEST_F(typing_media_road, ARightAnswerPlaysNoRecordingAndSavesOnceAtThreeSeconds) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  for (const auto* row : {&hear_the_answer, &picture_and_sound}) {
    SCOPED_TRACE(row->name);
    auto sheet = open_media(driver, *list, *row);
    ASSERT_TRUE(sheet);
    for (int position = 0; position < 3; ++position) {
      SCOPED_TRACE(position);
      const std::size_t saved = saves().size();
      enter(driver, *sheet, shown_answer(*sheet));
      driver.wait(1.4);
      const auto reward = shared_channel();
      driver.wait(0.2);
      EXPECT_EQ(shared_channel(), reward) << "no recording with the reward";
      driver.wait(1.2);
      EXPECT_EQ(saves().size(), saved) << "nothing saved before 3 s";
      EXPECT_FALSE(sheet->score_panel_var);
      driver.wait(0.2);
      EXPECT_EQ(bool(sheet->score_panel_var), position == 2);
      ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == saved + 1 && driver.stage().input_enabled(); }));
      driver.wait(3);
      EXPECT_EQ(saves().size(), saved + 1) << "one save";
      if (position < 2) driver.tap("silver_bar_var.btn_next_var");
    }
    list = home_to_list(driver);
    ASSERT_TRUE(list);
  }
}

// Right by Enter, then Previous 1 s later: the pending save goes out at the tap, and no pop game comes.
TEST_F(typing_media_road, PreviousOneSecondAfterARightEnterSavesAtTheTapAndStartsNoPopGame) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_media(driver, *list, picture_and_sound);
  ASSERT_TRUE(sheet);
  right_and_next(driver, *sheet);
  enter(driver, *sheet, shown_answer(*sheet));
  driver.wait(1);
  EXPECT_EQ(saves().size(), 1u);
  driver.tap("silver_bar_var.btn_previous_var");
  EXPECT_EQ(sheet->ques_num_var, 0);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2; }, 0.5));
  EXPECT_EQ(field(saves()[1], "score"), "2/3");
  driver.wait(3);
  EXPECT_EQ(saves().size(), 2u);
  EXPECT_FALSE(app::main::instance->container_var->get_child_as<app::spawn_pop_main_class>("pop_item_var"));
}

// The reveal: the answer red and its save 1.5 s into the answer voice, the chime at 1.6 s and the recording
// at 2.0 s over it; Previous within 0.5 s of a reveal starts the recording of the page left at the tap, and
// it plays on over the finished page.
TEST_F(typing_media_road, TheRevealVoicesTheRecordingAtTwoSecondsAndPreviousStartsItAtOnce) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  for (const auto* row : {&hear_the_answer, &picture_and_sound}) {
    SCOPED_TRACE(row->name);
    auto sheet = open_media(driver, *list, *row);
    ASSERT_TRUE(sheet);
    right_and_next(driver, *sheet);
    const std::size_t saved = saves().size();
    ASSERT_TRUE(wrong_twice(driver, *sheet));
    driver.wait(1.4);
    EXPECT_EQ(saves().size(), saved);
    EXPECT_EQ(shown_field(*sheet)->text(), "xyzw");
    driver.wait(0.2);
    EXPECT_EQ(shown_field(*sheet)->text(), shown_answer(*sheet));
    EXPECT_EQ(colour_of(*shown_field(*sheet)), typing_worksheet_class::color_wrong_var);
    ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == saved + 1; }, 0.2));
    const auto chime = shared_channel();
    driver.wait(0.3);
    EXPECT_EQ(shared_channel(), chime);
    driver.wait(0.15);
    EXPECT_NE(shared_channel(), chime) << "the recording at 2.0 s";
    list = home_to_list(driver);
    ASSERT_TRUE(list);

    // Again, and Previous 0.2 s after the reveal.
    sheet = open_media(driver, *list, *row);
    ASSERT_TRUE(sheet);
    right_and_next(driver, *sheet);
    ASSERT_TRUE(wrong_twice(driver, *sheet));
    driver.wait(1.7);
    const auto before_tap = shared_channel();
    driver.tap("silver_bar_var.btn_previous_var");
    EXPECT_EQ(sheet->ques_num_var, 0);
    const auto recording = shared_channel();
    EXPECT_NE(recording, before_tap) << "the recording of the page left starts at the tap";
    EXPECT_FALSE(still(driver, *recording)) << "and plays on over the finished page";
    list = home_to_list(driver);
    ASSERT_TRUE(list);
  }
}

// typing2: each picture in its page's box, scaled to the box's width less two gaps from the box's corner
// less a gap, the wide one down, the square one up, the tall one below the box with the sentence centred on
// the taller question box; the shuffled pages keep their own pictures; the file named twice is two loads.
TEST_F(typing_media_road, EachPictureStandsInItsBoxScaledToItsWidthAndStaysWithItsQuestion) {
  settings.random_seed = 3;
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_media(driver, *list, farm_pictures);
  ASSERT_TRUE(sheet);
  EXPECT_NE(sheet->q_index_array_var, (std::vector<int>{0, 1, 2, 3})) << "randomQuestions \"1\"";
  const auto asked = media_asked();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "pic/orange_circle.png"), 2);
  EXPECT_NE(sheet->image_array_var[1], sheet->image_array_var[3]) << "two loaded pictures";
  const double gap = app::statics::app_gap;
  const int natural_width[] = {512, 256, 256, 256};
  std::vector<double> holder_heights;
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(q);
    auto holder = sheet->work_sheet_array_var[q]->get_child_as<rt::Clip>("question_container_var");
    ASSERT_TRUE(holder);
    EXPECT_EQ(sheet->work_sheet_array_var[q]->current_frame(), 2);
    EXPECT_EQ(holder->current_frame(), 2);
    auto box = holder->get_child_as<rt::Clip>("image_container_var");
    ASSERT_TRUE(box);
    auto picture = box->get_child_as<rt::Bitmap>("question_picture_var");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image(), sheet->image_array_var[q]);
    EXPECT_EQ(picture->image()->width(), natural_width[q]);
    const double box_width = 400;
    EXPECT_DOUBLE_EQ(picture->scale_x(), (box_width - 2 * gap) / natural_width[q]);
    EXPECT_DOUBLE_EQ(picture->scale_y(), picture->scale_x());
    EXPECT_DOUBLE_EQ(picture->x(), gap);
    EXPECT_DOUBLE_EQ(picture->y(), gap);
    const auto& sentence = *sheet->text_array_var[q];
    EXPECT_NEAR(sentence.y(), holder->local_bounds().height / 2 - sentence.field_height() / 2, 1e-9);
    holder_heights.push_back(holder->local_bounds().height);
  }
  EXPECT_EQ(holder_heights[0], holder_heights[1]);
  EXPECT_EQ(holder_heights[0], holder_heights[3]);
  EXPECT_GT(holder_heights[2], holder_heights[0]) << "the tall picture reaches below the box";
  // Each position shows the page of its question, with that question's picture and answer.
  for (int position = 0; position < 4; ++position) {
    SCOPED_TRACE(position);
    ASSERT_EQ(sheet->ques_num_var, position);
    const int q = shown_question(*sheet);
    EXPECT_TRUE(sheet->work_sheet_array_var[q]->visible());
    EXPECT_EQ(shown_answer(*sheet), sheet->question_xml_var->questions[q].typed_answer);
    if (position < 3) right_and_next(driver, *sheet);
  }
}

TEST_F(typing_media_road, APicturePageLooksAsItsReference) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_media(driver, *list, farm_pictures);
  ASSERT_TRUE(sheet);
  e2e::type_in(driver, *sheet, "mu");
  driver.wait(0.6);
  e2e::expect_like_reference(driver, "typing_picture_page_1280x800.png", storage / "typing_picture_page.png");
}

// typing3: Listen plays the shown question's recording from its start, again from its start on a second
// tap, over a prompt it stops, and on a finished page without changing it; Previous, a prompt, and the
// feedback of Mark or Enter stop it.
TEST_F(typing_media_road, ListenPlaysTheRecordingFromItsStartAndEveryOtherSoundStopsIt) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_media(driver, *list, listen_and_type);
  ASSERT_TRUE(sheet);
  auto listen_button = [&] {
    auto holder = e2e::shown_page(*sheet)->get_child_as<rt::Clip>("question_container_var");
    EXPECT_EQ(holder->current_frame(), 3);
    return holder->get_child_as<rt::Clip>("btn_listen_var");
  };
  ASSERT_TRUE(listen_button());
  EXPECT_EQ(e2e::shown_page(*sheet)->current_frame(), 2);
  const auto prompt = shared_channel();
  tap_middle(driver, *listen_button());
  const auto first = shared_channel();
  EXPECT_NE(first, prompt);
  EXPECT_TRUE(still(driver, *prompt)) << "the prompt stops";
  EXPECT_FALSE(still(driver, *first));
  tap_middle(driver, *listen_button());
  const auto second = shared_channel();
  EXPECT_NE(second, first);
  EXPECT_LT(second->position(), 0.05) << "from its start";
  EXPECT_TRUE(still(driver, *first));
  // Enter's feedback stops it.
  enter(driver, *sheet, "xyz");
  EXPECT_TRUE(still(driver, *second));
  ASSERT_TRUE(input_open(driver));
  // A right answer, then Listen on the finished page: it plays, and the page stays as it was.
  tap_middle(driver, *listen_button());
  enter(driver, *sheet, shown_answer(*sheet));
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && bar_shows(driver, "btn_next_var"); }));
  const std::string shown = shown_field(*sheet)->text();
  tap_middle(driver, *listen_button());
  const auto on_finished = shared_channel();
  EXPECT_FALSE(still(driver, *on_finished));
  EXPECT_EQ(shown_field(*sheet)->text(), shown);
  EXPECT_EQ(colour_of(*shown_field(*sheet)), typing_worksheet_class::color_correct_var);
  EXPECT_EQ(sheet->answered_array_var[shown_question(*sheet)], 1);
  EXPECT_TRUE(bar_shows(driver, "btn_next_var"));
  // Next, and the new page's prompt stops it.
  driver.tap("silver_bar_var.btn_next_var");
  driver.wait(0.1);
  EXPECT_TRUE(still(driver, *on_finished));
  // Mark's feedback stops it.
  tap_middle(driver, *listen_button());
  const auto before_mark = shared_channel();
  mark(driver, *sheet, "xyz");
  EXPECT_TRUE(still(driver, *before_mark));
  ASSERT_TRUE(input_open(driver));
  // Previous stops it.
  tap_middle(driver, *listen_button());
  const auto before_previous = shared_channel();
  driver.tap("silver_bar_var.btn_previous_var");
  EXPECT_TRUE(still(driver, *before_previous));
  EXPECT_EQ(saves().size(), 1u);
}

// Both tries wrong by Enter, then Listen during the wrong sound: the question is revealed and saved once,
// and the recording plays.
TEST_F(typing_media_road, ListenDuringTheLastWrongSoundRevealsAndSavesOnce) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_media(driver, *list, listen_and_type);
  ASSERT_TRUE(sheet);
  enter(driver, *sheet, "xyz");
  enter(driver, *sheet, "xyzw");
  driver.wait(0.1);
  auto holder = e2e::shown_page(*sheet)->get_child_as<rt::Clip>("question_container_var");
  tap_middle(driver, *holder->get_child_as<rt::Clip>("btn_listen_var"));
  EXPECT_EQ(shown_field(*sheet)->text(), shown_answer(*sheet));
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1; }));
  EXPECT_EQ(field(saves()[0], "score"), "0/3");
  EXPECT_FALSE(still(driver, *shared_channel()));
  driver.wait(4);
  EXPECT_EQ(saves().size(), 1u) << "saved once";
  ASSERT_TRUE(input_open(driver));
  EXPECT_TRUE(bar_shows(driver, "btn_next_var"));
}

}  // namespace
