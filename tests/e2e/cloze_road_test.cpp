// The cloze passage "clozepassage" driven as a child meets it, against the school server serving the demo
// school with "Hello, Sam!" (Starter unit 1): "A Short Story" from the fields placed a second after its quiz
// to the score the server holds, Mark over every blank, the reveal and its one save, the score panel at the
// last position, the help panel; and beside it odd quizzes: a story whose first passage has no words, the
// alignment of the fields, more answers than blanks and more blanks than answers, a passage without blanks,
// no passages, a single passage; and the faults: taps during a Mark's feedback, a save reply after Home.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/play_package/primary/worksheet_package/closepassage_class.h"
#include "runtime/anim/anim.h"
#include "tests/e2e/cloze_taps.h"
#include "tests/e2e/play_road.h"

namespace {

using app::closepassage_class;
using e2e::bar_shows;
using e2e::blank_field;
using e2e::colour_of;
using e2e::fill;
using e2e::mark_all;
using e2e::shared_channel;
using e2e::tap_middle;

constexpr const char* short_story = "A Short Story";  // 5026: big jump mat / park sun / hot milk
const std::string run(closepassage_class::underline_length, '_');

std::string quiz(const std::string& passages) {
  return "<quiz><title>Cloze</title><assessment type=\"clozepassage\" randomQuestions=\"1\"/><questions>" +
         passages + "</questions></quiz>";
}

std::string passage(const std::string& text, const std::vector<std::string>& answers,
                    const std::vector<std::string>& words = {}) {
  std::string xml = "<question><questionText>" + text + "</questionText><answers>";
  for (const auto& answer : answers) xml += "<answer>" + answer + "</answer>";
  xml += "</answers><helpingWords>";
  for (const auto& word : words) xml += "<helpingWord>" + word + "</helpingWord>";
  return xml + "</helpingWords></question>";
}

class cloze_road : public e2e::play_road {
 protected:
  // The demo school, and beside it the same school with odd cloze quizzes as more Starter unit 1 rows.
  static void SetUpTestSuite() {
    first_demo_book_test::SetUpTestSuite();
    copy_suite_school_for_odd_quizzes();
    const std::vector<std::pair<std::string, std::string>> odd{
        {"Farm Story",
         quiz(passage("The hen found some #BLANK. She asked the #BLANK and the #BLANK.", {"wheat", "cat", "dog"},
                      {""}) +
              passage("She made #BLANK and ate it #BLANK.", {"bread", "up"}, {"bread", "up"}))},
        {"Odd Blanks", quiz(passage("No blank at all.", {}) + passage("One #BLANK here.", {"a", "b", "c"}) +
                            passage("Two #BLANK and #BLANK.", {"x"}))},
        {"No Passages", "<quiz><title>None</title><assessment type=\"clozepassage\"/><questions/></quiz>"},
        {"Lined Up",
         quiz(passage("#BLANK, said Sam (#BLANK) and (#BLANK so).&lt;newline&gt;#BLANKs the #BLANK x#BLANK",
                      {"a", "b", "c", "d", "e", "f"}) +
              passage("A&lt;newline&gt;B&lt;newline&gt;#BLANK c", {"a"}) + passage("#BLANK is here.", {"a"}))},
        {"One Passage", quiz(passage("The #BLANK sat on the #BLANK.", {"cat", "mat"}))},
        {"Three Lines", quiz(passage("1.#BLANK is a cat.&lt;newline&gt;2.#BLANK can jump.&lt;newline&gt;3.#BLANK sat.",
                                     {"Pip", "Pip", "Sam"}, {"Pip", "Sam"}))}};
    auto school = nlohmann::json::parse(std::ifstream(odd_school_folder / "school.json"));
    int id = 5091;
    for (const auto& [name, document] : odd) {
      const std::string file = "quizzes/" + std::to_string(id) + ".xml";
      SchoolServerFixture::write_text(odd_school_folder / file, document);
      school["worksheets"].push_back({{"id", std::to_string(id++)},
                                      {"level", 0},
                                      {"unit", 1},
                                      {"name", name},
                                      {"type", "clozepassage"},
                                      {"category_id", "1"},
                                      {"quiz", file}});
    }
    SchoolServerFixture::write_text(odd_school_folder / "school.json", school.dump(2));
  }

  // The row's worksheet once its pages are set up, before its fields are placed.
  std::shared_ptr<closepassage_class> open_set_up(e2e::app_driver& driver, app::menu_2_prischool_class& list,
                                                  const std::string& name) {
    auto sheet = tap_row<closepassage_class>(driver, list, name);
    if (!sheet || !wait_until(driver, [&] { return sheet->question_xml_var.has_value(); })) return nullptr;
    return sheet;
  }

  // Signed in, on the Starter book's list, the row's worksheet once its fields are placed.
  std::shared_ptr<closepassage_class> open_from_bookshelf(e2e::app_driver& driver,
                                                          const std::string& name = short_story) {
    auto list = open_list(driver);
    return list ? open_cloze(driver, *list, name) : nullptr;
  }

  // The row's worksheet once its fields are placed and it takes taps.
  std::shared_ptr<closepassage_class> open_cloze(e2e::app_driver& driver, app::menu_2_prischool_class& list,
                                                 const std::string& name = short_story) {
    auto sheet = open_set_up(driver, list, name);
    if (!sheet || !wait_until(driver, [&] { return e2e::fields_placed(*sheet) && e2e::overlay_gone(driver); })) {
      ADD_FAILURE() << name << " placed no fields";
      return nullptr;
    }
    EXPECT_TRUE(input_open(driver));
    return sheet;
  }

  // Until the shown passage's Mark has had its try-again voice (the gate opens) or its reveal's save reply.
  bool feedback_over(e2e::app_driver& driver) { return input_open(driver); }

  static std::string help_words(e2e::app_driver& driver) {
    auto words = std::dynamic_pointer_cast<rt::TextField>(driver.find("silver_bar_var.btn_help_var.aid_container_var.helping_words_var"));
    return words ? words->text() : "<no panel>";
  }

  static int help_frame(closepassage_class& sheet) { return sheet.btn_help_var->current_frame(); }
};

// The road: the fields a second after the quiz, behind the overlay; Mark only while every field holds text;
// right blue and locked, wrong red with the keyboard; the reveal 1.5 s into the answer voice and one save;
// a passage left open is come back to; the panel at the last position once every blank is settled.
TEST_F(cloze_road, AShortStoryRunsFromItsFieldsToThePanelOnceEveryBlankIsSettled) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_set_up(driver, *list, short_story);
  ASSERT_TRUE(sheet);
  const double set_up = driver.loop().now();
  EXPECT_EQ(sheet->name(), "closepassage_class");
  ASSERT_EQ(sheet->q_index_array_var, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sheet->text_array_var[0]->text(),
            "Sam has a " + run + " cat.\n \nThe cat can " + run + ". It sits on the " + run + ".");
  EXPECT_EQ(sheet->index_of_blank_array[0], (std::vector<std::size_t>{10, 48, 83}));
  driver.wait(0.9);
  EXPECT_FALSE(e2e::overlay_gone(driver)) << "the overlay stands until the fields are placed";
  EXPECT_FALSE(sheet->text_array_var[0]->parent());
  EXPECT_FALSE(blank_field(*sheet, 0)->parent());
  ASSERT_TRUE(wait_until(driver, [&] { return e2e::fields_placed(*sheet); }, 0.3));
  EXPECT_NEAR(driver.loop().now() - set_up, closepassage_class::placing_delay, 0.06);
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE(question);
    const auto& shown = *sheet->text_array_var[question];
    EXPECT_FALSE(shown.mouse_enabled());
    for (std::size_t j = 0; j < sheet->index_of_blank_array[question].size(); ++j) {
      const auto& field = *sheet->player_answer_array_var[question][j];
      const rt::Rect box = shown.char_boundaries(sheet->index_of_blank_array[question][j]);
      EXPECT_EQ(field.name(), "field_" + std::to_string(j));
      EXPECT_EQ(field.parent(), shown.parent());
      EXPECT_DOUBLE_EQ(field.x(), shown.x() + box.x);
      EXPECT_DOUBLE_EQ(field.field_width(), 18 * box.width);
      EXPECT_DOUBLE_EQ(field.field_height(), 1.1 * box.height);
      EXPECT_FALSE(field.multiline());
    }
  }
  EXPECT_DOUBLE_EQ(sheet->input_max_width, sheet->player_answer_array_var[2][1]->field_width());
  ASSERT_TRUE(wait_until(driver, [&] { return e2e::overlay_gone(driver); }));
  ASSERT_TRUE(input_open(driver));
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));
  EXPECT_FALSE(bar_shows(driver, "btn_previous_var"));

  // Mark shows only while every field holds text.
  fill(driver, *sheet, 0, "big");
  fill(driver, *sheet, 1, "run");
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  fill(driver, *sheet, 2, "m");
  EXPECT_TRUE(bar_shows(driver, "btn_mark_var"));
  driver.key("Backspace");
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  driver.type("mat");
  ASSERT_TRUE(bar_shows(driver, "btn_mark_var"));
  driver.tap("silver_bar_var.btn_mark_var");
  EXPECT_EQ(sheet->answered_array_var[0], (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(sheet->max_num_of_tries_array_var[0], (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(colour_of(*blank_field(*sheet, 0)), closepassage_class::color_correct_var);
  EXPECT_EQ(colour_of(*blank_field(*sheet, 1)), closepassage_class::color_wrong_var);
  EXPECT_EQ(colour_of(*blank_field(*sheet, 2)), closepassage_class::color_correct_var);
  EXPECT_FALSE(blank_field(*sheet, 0)->mouse_enabled());
  EXPECT_TRUE(blank_field(*sheet, 1)->mouse_enabled());
  EXPECT_EQ(driver.stage().focus(), blank_field(*sheet, 1)) << "the keyboard on the wrong field";
  EXPECT_FALSE(driver.stage().input_enabled()) << "closed until the try-again voice";
  ASSERT_TRUE(feedback_over(driver));
  EXPECT_TRUE(saves().empty());
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));

  // The second wrong try: the answer, red, 1.5 s into the answer voice; one save.
  fill(driver, *sheet, 1, "walk");
  EXPECT_EQ(colour_of(*blank_field(*sheet, 1)), closepassage_class::color_default_var) << "typed into";
  driver.tap("silver_bar_var.btn_mark_var");
  const auto wrong_sound = shared_channel();
  ASSERT_TRUE(wait_until(driver, [&] { return shared_channel() != wrong_sound; }));
  driver.wait(1.4);
  EXPECT_EQ(blank_field(*sheet, 1)->text(), "walk");
  driver.wait(0.2);
  EXPECT_EQ(blank_field(*sheet, 1)->text(), "jump");
  EXPECT_EQ(colour_of(*blank_field(*sheet, 1)), closepassage_class::color_wrong_var);
  EXPECT_FALSE(blank_field(*sheet, 1)->mouse_enabled());
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && bar_shows(driver, "btn_next_var"); }));
  EXPECT_EQ(field(saves()[0], "score"), "2/7");

  // The second passage left open: Next only after a move brings the child back.
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  mark_all(driver, *sheet, {"park", "moon"});
  ASSERT_TRUE(feedback_over(driver));
  EXPECT_FALSE(bar_shows(driver, "btn_next_var"));
  driver.tap("silver_bar_var.btn_previous_var");
  driver.tap("silver_bar_var.btn_next_var");
  EXPECT_TRUE(bar_shows(driver, "btn_next_var"));
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  driver.tap("silver_bar_var.btn_next_var");

  // The last passage right: saved, but no panel while the second is open; it comes on return.
  ASSERT_TRUE(input_open(driver));
  mark_all(driver, *sheet, {"hot", "milk"});
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2 && driver.stage().input_enabled(); }));
  EXPECT_EQ(field(saves()[1], "score"), "5/7");
  driver.wait(3.5);
  EXPECT_FALSE(sheet->score_panel_var);
  driver.tap("silver_bar_var.btn_previous_var");
  fill(driver, *sheet, 1, "sun");
  driver.tap("silver_bar_var.btn_mark_var");
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 3 && bar_shows(driver, "btn_next_var"); }));
  EXPECT_EQ(field(saves()[2], "score"), "6/7");
  EXPECT_FALSE(sheet->score_panel_var);
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(sheet->score_panel_var);
  auto shown_score = std::dynamic_pointer_cast<rt::TextField>(driver.find("score_panel_var.panel_var.score_string_var"));
  ASSERT_TRUE(shown_score);
  EXPECT_EQ(shown_score->text(), "6/7");
  ASSERT_TRUE(wait_until(driver, [&] { return held_score("5026") == "6/7"; }));
}

// A first passage without words offers no help anywhere; case counts, the spaces around a word go at
// focus-out; passages of 3 and 2 blanks save "2/5", then "4/5", with the panel at the last save's reply.
TEST_F(cloze_road, FarmStorySavesTwoOfFiveThenFourOfFiveAndOffersNoHelp) {
  serve_odd_school();
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver, "Farm Story");
  ASSERT_TRUE(sheet);
  EXPECT_FALSE(bar_shows(driver, "btn_help_var")) << "an empty word is no word";
  fill(driver, *sheet, 0, "  wheat ");
  fill(driver, *sheet, 1, "Cat");
  EXPECT_EQ(blank_field(*sheet, 0)->text(), "wheat") << "trimmed as it lost the focus";
  mark_all(driver, *sheet, {"  wheat ", "Cat", "dog"});
  EXPECT_EQ(sheet->answered_array_var[0], (std::vector<int>{1, 2, 1})) << "letter case counts";
  ASSERT_TRUE(feedback_over(driver));
  mark_all(driver, *sheet, {"", "cow", ""});
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && bar_shows(driver, "btn_next_var"); }));
  EXPECT_EQ(field(saves()[0], "score"), "2/5");
  EXPECT_EQ(blank_field(*sheet, 1)->text(), "cat");
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  EXPECT_FALSE(bar_shows(driver, "btn_help_var")) << "not decided again on a page with words";
  mark_all(driver, *sheet, {"bread", "up"});
  EXPECT_FALSE(sheet->score_panel_var);
  ASSERT_TRUE(wait_until(driver, [&] { return bool(sheet->score_panel_var); }));
  EXPECT_EQ(field(saves()[1], "score"), "4/5");
  ASSERT_TRUE(wait_until(driver, [&] { return held_score("5091") == "4/5"; }));
}

// The fields' alignment by what stands around each blank (a line break is a character), the blank indices
// counted after every "<newline>" became a line break, a space and a line break, and a long type cut to fit.
TEST_F(cloze_road, EachFieldIsAlignedByWhatStandsAroundItsBlankAndALongTypeIsCutToFit) {
  serve_odd_school();
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver, "Lined Up");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->q_index_array_var, (std::vector<int>{0, 1, 2})) << "never shuffled, whatever it says";
  struct row {
    int passage, blank;
    rt::TextAlign align;
    const char* around;
  };
  for (const row& each : std::initializer_list<row>{
           {0, 0, rt::TextAlign::right, "the passage's start before \",\""},
           {0, 1, rt::TextAlign::center, "after \"(\" before \")\""},
           {0, 2, rt::TextAlign::left, "after \"(\" before a space"},
           {0, 3, rt::TextAlign::center, "after a line break before a letter"},
           {0, 4, rt::TextAlign::center, "after a space"},
           {0, 5, rt::TextAlign::left, "after a letter at the passage's end"},
           {2, 0, rt::TextAlign::center, "the passage's start before a space"}}) {
    EXPECT_EQ(sheet->player_answer_array_var[each.passage][each.blank]->default_format().align, each.align)
        << each.around;
  }
  EXPECT_EQ(sheet->text_array_var[1]->text(), "A\n \nB\n \n" + run + " c");
  EXPECT_EQ(sheet->index_of_blank_array[1], std::vector<std::size_t>{8});

  tap_middle(driver, *blank_field(*sheet, 4));
  driver.type(std::string(200, 'w'));
  const auto& typed = *blank_field(*sheet, 4);
  const double limit = sheet->input_max_width / 18 * 17;
  EXPECT_LE(typed.text_width(), limit);
  EXPECT_GT(typed.length(), 3u);
  rt::TextField wider;
  wider.set_default_format(typed.default_format());
  wider.set_text(typed.text() + "w");
  EXPECT_GT(wider.text_width(), limit) << "no more is cut than the fit needs";
}

// A Mark that finds a blank wrong keeps every tap off until its try-again voice, and until the reveal after
// the last try: Previous, help and Home do nothing, and the passage is saved once.
TEST_F(cloze_road, TapsDuringAMixedMarksFeedbackAreRefusedUntilTheTryAgainVoiceOrTheReveal) {
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver);
  ASSERT_TRUE(sheet);
  mark_all(driver, *sheet, {"big", "jump", "mat"});
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && bar_shows(driver, "btn_next_var"); }));
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  auto tap_everything = [&] {
    for (const char* button : {"btn_previous_var", "btn_help_var", "btn_home_var"}) {
      driver.tap(std::string("silver_bar_var.") + button);
    }
    EXPECT_EQ(sheet->ques_num_var, 1);
    EXPECT_EQ(help_frame(*sheet), 1);
    EXPECT_EQ(host(driver)->version_intereactivity_var, sheet);
  };
  for (const std::string second : {"moon", "star"}) {
    SCOPED_TRACE(second);
    const std::size_t saved = saves().size();
    mark_all(driver, *sheet, {"park", second});
    const auto wrong_sound = shared_channel();
    // The wrong sound up to the try-again voice; after the last try, on through the answer voice to the reveal.
    auto feedback_runs = [&] {
      return second == "moon" ? shared_channel() == wrong_sound : blank_field(*sheet, 1)->text() == second;
    };
    for (int step = 0; step < 100 && feedback_runs(); ++step) {
      EXPECT_EQ(saves().size(), saved) << "nothing saved before the reveal";
      tap_everything();
      if (HasFailure()) return;
      driver.wait(0.1);
    }
    ASSERT_FALSE(feedback_runs());
    ASSERT_TRUE(input_open(driver));
  }
  EXPECT_EQ(blank_field(*sheet, 1)->text(), "sun") << "revealed";
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 2; }));
  EXPECT_EQ(field(saves()[1], "score"), "4/7");
  driver.wait(3);
  EXPECT_EQ(saves().size(), 2u) << "saved once";
}

// More answers than blanks: a field for the blank alone, one item. More blanks than answers: the extra run
// stays underscores with no field over it and is no item. A passage without blanks is settled: Next shows
// and nothing is saved. The server takes the count of items so made.
TEST_F(cloze_road, ExtraAnswersExtraBlanksAndAPassageWithoutBlanks) {
  serve_odd_school();
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver, "Odd Blanks");
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->player_answer_array_var[0].empty());
  EXPECT_TRUE(bar_shows(driver, "btn_next_var")) << "a passage without blanks is settled";
  EXPECT_FALSE(bar_shows(driver, "btn_mark_var"));
  EXPECT_EQ(sheet->player_answer_array_var[1].size(), 1u);
  EXPECT_EQ(sheet->answer_array_var[1], std::vector<std::string>{"a"});
  ASSERT_EQ(sheet->player_answer_array_var[2].size(), 1u);
  const auto& two = *sheet->text_array_var[2];
  EXPECT_EQ(two.text(), "Two " + run + " and " + run + ".");
  std::size_t fields_in_page = 0;
  for (std::size_t i = 0; i < two.parent()->num_children(); ++i) {
    fields_in_page += std::dynamic_pointer_cast<rt::TextField>(two.parent()->child_at(i)) &&
                      two.parent()->child_at(i)->name().starts_with("field_");
  }
  EXPECT_EQ(fields_in_page, 1u) << "no field over the run without an answer";
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  EXPECT_TRUE(saves().empty());
  mark_all(driver, *sheet, {"a"});
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && bar_shows(driver, "btn_next_var"); }));
  EXPECT_EQ(field(saves()[0], "score"), "1/2");
  driver.tap("silver_bar_var.btn_next_var");
  ASSERT_TRUE(input_open(driver));
  mark_all(driver, *sheet, {"x"});
  ASSERT_TRUE(wait_until(driver, [&] { return held_score("5092") == "2/2"; }));
  EXPECT_TRUE(sheet->score_panel_var);
  EXPECT_EQ(note_type(driver), -1);
}

// No passages: the overlay goes, the gate opens, Home alone shows. One passage: fields "field_0" and
// "field_1", neither Previous nor Next, and the panel with its save's reply.
TEST_F(cloze_road, NoPassagesLeavesHomeAloneAndOnePassageEndsOnItsSave) {
  serve_odd_school();
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto none = open_set_up(driver, *list, "No Passages");
  ASSERT_TRUE(none);
  ASSERT_TRUE(input_open(driver));
  driver.wait(1.5);
  EXPECT_TRUE(e2e::overlay_gone(driver));
  EXPECT_EQ(note_type(driver), -1);
  EXPECT_TRUE(bar_shows(driver, "btn_home_var"));
  for (const char* hidden : {"btn_previous_var", "btn_next_var", "btn_mark_var", "btn_help_var"})
    EXPECT_FALSE(bar_shows(driver, hidden)) << hidden;
  driver.tap("silver_bar_var.btn_home_var");
  ASSERT_TRUE(list = wait_for_list(driver));

  auto single = open_cloze(driver, *list, "One Passage");
  ASSERT_TRUE(single);
  EXPECT_EQ(blank_field(*single, 0)->name(), "field_0");
  EXPECT_EQ(blank_field(*single, 1)->name(), "field_1");
  mark_all(driver, *single, {"cat", "mat"});
  EXPECT_FALSE(single->score_panel_var);
  ASSERT_TRUE(wait_until(driver, [&] { return bool(single->score_panel_var); }));
  EXPECT_EQ(held_score("5095"), "2/2");
  for (const char* hidden : {"btn_previous_var", "btn_next_var", "btn_mark_var"})
    EXPECT_FALSE(bar_shows(driver, hidden)) << hidden;
}

// The help panel: offered on every page since the first passage has words; a wordless passage opens it
// empty; a tap within 0.1 s of a close does nothing; an open panel keeps its words across moves; each
// opening lists the words once.
TEST_F(cloze_road, TheHelpPanelListsTheShownPassagesWordsOnceAndKeepsThemAcrossMoves) {
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver);
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(bar_shows(driver, "btn_help_var"));
  const std::string words = "big\njump\nmat\nsun\n";
  driver.tap("silver_bar_var.btn_help_var");
  EXPECT_EQ(help_frame(*sheet), 2);
  EXPECT_EQ(help_words(driver), words);
  EXPECT_TRUE(driver.stage().input_enabled());
  driver.tap("silver_bar_var.btn_help_var.aid_container_var.btn_close_var");
  EXPECT_EQ(help_frame(*sheet), 1);
  driver.wait(0.05);
  driver.tap("silver_bar_var.btn_help_var");
  EXPECT_EQ(help_frame(*sheet), 1) << "too soon after the close";
  driver.wait(0.06);
  driver.tap("silver_bar_var.btn_help_var");
  ASSERT_EQ(help_frame(*sheet), 2);
  EXPECT_EQ(help_words(driver), words) << "listed once";
  driver.tap("silver_bar_var.btn_help_var.aid_container_var.btn_close_var");
  driver.wait(0.2);

  mark_all(driver, *sheet, {"big", "jump", "mat"});
  ASSERT_TRUE(wait_until(driver, [&] { return bar_shows(driver, "btn_next_var"); }));
  driver.tap("silver_bar_var.btn_help_var");
  ASSERT_EQ(help_frame(*sheet), 2);
  driver.tap("silver_bar_var.btn_next_var");
  EXPECT_EQ(sheet->ques_num_var, 1);
  EXPECT_EQ(help_frame(*sheet), 2);
  EXPECT_EQ(help_words(driver), words) << "the words of the passage it was opened on";
  driver.tap("silver_bar_var.btn_help_var.aid_container_var.btn_close_var");
  driver.wait(0.2);
  ASSERT_TRUE(bar_shows(driver, "btn_help_var")) << "offered on every page";
  driver.tap("silver_bar_var.btn_help_var");
  ASSERT_EQ(help_frame(*sheet), 2);
  EXPECT_EQ(help_words(driver), "") << "a passage without words";
}

// The veil over the first second takes every tap, so Home is run as the bar's Home runs it: the worksheet
// goes, and the placing that comes due does nothing.
TEST_F(cloze_road, HomeInTheFirstSecondLeavesThePlacingUndone) {
  e2e::app_driver driver(settings);
  auto list = open_list(driver);
  ASSERT_TRUE(list);
  auto sheet = open_set_up(driver, *list, short_story);
  ASSERT_TRUE(sheet);
  driver.wait(0.5);
  rt::anim::complete_all();
  host(driver)->restart_menu_function();
  EXPECT_FALSE(sheet->stage());
  driver.wait(1);
  EXPECT_TRUE(sheet->player_answer_array_var.empty());
  ASSERT_TRUE(wait_for_list(driver));
  EXPECT_EQ(note_type(driver), -1);
}

// A save still under way when Home takes the worksheet away: its reply, a refusal, raises nothing.
TEST_F(cloze_road, ASaveStalledPastHomeThenRefusedRaisesNothing) {
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver);
  ASSERT_TRUE(sheet);
  server->switches().answer_with("primary_saveScore.php", "INVALIDUSER");
  server->switches().stall("primary_saveScore.php");
  mark_all(driver, *sheet, {"big", "jump", "mat"});
  ASSERT_TRUE(wait_until(driver, [&] { return saves().size() == 1 && driver.stage().input_enabled(); }));
  driver.tap("silver_bar_var.btn_home_var");
  ASSERT_TRUE(wait_for_list(driver));
  server->switches().stall("primary_saveScore.php", std::chrono::seconds(0));
  driver.wait(3);
  EXPECT_EQ(note_type(driver), -1) << e2e::note_code(driver);
}

// A passage with a blue, a red and an empty field (spaces alone keep Mark and are judged empty), and the
// help panel open beside them: the typed words stand at the left of their lines, clear of the panel in the
// screen's middle.
TEST_F(cloze_road, APassageWithABlueARedAndAnEmptyFieldUnderTheHelpPanelLooksAsBefore) {
  serve_odd_school();
  e2e::app_driver driver(settings);
  auto sheet = open_from_bookshelf(driver, "Three Lines");
  ASSERT_TRUE(sheet);
  fill(driver, *sheet, 0, "Pip");
  fill(driver, *sheet, 1, "Pat");
  fill(driver, *sheet, 2, "   ");
  ASSERT_TRUE(bar_shows(driver, "btn_mark_var")) << "spaces are text until the focus leaves";
  driver.tap("silver_bar_var.btn_mark_var");
  EXPECT_EQ(blank_field(*sheet, 2)->text(), "");
  EXPECT_EQ(sheet->answered_array_var[0], (std::vector<int>{1, 2, 2})) << "judged empty";
  ASSERT_TRUE(feedback_over(driver));
  driver.tap("silver_bar_var.btn_help_var");
  driver.wait(0.5);
  e2e::expect_like_reference(driver, "cloze_passage_help_open_1280x800.png", storage / "cloze_passage.png");
}

}  // namespace
