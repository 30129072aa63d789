// The Say menus of a Starter book and of a book with conversations, and an open report card, as the program
// draws them at 1280x800, compared with the references kept beside this test.

#include <gtest/gtest.h>

#include <string>

#include "app/misc_package/statics.h"
#include "app/say_package/say_class.h"
#include "app/say_package/score_list_class.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/e2e/reference_picture.h"

namespace {

class say_snapshot : public demo_school_fixture {
 protected:
  void SetUp() override { serve({"0_1", "1_1"}); }

  static void leave_say(e2e::app_driver& driver) {
    driver.tap("side_panel_var.btn_green_back_var");
    driver.wait(1.3);
    driver.tap("menu_1_var.btn_back_var");
    driver.wait(1);
  }
};

TEST_F(say_snapshot, BothSayMenusAndAnOpenReportCardLookAsTheirReferences) {
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  open_book_hub(driver, "book_0_0");
  open_say(driver);
  ASSERT_TRUE(driver.find("say_class.menu_3_v3_class"));
  e2e::expect_like_reference(driver, "say_menu_starter_1280x800.png", storage / "say_menu_starter.png");
  leave_say(driver);

  open_book_hub(driver, "book_0_5");
  open_say(driver);
  ASSERT_TRUE(driver.find("say_class.menu_3_v2_class"));
  e2e::expect_like_reference(driver, "say_menu_conversations_1280x800.png", storage / "say_menu_conver.png");

  // A card filled with a sentence of each result over the menu, as an activity centres it on its stage.
  auto say = std::dynamic_pointer_cast<app::say_class>(driver.find("say_class"));
  ASSERT_TRUE(say);
  auto card = std::make_shared<app::score_list_class>();
  say->add_child(card);
  std::vector<app::speech_sentence_item> sentences(4);
  const std::vector<std::pair<std::string, std::vector<bool>>> results{
      {app::say_class::CORRECT_SAY_TAG, std::vector<bool>(8, true)},
      {app::say_class::WRONG_SAY_TAG, {true, true, false, true, false, true}},
      {app::say_class::EMPTY_SAY_TAG, std::vector<bool>(5, false)},
      // Flags that do not fit the words: shown as not tried.
      {app::say_class::WRONG_SAY_TAG, {true}}};
  const char* texts[] = {"The red hen finds a grain of wheat.", "Who will help me plant it?",
                         "Not I, says the cat.", "The hen plants the grain."};
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    sentences[i].text = texts[i];
    sentences[i].tag = results[i].first;
    sentences[i].flags = results[i].second;
  }
  card->init_sentences_listing_function(sentences, 4, app::statics::SPEECH_NAVI_REPLAY);
  card->show_loading_circle_function(false);
  card->set_position((1280 - card->width()) / 2, (800 - card->height()) / 2);
  driver.wait(0.1);
  e2e::expect_like_reference(driver, "say_report_card_1280x800.png", storage / "say_report_card.png");
}

}  // namespace
