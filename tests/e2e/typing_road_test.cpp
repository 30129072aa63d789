// The typing worksheet "typing1" driven as a child meets it, against the school server serving the demo
// school with "The Red Hen" (level 1 unit 1): "Farm Words" from its first page to the score the server holds,
// the field over the first blank, Enter and Mark, the trims, the reveal and its one save, the navigation
// toggle, and the faults: a bar tap during an Enter check's feedback, a long paste, an answer with spaces
// around it, a page without a blank, a quiz without questions and a save reply after Home.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/misc_package/container_main_class.h"
#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"
#include "app/pop_score_package/spawn_pop_main_class.h"
#include "tests/e2e/play_road.h"
#include "tests/e2e/typing_taps.h"

namespace {

using app::typing_worksheet_class;
using e2e::bar_shows;
using e2e::colour_of;
using e2e::enter;
using e2e::mark;
using e2e::note_code;
using e2e::shared_channel;
using e2e::shown_field;
using e2e::shown_question;
using e2e::tap_away;
using e2e::type_in;

constexpr const char* farm_words = "Farm Words";  // "red", "cat" (a sentence of two blanks), "bread"

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

class typing_road : public e2e::play_road {
 protected:
  // The demo school, and beside it the same school with odd typing quizzes: "Farm Words" asks for " red "
  // and has a page without a blank, the "Fill the Gap" row is a typing quiz without questions and "Word
  // Match" one of a single question.
  static void SetUpTestSuite() {
    suite_school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(suite_school_folder,
                     [](const content::DemoBook& book) { return book.unit_key() == "1_1"; });
    copy_suite_school_for_odd_quizzes();
    write_text(
        odd_school_folder / "quizzes/5001.xml",
        "<quiz><title>Farm Words</title><assessment type=\"typing1\" randomQuestions=\"0\"/><questions>"
        "<question><questionText>The hen is #BLANK.</questionText><answer> red </answer></question>"
        "<question><questionText>Who did not help the hen?</questionText><answer>cat</answer></question>"
        "</questions></quiz>");
    write_text(odd_school_folder / "quizzes/5002.xml",
               "<quiz><title>Fill the Gap</title><assessment type=\"typing1\"/><questions/></quiz>");
    write_text(
        odd_school_folder / "quizzes/word_match.xml",
        "<quiz><title>Word Match</title><assessment type=\"typing1\"/><questions><question>"
        "<questionText>The hen is #BLANK.</questionText><answer>red</answer></question></questions></quiz>");
    std::string school = read_text(odd_school_folder / "school.json");
    const std::string row = "\"name\": \"Fill the Gap\",\n      \"type\": \"mcq2\"";
    ASSERT_NE(school.find(row), std::string::npos);
    school.replace(school.find(row), row.size(), "\"name\": \"Fill the Gap\",\n      \"type\": \"typing1\"");
    write_text(odd_school_folder / "school.json", school);
  }

  std::shared_ptr<app::menu_2_prischool_class> red_hen_list(e2e::app_driver& driver) {
    return open_list(driver, "book_0_5");
  }

  std::shared_ptr<typing_worksheet_class> open_typing(e2e::app_driver& driver,
                                                      app::menu_2_prischool_class& list,
                                                      const std::string& name = farm_words) {
    auto sheet = open_worksheet<typing_worksheet_class>(driver, list, name);
    if (sheet) {
      EXPECT_TRUE(input_open(driver));
    }
    return sheet;
  }

  // The shown question finished after its last try: the answer written in.
  static bool revealed(typing_worksheet_class& sheet) {
    const int question = shown_question(sheet);
    return sheet.max_num_of_tries_array_var[question] == 0 &&
           shown_field(sheet)->text() == sheet.answer_array_var[question];
  }

};

// The road: a right answer by Enter saves at once, two wrong ones reveal the answer 1.5 s into the answer
// voice and save once, and a right Mark on the last page raises the panel before its save comes back.
TEST_F(typing_road, FarmWordsRunsToItsScoreWithTheFieldOverTheFirstBlank) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_typing(driver, *list);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->name(), "typing1_class");
  ASSERT_EQ(sheet->q_index_array_var, (std::vector<int>{0, 1, 2})) << "randomQuestions \"0\": document order";
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    const auto& sentence = *sheet->text_array_var[question];
    const auto& field = *sheet->player_answer_array_var[question];
    const std::string run(typing_worksheet_class::underline_length, '_');
    const std::size_t first = sentence.text().find(run);
    ASSERT_NE(first, std::string::npos) << sentence.text();
    EXPECT_EQ(sentence.text().find('#'), std::string::npos);
    const rt::Rect box = sentence.char_boundaries(first);
    EXPECT_DOUBLE_EQ(field.x(), sentence.x() + box.x);
    EXPECT_DOUBLE_EQ(field.field_width(), 20 * box.width);
    EXPECT_DOUBLE_EQ(field.field_height(), 1.1 * box.height);
    EXPECT_NEAR(field.y(), sentence.y() + box.y - 0.011 * box.height, 1e-9);
    EXPECT_EQ(field.parent(), sentence.parent());
    EXPECT_FALSE(sentence.mouse_enabled());
    EXPECT_EQ(sentence.text().find(run, first + 1) != std::string::npos, question == 1)
        << "the second blank stays plain underscores: " << sentence.text();
  }
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));

  // Right by Enter: blue, locked, "1/3" at once; the gate stays open.
  enter(driver, *sheet, "red");
  ASSERT_TRUE(wait_until(
      driver, [&] { return saves().size() == 1; }, 0.3));
  EXPECT_EQ(field(saves()[0], "score"), "1/3");
  EXPECT_EQ(colour_of(*shown_field(*sheet)), typing_worksheet_class::color_correct_var);
  EXPECT_FALSE(shown_field(*sheet)->mouse_enabled());
  EXPECT_FALSE(driver.stage().focus());
  ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
  e2e::expect_like_reference(driver, "typing_blue_answer_1280x800.png", storage / "typing_blue_answer.png");
  driver.tap("silver_bar_var.btn_next_var");

  // Wrong twice by Mark: the answer red 1.5 s into the answer voice, one save.
  ASSERT_TRUE(input_open(driver));
  mark(driver, *sheet, "dog");
  EXPECT_FALSE(driver.stage().input_enabled()) << "a Mark check closes the gate until the try-again voice";
  EXPECT_EQ(colour_of(*shown_field(*sheet)), typing_worksheet_class::color_wrong_var);
  ASSERT_TRUE(input_open(driver));
  EXPECT_EQ(driver.stage().focus(), shown_field(*sheet)) << "the keyboard asked for again";
  mark(driver, *sheet, "hen");
  const auto wrong_sound = shared_channel();
  ASSERT_TRUE(wait_until(driver, [&] { return shared_channel() != wrong_sound; }));
  driver.wait(1.4);
  EXPECT_EQ(shown_field(*sheet)->text(), "hen");
  EXPECT_EQ(saves().size(), 1u);
  driver.wait(0.2);
  EXPECT_EQ(shown_field(*sheet)->text(), "cat");
  EXPECT_EQ(colour_of(*shown_field(*sheet)), typing_worksheet_class::color_wrong_var);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2 && driver.stage().input_enabled(); }));
  EXPECT_EQ(field(saves()[1], "score"), "1/3");
  driver.wait(2);
  EXPECT_EQ(saves().size(), 2u) << "one save for the question";

  // The last page: the panel comes with the check, before its save's reply.
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  server->switches().stall("primary_saveScore.php");
  mark(driver, *sheet, "bread");
  EXPECT_TRUE(sheet->score_panel_var);
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 3; }));
  EXPECT_EQ(field(saves()[2], "score"), "2/3");
  server->switches().stall("primary_saveScore.php", std::chrono::seconds(0));
  ASSERT_TRUE(wait_until(driver, [&] { return held_score("5001") == "2/3"; }));
  ASSERT_TRUE(input_open(driver));
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var")) << "the panel keeps Mark hidden";
}

TEST_F(typing_road, TrimsSpacesOnlyCaseAndInnerSpaces) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_typing(driver, *list);
  ASSERT_TRUE(sheet);
  // The focus-out trim takes the spaces at both ends and leaves a tab (which typing cannot enter, but a
  // field's text may hold); Mark shows with text.
  type_in(driver, *sheet, "  re");
  shown_field(*sheet)->append_text("\td  ");
  tap_away(driver, *sheet);
  EXPECT_EQ(shown_field(*sheet)->text(), "re\td");
  EXPECT_TRUE(bar_shows(driver, "btn_mark_var"));
  // Spaces alone are no answer: Mark hides and Enter checks nothing.
  enter(driver, *sheet, "   ");
  EXPECT_EQ(shown_field(*sheet)->text(), "");
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  driver.wait(1);
  EXPECT_EQ(sheet->max_num_of_tries_array_var[0], 2);
  EXPECT_EQ(sheet->answered_array_var[0], 0);
  // Letter case and an inner space count.
  for (const char* typed : {"Red", "r ed"}) {
    SCOPED_TRACE(typed);
    const int tries = sheet->max_num_of_tries_array_var[0];
    enter(driver, *sheet, typed);
    EXPECT_EQ(sheet->max_num_of_tries_array_var[0], tries - 1);
    EXPECT_EQ(sheet->answered_array_var[0], 2);
    ASSERT_TRUE(
        wait_until(driver, [&] { return tries == 1 ? revealed(*sheet) : driver.stage().input_enabled(); }));
  }
  // Spaces around the typed word are trimmed before Enter judges it. Next shows once the reveal's save has
  // its reply.
  ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  enter(driver, *sheet, "  cat ");
  EXPECT_EQ(sheet->answered_array_var[1], 1);
}

// The toggle: the first position never shows Mark, even over the answer; a middle page left after one
// wrong try asks again on return, with Mark for its wrong text and no Next.
TEST_F(typing_road, TheNavigationToggleByPosition) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_typing(driver, *list);
  ASSERT_TRUE(sheet);
  enter(driver, *sheet, "red");
  ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"))
      << "never at the first position, though its field holds \"red\"";
  driver.tap("silver_bar_var.btn_next_var");
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));
  enter(driver, *sheet, "dog");
  ASSERT_TRUE(input_open(driver));
  driver.tap("silver_bar_var.btn_previous_var");
  EXPECT_TRUE(bar_shows(driver, "btn_next_var"));
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  EXPECT_FALSE(bar_shows(driver, "btn_previous_var"));
  const auto before = shared_channel();
  driver.tap("silver_bar_var.btn_next_var");
  driver.wait(0.1);
  EXPECT_NE(shared_channel(), before) << "the prompt again";
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));
  EXPECT_TRUE(bar_shows(driver, "btn_mark_var"));
  EXPECT_TRUE(bar_shows(driver, "btn_previous_var"));
  // A move within 2 s of a right answer starts no pop game.
  enter(driver, *sheet, "cat");
  ASSERT_TRUE(wait_until(
      driver, [&] { return bar_shows(driver, "btn_next_var"); }, 1));
  driver.tap("silver_bar_var.btn_next_var");
  driver.wait(3);
  EXPECT_FALSE(app::main::instance->container_var->get_child_as<app::spawn_pop_main_class>("pop_item_var"));
}

// An Enter check leaves the gate open: Previous or Home during its wrong sound still reveals and saves
// the question once, and the page shows Next when the child comes back to it.
TEST_F(typing_road, ABarTapDuringAnEnterChecksWrongSoundStillRevealsAndSavesOnce) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  for (const char* button : {"btn_previous_var", "btn_home_var"}) {
    SCOPED_TRACE(button);
    auto sheet = open_typing(driver, *list);
    ASSERT_TRUE(sheet);
    const std::size_t saved = saves().size();
    enter(driver, *sheet, "red");
    ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
    driver.tap("silver_bar_var.btn_next_var");
    ASSERT_TRUE(input_open(driver));
    enter(driver, *sheet, "dog");
    ASSERT_TRUE(input_open(driver));
    enter(driver, *sheet, "hen");
    const int question = shown_question(*sheet);
    driver.wait(0.1);
    driver.tap(std::string("silver_bar_var.") + button);
    ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == saved + 2; }));
    EXPECT_EQ(field(saves().back(), "score"), "1/3");
    if (std::string(button) == "btn_home_var") {
      ASSERT_TRUE((list = wait_for_list(driver)));
    } else {
      EXPECT_EQ(sheet->player_answer_array_var[question]->text(), "cat");
      ASSERT_TRUE(input_open(driver));
      driver.tap("silver_bar_var.btn_next_var");
      ASSERT_TRUE(input_open(driver));
      EXPECT_TRUE(bar_shows(driver, "btn_next_var")) << "the revealed page goes on";
      ASSERT_TRUE(list = [&] {
        driver.tap("silver_bar_var.btn_home_var");
        return wait_for_list(driver);
      }());
    }
    driver.wait(3);
    EXPECT_EQ(saves().size(), saved + 2) << "saved once";
  }
}

TEST_F(typing_road, ALongTypeIsCutToFitItsBlank) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_typing(driver, *list);
  ASSERT_TRUE(sheet);
  type_in(driver, *sheet, std::string(200, 'w'));
  const auto& typed = *shown_field(*sheet);
  const double limit = sheet->input_max_width / 20 * 19;
  EXPECT_LE(typed.text_width(), limit);
  EXPECT_GT(typed.length(), 3u);
  auto wider = rt::TextField();
  wider.set_default_format(typed.default_format());
  wider.set_text(typed.text() + "w");
  EXPECT_GT(wider.text_width(), limit) << "no more is cut than the fit needs";
}

// The odd quizzes: an answer with spaces around it is the word; a page without a blank takes its field on
// a line of its own; a quiz without questions leaves Home alone and the input open; a quiz of one question
// never shows Previous, Next or the toggle's Mark.
TEST_F(typing_road, AnAnswerWithSpacesAroundItAPageWithoutABlankAnEmptyQuizAndASingleQuestion) {
  serve_odd_school();
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_typing(driver, *list);
  ASSERT_TRUE(sheet);
  enter(driver, *sheet, "red");
  EXPECT_EQ(sheet->answered_array_var[0], 1) << "\" red \" asks for \"red\"";
  ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  const auto& sentence = *sheet->text_array_var[1];
  const auto& field = *sheet->player_answer_array_var[1];
  EXPECT_EQ(sentence.text(), "Who did not help the hen?\n" + std::string(20, '_'));
  EXPECT_EQ(sentence.line_index_of_char(sentence.length() - 1), std::optional<std::size_t>(1));
  EXPECT_NEAR(field.x(), sentence.x() + rt::TextField::gutter, 1e-9) << "at the sentence's left edge";
  EXPECT_EQ(field.default_format().align, rt::TextAlign::center);
  enter(driver, *sheet, "cat");
  EXPECT_EQ(sheet->answered_array_var[1], 1);
  ASSERT_TRUE(wait_until(driver, [&] { return held_score("5001") == "2/2"; }));
  list = [&] {
    EXPECT_TRUE(input_open(driver));
    driver.tap("silver_bar_var.btn_home_var");
    return wait_for_list(driver);
  }();
  ASSERT_TRUE(list);

  auto empty = tap_row<typing_worksheet_class>(driver, *list, "Fill the Gap");
  ASSERT_TRUE(empty);
  ASSERT_TRUE(input_open(driver));
  driver.wait(1);
  EXPECT_FALSE(driver.find("loading_var") && driver.find("loading_var")->visible());
  EXPECT_EQ(note_type(driver), -1);
  EXPECT_TRUE(bar_shows(driver, "btn_home_var"));
  for (const char* hidden : {"btn_previous_var", "btn_next_var", "btn_mark_var"})
    EXPECT_FALSE(bar_shows(driver, hidden));
  driver.tap("silver_bar_var.btn_home_var");
  list = wait_for_list(driver);
  ASSERT_TRUE(list);

  // One question: neither Previous nor Next, and the toggle never shows Mark; the panel after the check.
  auto single = open_typing(driver, *list, "Word Match");
  ASSERT_TRUE(single);
  type_in(driver, *single, "red");
  single->navigations_btn_toggle_function();
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  driver.key("Enter");
  EXPECT_TRUE(single->score_panel_var);
  ASSERT_TRUE(wait_until(driver, [&] { return held_score("6111") == "1/1"; }));
  ASSERT_TRUE(input_open(driver));
  for (const char* hidden : {"btn_previous_var", "btn_next_var", "btn_mark_var"})
    EXPECT_FALSE(bar_shows(driver, hidden));
}

// A save still under way when Home takes the worksheet away: its reply, a refusal, raises nothing.
TEST_F(typing_road, ASaveReplyAfterHomeRaisesNothing) {
  e2e::app_driver driver(settings);
  auto list = red_hen_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_typing(driver, *list);
  ASSERT_TRUE(sheet);
  server->switches().answer_with("primary_saveScore.php", "INVALIDUSER");
  server->switches().stall("primary_saveScore.php");
  enter(driver, *sheet, "red");
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1; }));
  driver.tap("silver_bar_var.btn_home_var");
  ASSERT_TRUE(wait_for_list(driver));
  server->switches().stall("primary_saveScore.php", std::chrono::seconds(0));
  driver.wait(3);
  EXPECT_EQ(note_type(driver), -1) << note_code(driver);
}

}  // namespace
