// The fill-the-blank worksheets of "The Red Hen" (level 1 unit 1) driven as a child meets them, against the
// school server serving the demo school with the book's pack and the worksheets' pictures and sounds made
// here: each kind from its first page to the score panel with the fill painted blue or red and the pink
// span until the fill, the scores the server then holds, the kinds' timings, prompts and speaker, the
// notes of a failed save, and silence once Previous or Home leaves a page whose answer sound was due.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/play_package/primary/worksheet_package/fill_blank_worksheet_class.h"
#include "runtime/render/renderer.h"
#include "tests/e2e/play_road.h"

namespace {

using app::fill_blank_sentence;
using app::fill_blank_worksheet_class;
using e2e::loudest_from_now;
using e2e::note_code;
using e2e::option;
using e2e::pick;
using e2e::shared_channel;
using e2e::tap_button;

class fill_blank_road : public e2e::play_road {
 protected:
  static void SetUpTestSuite() {
    suite_school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(suite_school_folder,
                     [](const content::DemoBook& book) { return book.unit_key() == "1_1"; });
  }

  std::shared_ptr<app::menu_2_prischool_class> red_hen_list(e2e::app_driver& driver) {
    return open_list(driver, "book_0_5");
  }

  std::shared_ptr<fill_blank_worksheet_class> open_fill(e2e::app_driver& driver,
                                                        app::menu_2_prischool_class& list,
                                                        const std::string& name) {
    return std::dynamic_pointer_cast<fill_blank_worksheet_class>(open_worksheet(driver, list, name));
  }

  // Home once the bar takes taps; the worksheet list.
  std::shared_ptr<app::menu_2_prischool_class> home_to_list(e2e::app_driver& driver) {
    if (!input_open(driver)) return nullptr;
    driver.tap("silver_bar_var.btn_home_var");
    return wait_for_list(driver);
  }

  static std::shared_ptr<rt::TextField> shown_sentence(fill_blank_worksheet_class& sheet) {
    return sheet.text_array_var.at(sheet.q_index_array_var[sheet.ques_num_var]);
  }

  // How many drawn pixels of the shown sentence are of that colour.
  static int pixels_of(e2e::app_driver& driver, fill_blank_worksheet_class& sheet, std::uint32_t rgb) {
    const auto box = shown_sentence(sheet)->bounds_in(nullptr);
    const rt::Renderer& drawn = driver.picture();
    int like = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y) {
      for (int x = int(box.x); x < int(box.x + box.width); ++x) {
        const auto at = drawn.pixel(x, y);
        like += std::abs(at.r - int(rgb >> 16)) <= 2 && std::abs(at.g - int(rgb >> 8 & 0xFF)) <= 2 &&
                std::abs(at.b - int(rgb & 0xFF)) <= 2;
      }
    }
    return like;
  }

  static bool has_pink(const rt::TextField& field) {
    for (std::size_t i = 0; i < field.length(); ++i) {
      if (field.text_format(i).color == fill_blank_sentence::color_tag_var) return true;
    }
    return false;
  }

  // Wrong picks until the answer is revealed and its save has come back.
  void reveal(e2e::app_driver& driver, fill_blank_worksheet_class& sheet) {
    const int question = sheet.q_index_array_var[sheet.ques_num_var];
    while (sheet.max_num_of_tries_array_var[question] > 0) {
      ASSERT_TRUE(input_open(driver));
      pick(driver, sheet, false);
      ASSERT_TRUE(wait_until(driver, [&] {
        return sheet.max_num_of_tries_array_var[question] == 0 || driver.stage().input_enabled();
      }));
    }
  }
};

TEST_F(fill_blank_road, EachKindRunsToItsScorePanelWithTheAnswerFilledInBlueOrRedAndThePinkUntilTheFill) {
  struct Case {
    const char* name;
    const char* type_key;
    const char* worksheet;
    std::vector<bool> right;  // per display position: a right pick, or wrong picks to the reveal
    const char* held;
  } cases[] = {{"Fill the Gap", "mcq2", "5002", {true, false}, "1/2"},
               {"Hear and Fill", "mcq2b", "5101", {true, false, true}, "2/3"},
               {"Picture Gaps", "mcq4", "5102", {true, false, true}, "2/3"},
               {"Picture Sounds", "mcq4b", "5105", {false, true}, "1/2"},
               {"Sound Gaps", "mcq6", "5103", {true, false}, "1/2"},
               {"Say the Gap", "mcq7", "5104", {false, true}, "1/2"}};
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = open_fill(driver, *list, c.name);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), std::string(c.type_key) + "_class");
    const std::size_t saved = saves().size();
    for (std::size_t position = 0; position < c.right.size(); ++position) {
      SCOPED_TRACE(position);
      ASSERT_TRUE(input_open(driver));
      auto sentence = shown_sentence(*sheet);
      ASSERT_TRUE(sentence);
      EXPECT_NE(sentence->text().find(fill_blank_sentence::underline_var), std::string::npos)
          << sentence->text();
      EXPECT_EQ(pixels_of(driver, *sheet, fill_blank_sentence::color_tag_var) > 0, has_pink(*sentence))
          << "the pink span is drawn in pink";
      const std::uint32_t paint =
          c.right[position] ? fill_blank_sentence::color_correct_var : fill_blank_sentence::color_wrong_var;
      if (c.right[position]) {
        pick(driver, *sheet, true);
      } else {
        reveal(driver, *sheet);
      }
      ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == saved + position + 1; }));
      // The score panel veils the last page.
      if (position + 1 == c.right.size()) break;
      EXPECT_GT(pixels_of(driver, *sheet, paint), 0) << "the answer in the blank, " << sentence->text();
      EXPECT_EQ(pixels_of(driver, *sheet, fill_blank_sentence::color_tag_var), 0)
          << "the fill takes the pink off";
      ASSERT_TRUE(input_open(driver));
      driver.tap("silver_bar_var.btn_next_var");
    }
    EXPECT_TRUE(sheet->score_panel_var);
    ASSERT_TRUE(wait_until(driver, [&] { return held_score(c.worksheet) == c.held; }));
    list = home_to_list(driver);
    ASSERT_TRUE(list);
  }
}

// "The sun is ___ and the sky is ___." under its picture runs past its room: a drag up shows its end line
// by line and hides the arrow, a drag down brings its start back with the arrow.
TEST_F(fill_blank_road, ASentenceLongerThanItsRoomScrollsByDragAndItsArrowShowsWhileMoreLiesBelow) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_fill(driver, *list, "Picture Gaps");
  ASSERT_TRUE(sheet);
  for (int next = 0; next < 2; ++next) {
    ASSERT_TRUE(input_open(driver));
    pick(driver, *sheet, true);
    ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == std::size_t(next + 1); }));
    ASSERT_TRUE(input_open(driver));
    driver.tap("silver_bar_var.btn_next_var");
  }
  ASSERT_TRUE(input_open(driver));
  auto sentence = shown_sentence(*sheet);
  ASSERT_TRUE(sentence);
  ASSERT_EQ(sentence->text().substr(0, 10), "The sun is");
  ASSERT_TRUE(sentence->parent());
  auto arrow = sentence->parent()->get_child_by_name("grey_arrow_var");
  ASSERT_TRUE(arrow);
  ASSERT_GT(sentence->max_scroll_v(), 0u);
  EXPECT_EQ(sentence->scroll_v(), 0u);
  EXPECT_TRUE(arrow->visible());
  const auto box = sentence->bounds_in(nullptr);
  const double x = box.centre().x;
  const std::uint32_t ink = sentence->text_format(0).color;
  const int ink_before = pixels_of(driver, *sheet, ink);
  driver.drag(x, box.bottom() - 4, x, box.y - 3 * box.height, 0.5);
  EXPECT_EQ(sentence->scroll_v(), sentence->max_scroll_v());
  EXPECT_FALSE(arrow->visible());
  EXPECT_NE(pixels_of(driver, *sheet, ink), ink_before) << "drawn scrolled";
  driver.drag(x, box.y + 4, x, box.bottom() + 3 * box.height, 0.5);
  EXPECT_EQ(sentence->scroll_v(), 0u);
  EXPECT_TRUE(arrow->visible());
}

TEST_F(fill_blank_road, TheKindsSaveAndVoiceOnTheirOwnTimesAndTheHeardKindsPromptWithTheirQuestionSound) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);

  // mcq4 saves at the pick, its picture above the sentence.
  auto sheet = open_fill(driver, *list, "Picture Gaps");
  ASSERT_TRUE(sheet);
  auto holder = sheet->work_sheet_array_var[0]->get_child_as<rt::Clip>("question_container_var");
  EXPECT_EQ(holder->current_frame(), 3);
  EXPECT_TRUE(holder->get_child_by_name("question_picture_var")) << "the picture stands above the sentence";
  pick(driver, *sheet, true);
  driver.wait(0.3);
  EXPECT_EQ(saves().size(), 1u);
  list = home_to_list(driver);
  ASSERT_TRUE(list);

  // mcq2b: the answer sound at 1.5 s, the save at 3 s; the reveal's answer sound 0.5 s after the fill.
  sheet = open_fill(driver, *list, "Hear and Fill");
  ASSERT_TRUE(sheet);
  right_pick_with_its_sound(driver, *sheet);
  driver.wait(1.3);
  EXPECT_EQ(saves().size(), 1u) << "nothing saved before 3 s";
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2 && driver.stage().input_enabled(); }));
  driver.tap("silver_bar_var.btn_next_var");
  const auto answer = option(*sheet, true);
  reveal(driver, *sheet);
  ASSERT_TRUE(wait_until(driver, [&] { return answer->current_frame() == 2; }));
  EXPECT_EQ(saves().size(), 3u) << "the reveal saves";
  driver.wait(0.4);
  const auto chime = shared_channel();
  driver.wait(0.15);
  EXPECT_NE(shared_channel(), chime) << "the answer sound 0.5 s after the fill";
  ASSERT_TRUE(input_open(driver));
  driver.tap("silver_bar_var.btn_next_var");
  // "run (verb)" is judged whole and fills "run".
  pick(driver, *sheet, true);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 4; }));
  EXPECT_EQ(shown_sentence(*sheet)->text(), "I run to the mill.");
  list = home_to_list(driver);
  ASSERT_TRUE(list);

  // mcq6: the question sound prompts and the speaker replays it; the save goes at once.
  sheet = open_fill(driver, *list, "Sound Gaps");
  ASSERT_TRUE(sheet);
  holder = sheet->work_sheet_array_var[0]->get_child_as<rt::Clip>("question_container_var");
  EXPECT_EQ(holder->current_frame(), 4);
  auto speaker = holder->get_child_as<rt::Clip>("btn_speaker_var");
  ASSERT_TRUE(speaker);
  const auto prompt = shared_channel();
  EXPECT_GT(prompt->position(), 0) << "the first page says its question at once";
  tap_button(driver, *speaker);
  EXPECT_NE(shared_channel(), prompt) << "the speaker says it again from its start";
  // The speaker cuts the try-again voice short and leaves the try.
  pick(driver, *sheet, false);
  ASSERT_TRUE(input_open(driver));
  const auto try_again = shared_channel();
  tap_button(driver, *speaker);
  EXPECT_NE(shared_channel(), try_again);
  EXPECT_GT(try_again->position(), 0);
  EXPECT_EQ(sheet->max_num_of_tries_array_var[0], 1);
  // A right pick after a wrong one counts, and saves at once.
  pick(driver, *sheet, true);
  driver.wait(0.3);
  EXPECT_EQ(saves().size(), 5u);
  EXPECT_EQ(sheet->answered_array_var[0], 1);
  ASSERT_TRUE(input_open(driver));
  const auto finished = shared_channel();
  tap_button(driver, *speaker);
  EXPECT_NE(shared_channel(), finished) << "the speaker works on a finished question";
  driver.tap("silver_bar_var.btn_next_var");
  const auto second = shared_channel();
  EXPECT_NE(second, finished) << "an unanswered page says its own question";
  driver.tap("silver_bar_var.btn_previous_var");
  driver.wait(0.1);
  EXPECT_EQ(shared_channel(), second) << "a finished page says nothing";
  list = home_to_list(driver);
  ASSERT_TRUE(list);

  // mcq7: the answer sound at 1.5 s and the save at 3 s.
  sheet = open_fill(driver, *list, "Say the Gap");
  ASSERT_TRUE(sheet);
  for (int q = 0; q < 2; ++q) {
    EXPECT_TRUE(sheet->q_sound_array_var[q] && sheet->a_sound_array_var[q]) << q;
    EXPECT_NE(sheet->q_sound_array_var[q], sheet->a_sound_array_var[q]) << q;
  }
  right_pick_with_its_sound(driver, *sheet);
  driver.wait(1.3);
  EXPECT_EQ(saves().size(), 5u);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 6; }));
}

// Previous or Home tapped within 0.5 s of a reveal, once its save is back: the pending answer sound and the
// chime start with the tap's pop reset and stop with it, so nothing of the page left is heard.
TEST_F(fill_blank_road, NothingOfARevealedPageIsHeardAfterPreviousOrHomeWithinHalfASecond) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  for (const char* button : {"silver_bar_var.btn_previous_var", "silver_bar_var.btn_home_var"}) {
    SCOPED_TRACE(button);
    auto sheet = open_fill(driver, *list, "Hear and Fill");
    ASSERT_TRUE(sheet);
    const std::size_t saved = saves().size();
    pick(driver, *sheet, true);
    ASSERT_TRUE(
        wait_until(driver, [&] { return saves().size() == saved + 1 && driver.stage().input_enabled(); }));
    driver.tap("silver_bar_var.btn_next_var");
    reveal(driver, *sheet);
    ASSERT_TRUE(
        wait_until(driver, [&] { return saves().size() == saved + 2 && driver.stage().input_enabled(); }));
    auto loudest = loudest_from_now(driver);
    driver.tap(button);
    driver.wait(1.5);
    EXPECT_EQ(*loudest, 0.0f);
    list = std::string(button).ends_with("previous_var") ? home_to_list(driver) : wait_for_list(driver);
    ASSERT_TRUE(list);
  }
}

TEST_F(fill_blank_road, AFailedSaveRaisesTheKindsNote) {
  struct Case {
    const char* name;
    int note;
    const char* code;
  } cases[] = {{"Picture Gaps", app::statics::ERROR_TYPE_QUIZ_UPLOAD, "500"},
               {"Hear and Fill", app::statics::ERROR_TYPE_CONNECTION, ""}};
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  server->switches().answer_http_status("primary_saveScore.php", 500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto sheet = open_fill(driver, *list, c.name);
    ASSERT_TRUE(sheet);
    pick(driver, *sheet, true);
    ASSERT_TRUE(wait_until(driver, [&] { return note_type(driver) >= 0; }));
    EXPECT_EQ(note_type(driver), c.note);
    if (*c.code) {
      EXPECT_NE(note_code(driver).find(c.code), std::string::npos) << note_code(driver);
    } else {
      EXPECT_EQ(note_code(driver), "");
    }
    if (c.note != app::statics::ERROR_TYPE_QUIZ_UPLOAD) break;
    back_to_rebuilt_hub(driver);
    driver.tap("menu_1_var.btn_play_var");
    list = wait_for_list(driver);
    ASSERT_TRUE(list);
  }
  // The connection note's OK goes back to the bookshelf.
  driver.tap("btn_ok");
  ASSERT_TRUE(wait_until(
      driver, [&] { return !driver.find("menu_1_var"); }, 30));
  EXPECT_TRUE(driver.find("container_var.menu_0_class"));
}

}  // namespace
