// The Say activity driven as a child meets it on the demo school: Say on a book's hub, the loading overlay,
// the menu of the book's level (words and sentences only for a Starter book, the conversations below for the
// others, titled by the shown-title rule), an exercise opened 1 s after its button with taps refused
// meanwhile, the way back to the same menu, and Back sliding the activity off the hub.

#include <gtest/gtest.h>

#include <string>

#include "app/main.h"
#include "app/menu_package/menu_3_v2_class.h"
#include "app/menu_package/menu_3_v3_class.h"
#include "app/misc_package/loading.h"
#include "app/reader_package/conversational_reads_v1_class.h"
#include "app/say_package/say_class.h"
#include "app/say_package/words_speech_class.h"
#include "runtime/display/text_field.h"
#include "tests/app/tap_middle.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/say_practice_fixture.h"

namespace {

class say_road : public say_practice_fixture {
 protected:
  static bool overlay_shown() {
    auto overlay = app::main::instance->get_child_by_name("loading_var");
    return overlay && overlay->visible() && overlay->alpha() > 0;
  }

  static std::shared_ptr<rt::TextField> title_of(e2e::app_driver& driver, int index) {
    return std::dynamic_pointer_cast<rt::TextField>(
        driver.find("conver_menu_var.btn_conver_reader_" + std::to_string(index) + "_var.title_var"));
  }
};

TEST_F(say_road, AStarterBookOffersWordsAndSentencesAnExerciseComesASecondLaterAndBackSlidesOff) {
  serve({"0_1"});
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  open_book_hub(driver, "book_0_0");
  open_say(driver);
  auto say = std::dynamic_pointer_cast<app::say_class>(driver.find("menu_1_var.say_class"));
  ASSERT_TRUE(say);
  EXPECT_EQ(say->level_var, 0);
  auto starter_menu = std::dynamic_pointer_cast<app::menu_3_v3_class>(say->menu_3_var);
  ASSERT_TRUE(starter_menu);
  EXPECT_TRUE(driver.find("say_class.menu_3_v3_class.pink_menu_var.btn_words_var"));
  EXPECT_TRUE(driver.find("say_class.menu_3_v3_class.pink_menu_var.btn_sentences_var"));
  EXPECT_FALSE(driver.find("say_class.conver_menu_var"));
  EXPECT_FALSE(driver.find("say_class.divider_var"));
  EXPECT_TRUE(driver.stage().input_enabled());

  // Words: the overlay at once, the exercise a second later; a tap meanwhile does nothing.
  EXPECT_FALSE(overlay_shown());
  driver.tap("pink_menu_var.btn_words_var");
  EXPECT_TRUE(overlay_shown());
  EXPECT_FALSE(driver.stage().input_enabled());
  auto exercise = std::dynamic_pointer_cast<app::words_speech_class>(say->version_intereactivity_var);
  ASSERT_TRUE(exercise);
  EXPECT_FALSE(exercise->parent());
  driver.wait(0.5);
  app_test::tap_middle(driver.stage(), *starter_menu->find_by_name("btn_sentences_var"));
  EXPECT_EQ(say->version_intereactivity_var, exercise);
  driver.wait(0.45);
  EXPECT_FALSE(exercise->parent());
  driver.wait(0.1);
  ASSERT_EQ(exercise->parent(), say.get());
  EXPECT_EQ(say->child_at(say->num_children() - 1), exercise);

  // Home, once the first word is judged: the same menu, ready for taps, with no overlay.
  const auto menu = say->menu_3_var;
  say_practice_fixture::say("ball");
  ASSERT_TRUE(run_until(driver, [&] { return exercise->reward_var && exercise->reward_var->visible(); }));
  driver.tap("words_speech_class.say_bar_var.btn_home_var");
  EXPECT_FALSE(exercise->parent());
  EXPECT_FALSE(say->version_intereactivity_var);
  EXPECT_EQ(say->menu_3_var, menu);
  EXPECT_TRUE(driver.stage().input_enabled());
  driver.wait(1);
  EXPECT_FALSE(overlay_shown());

  // Back: the host slides down for 1.2 s; then the hub is alone and takes taps again.
  driver.tap("side_panel_var.btn_green_back_var");
  EXPECT_FALSE(driver.stage().input_enabled());
  driver.wait(1.1);
  EXPECT_TRUE(say->parent());
  EXPECT_GT(say->y(), 0);
  driver.wait(0.2);
  EXPECT_FALSE(say->parent());
  EXPECT_FALSE(driver.find("say_class"));
  EXPECT_TRUE(driver.stage().input_enabled());
  driver.tap("menu_1_var.btn_say_var");
  EXPECT_TRUE(driver.find("menu_1_var.say_class"));
}

TEST_F(say_road, ABookAboveTheStarterLevelListsItsConversationsByTheTitleRuleAndOneWithoutOffersNone) {
  serve({"1_1", "1_5"});
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  open_book_hub(driver, "book_0_5");
  open_say(driver);
  ASSERT_TRUE(driver.until("say_class.menu_3_v2_class.conver_menu_var", 2));
  auto say = std::dynamic_pointer_cast<app::say_class>(driver.find("say_class"));
  ASSERT_TRUE(say);
  EXPECT_EQ(say->level_var, 1);
  auto menu = std::dynamic_pointer_cast<app::menu_3_v2_class>(say->menu_3_var);
  ASSERT_TRUE(menu && menu->conver_menu_var && menu->divider_var);
  EXPECT_TRUE(driver.find("menu_3_v2_class.pink_menu_var.btn_words_var"));
  EXPECT_EQ(menu->conver_menu_var->current_frame(), 3);
  const std::string shown[] = {"The Hen Asks Her Friends Today", "Who Will Help the Hen Plant ...",
                               "The Cat and the Dog Say Not Us"};
  for (int i = 0; i < 3; ++i) {
    auto title = title_of(driver, i);
    ASSERT_TRUE(title) << i;
    EXPECT_EQ(title->text(), shown[i]);
  }
  driver.tap("conver_menu_var.btn_conver_reader_1_var");
  driver.wait(1.05);
  auto conversation =
      std::dynamic_pointer_cast<app::conversational_reads_v1_class>(driver.find("conversational_reads_v1_class"));
  ASSERT_TRUE(conversation);
  EXPECT_EQ(conversation->xml_num_var, 1);
  driver.wait(1);
  driver.tap("conversational_reads_v1_class.bar_var.btn_home_var");
  driver.tap("side_panel_var.btn_green_back_var");
  driver.wait(1.3);
  driver.tap("menu_1_var.btn_back_var");
  driver.wait(1);

  open_book_hub(driver, "book_0_9");
  open_say(driver);
  ASSERT_TRUE(driver.until("say_class.menu_3_v2_class.conver_menu_var", 2));
  say = std::dynamic_pointer_cast<app::say_class>(driver.find("say_class"));
  ASSERT_TRUE(say);
  EXPECT_EQ(say->level_var, 1);
  menu = std::dynamic_pointer_cast<app::menu_3_v2_class>(say->menu_3_var);
  ASSERT_TRUE(menu && menu->conver_menu_var);
  for (const auto& child : menu->conver_menu_var->children()) {
    if (child->name().starts_with("btn_conver_reader_")) {
      EXPECT_FALSE(child->visible()) << child->name();
    }
  }
  app_test::tap_middle(driver.stage(), *menu->conver_menu_var);
  driver.wait(1.05);
  EXPECT_FALSE(say->version_intereactivity_var);
  EXPECT_EQ(say->num_children(), 1u);
}

}  // namespace
