// "Read the Sentence" driven as a child meets it on the demo school, heard by the real recognizer on the
// unit's language model from flite's takes: a whole sentence all blue, stored and sent; a word left out in
// red, kept right words on the next try; three misses while others are unfinished; a miss when all others
// are finished bringing a new window; the card dropping when every sentence is finished, its rows, its
// list button keeping the sentence on screen while the current position moves on, replay clearing the
// unit's scores, and the card at the start once a sentence is right.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "app/say_package/sente_speech_class_v1.h"
#include "runtime/display/text_field.h"
#include "runtime/display/utf8.h"
#include "runtime/fs/storage.h"
#include "tests/app/tap_middle.h"
#include "tests/e2e/say_practice_fixture.h"

namespace {

using app::say_class;
using app::sente_speech_class_v1;
using app::statics;

const std::string first = "Hello, Sam!";
const std::string second = "Sam has a red ball.";
const std::string last = "Goodbye, Sam!";

class say_sentences_road : public say_practice_fixture {
 protected:
  // Read the Sentence on the Starter book whose sentences are its five pages, once its voices have loaded.
  std::shared_ptr<sente_speech_class_v1> open_sentences(e2e::app_driver& driver) {
    driver.tap("pink_menu_var.btn_sentences_var");
    auto host = say_host(driver);
    auto page = host ? std::dynamic_pointer_cast<sente_speech_class_v1>(host->version_intereactivity_var) : nullptr;
    if (!page || !run_until(driver, [&] { return page->say_stage_var != nullptr; })) return nullptr;
    return page;
  }

  // The colour of each word of the field (its first character).
  static std::vector<std::uint32_t> word_colours(const sente_speech_class_v1& page) {
    auto text = question_field(page);
    const auto points = rt::utf8_to_code_points(text->text());
    std::vector<std::uint32_t> colours{text->text_format(0).color};
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i] == U' ') colours.push_back(text->text_format(i + 1).color);
    }
    return colours;
  }
  static const app::speech_sentence_item* item(const sente_speech_class_v1& page, const std::string& text) {
    for (const auto& entry : page.item_bag_array_var) {
      if (entry.text == text) return &entry;
    }
    return nullptr;
  }
  static bool card_open(const sente_speech_class_v1& page) {
    return page.score_list_var && page.score_list_var->btn_list_var &&
           page.score_list_var->btn_list_var->current_frame() == 3;
  }
  static void tap_row(e2e::app_driver& driver, const sente_speech_class_v1& page, int row) {
    auto list = page.score_list_var->btn_list_var->get_child_as<rt::Clip>("say_list_var");
    app_test::tap_middle(driver.stage(), *list->get_child_by_name("list_object_" + std::to_string(row)));
  }
  static int row_of(const sente_speech_class_v1& page, const std::string& text) {
    auto list = page.score_list_var->btn_list_var->get_child_as<rt::Clip>("say_list_var");
    for (int row = 0;; ++row) {
      auto shown_row = list->get_child_as<rt::Clip>("list_object_" + std::to_string(row));
      if (!shown_row) return -1;
      auto text_field = std::dynamic_pointer_cast<rt::TextField>(shown_row->get_child_by_name("sentence_text_var"));
      if (text_field && text_field->text() == text) return row;
    }
  }
};

TEST_F(say_sentences_road, EachWordIsColouredByWhetherItWasHeardAndTheCardDropsWhenEverySentenceIsFinished) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  open_say_menu(driver, "book_0_0");
  say("hello sam");
  auto page = open_sentences(driver);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->item_bag_array_var.size(), 5u);
  EXPECT_EQ(asked(*page), first);
  EXPECT_FALSE(card_open(*page));

  // The whole sentence: every word blue, the full stop black; stored and sent as every word right.
  ASSERT_TRUE(judged_as(driver, *page, 1));
  EXPECT_EQ(word_colours(*page), std::vector<std::uint32_t>(2, say_class::text_color_correct));
  EXPECT_EQ(question_field(*page)->text_format(5).color, say_class::text_color_neutral);
  EXPECT_EQ(question_field(*page)->text_format(first.size() - 1).color, say_class::text_color_neutral);
  const auto* right = item(*page, first);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->tag, say_class::CORRECT_SAY_TAG);
  EXPECT_EQ(right->score, "3");
  draw_judgement(driver);
  EXPECT_EQ(stored_score(score_file(), right->id), "3");
  EXPECT_TRUE(server_holds(driver, std::stoll(right->id), 3, true));
  EXPECT_EQ(page->item_bag_array_var.back().text, first);  // a judged sentence goes to the end
  EXPECT_TRUE(shown_control(*page, "btn_next_var"));

  // The list button and "scoreClose": the sentence stays on screen, while the current position, whose
  // voice the speaker plays, has moved on to the first untried sentence.
  driver.wait(3);
  app_test::tap_middle(driver.stage(), *page->score_list_var);
  ASSERT_TRUE(card_open(*page));
  driver.tap("btn_list_var.btn_cross_var");
  EXPECT_EQ(asked(*page), first);
  EXPECT_EQ(page->item_bag_array_var[static_cast<std::size_t>(page->current_item_index_var)].text, second);
  driver.wait(1);

  // A word left out: red, and the try-again; on the next try the words heard stay heard.
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*page), second);
  say("sam has a red");
  ASSERT_TRUE(judged_as(driver, *page, 2));
  auto colours = word_colours(*page);
  ASSERT_EQ(colours.size(), 5u);
  EXPECT_EQ(colours[0], say_class::text_color_correct);
  EXPECT_EQ(colours[4], say_class::text_color_wrong);
  EXPECT_EQ(item(*page, second)->tag, say_class::WRONG_SAY_TAG);
  say_nothing();
  ASSERT_TRUE(run_until(driver, [&] { return on_label(*page, "green"); }));
  ASSERT_TRUE(judged_as(driver, *page, 2));
  EXPECT_EQ(word_colours(*page), colours);
  EXPECT_EQ(page->current_num_of_tries_var, 2);
  // The third miss while a sentence is untried: the wrong voice, the controls, no card.
  ASSERT_TRUE(judged_as(driver, *page, 3));
  EXPECT_TRUE(shown_control(*page, "btn_next_var"));
  EXPECT_FALSE(card_open(*page));

  // The untried sentences, each said whole.
  for (const std::string sentence : {"sam has a big dog", "the dog can run"}) {
    SCOPED_TRACE(sentence);
    driver.wait(3);
    driver.tap("say_stage_var.btn_next_var");
    say(sentence);
    ASSERT_TRUE(judged_as(driver, *page, 1));
    EXPECT_FALSE(card_open(*page));
  }
  // The last unfinished sentence: a miss brings a new window, a right try drops the card at once.
  driver.wait(3);
  say_nothing();
  driver.tap("say_stage_var.btn_next_var");
  EXPECT_EQ(asked(*page), last);
  ASSERT_TRUE(judged_as(driver, *page, 2));
  say("goodbye sam");
  ASSERT_TRUE(judged_as(driver, *page, 1));
  EXPECT_TRUE(card_open(*page));
  EXPECT_EQ(corner_mode(*page), statics::SPEECH_NAVI_PLAY);

  // A row after the drop practises exactly that row's sentence.
  driver.wait(1.5);
  tap_row(driver, *page, row_of(*page, second));
  EXPECT_EQ(asked(*page), second);
  say("sam has a red ball");
  ASSERT_TRUE(judged_as(driver, *page, 1));
  ASSERT_TRUE(card_open(*page));
  EXPECT_EQ(corner_mode(*page), statics::SPEECH_NAVI_REPLAY);

  // Replay: every sentence score of the unit is 0 in the file and on the server, and the first is voiced.
  driver.wait(1.5);
  driver.tap("btn_list_var.btn_cross_var");
  for (const auto& entry : page->item_bag_array_var) {
    EXPECT_EQ(entry.tag, say_class::EMPTY_SAY_TAG) << entry.text;
    EXPECT_EQ(stored_score(score_file(), entry.id), "0") << entry.text;
    EXPECT_TRUE(server_holds(driver, std::stoll(entry.id), 0, true)) << entry.text;
  }
  EXPECT_EQ(asked(*page), page->item_bag_array_var.front().text);
  EXPECT_TRUE(run_until(driver, [&] { return on_label(*page, "green"); }));
}

TEST_F(say_sentences_road, AUnitWithARightSentenceOpensWithTheCardAndTheFirstSentenceUnvoiced) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  open_say_menu(driver, "book_0_0");
  say("hello sam");
  auto page = open_sentences(driver);
  ASSERT_TRUE(page);
  ASSERT_TRUE(judged_as(driver, *page, 1));
  driver.wait(3);
  driver.tap("say_bar_var.btn_home_var");
  ASSERT_TRUE(run_until(driver, [&] { return !page->parent(); }));
  EXPECT_TRUE(driver.stage().input_enabled());

  driver.wait(1);
  page = open_sentences(driver);
  ASSERT_TRUE(page);
  EXPECT_TRUE(card_open(*page));
  EXPECT_EQ(corner_mode(*page), statics::SPEECH_NAVI_PLAY);
  EXPECT_EQ(asked(*page), first);
  EXPECT_FALSE(shown_control(*page, "btn_next_var"));
  EXPECT_FALSE(shown_control(*page, "btn_blue_speaker_var"));
  EXPECT_TRUE(driver.find("say_bar_var.btn_home_var"));
  driver.wait(3);
  EXPECT_FALSE(on_label(*page, "green"));
}

TEST_F(say_sentences_road, AUnitWithoutSentencesOpensTheEmptyCardWithHomeArmed) {
  serve_changed("0_1", [](const std::filesystem::path& school) {
    const auto units_file = school / "files/speech/units.json";
    auto units = nlohmann::json::parse(rt::fs::read_text(units_file).value_or("{}"));
    for (auto& unit : units["units"]) unit["sentences"]["items"] = nlohmann::json::array();
    ASSERT_TRUE(rt::fs::write_text(units_file, units.dump()));
  });
  e2e::app_driver driver(settings);
  open_say_menu(driver, "book_0_0");
  auto page = open_sentences(driver);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->item_bag_array_var.empty());
  EXPECT_TRUE(card_open(*page));
  auto list = page->score_list_var->btn_list_var->get_child_as<rt::Clip>("say_list_var");
  EXPECT_FALSE(list->get_child_by_name("list_object_0"));
  EXPECT_TRUE(driver.stage().input_enabled());
  driver.wait(1);
  driver.tap("say_bar_var.btn_home_var");
  ASSERT_TRUE(run_until(driver, [&] { return !page->parent(); }));
  EXPECT_TRUE(driver.find("menu_3_v3_class.pink_menu_var.btn_sentences_var"));
}

}  // namespace
