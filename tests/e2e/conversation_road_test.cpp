// A book's conversation driven as a child meets it on the demo school: a title on the Say menu of a level 1
// book opens the reads behind the loading overlay, page 1 is read at once (the narration, then each line
// with its character speaking), a tap on a character plays its line alone or stops it, the speaker reads the
// page again or stops it, Previous and Next turn the page and stop the sound, Home is back on the menu; and
// the page while a character speaks, compared with its reference picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/misc_package/progress_overlay.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/conversational_reads_v1_class.h"
#include "app/say_package/say_class.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/e2e/reference_picture.h"

namespace {

using app::conversational_reads_v1_class;

class conversation_road : public demo_school_fixture {
 protected:
  void SetUp() override { serve({"1_1"}); }

  // From the bookshelf: "The Red Hen" (level 1), Say, its first conversation, until page 1 stands. Fills
  // `fills` with the loading bar's fractions seen before it does.
  std::shared_ptr<conversational_reads_v1_class> open_first_conversation(
      e2e::app_driver& driver, std::vector<double>* fills = nullptr) {
    sign_in_to_bookshelf(driver);
    open_book_hub(driver, "book_0_5");
    open_say(driver);
    if (!driver.until("say_class.menu_3_v2_class.conver_menu_var", 2)) return nullptr;
    driver.tap("conver_menu_var.btn_conver_reader_0_var");
    auto say = std::dynamic_pointer_cast<app::say_class>(driver.find("say_class"));
    auto player =
        say ? std::dynamic_pointer_cast<conversational_reads_v1_class>(say->version_intereactivity_var)
            : nullptr;
    auto overlay = std::dynamic_pointer_cast<app::progress_overlay>(
        app::main::instance->get_child_by_name("loading_var"));
    // In small steps from the tap, so that every step of the queue is seen.
    for (int step = 0; player && overlay && !player->page_holder_var && step < 2000; ++step) {
      driver.wait(0.002);
      if (fills && player->parent() && !player->page_holder_var && overlay->visible()) {
        fills->push_back(overlay->bar_fill_var->width() / overlay->full_length_var);
        EXPECT_FALSE(driver.stage().input_enabled());
      }
    }
    return player && player->page_holder_var ? player : nullptr;
  }

  static std::vector<std::shared_ptr<rt::Clip>> characters_of(const conversational_reads_v1_class& player,
                                                              int page) {
    std::vector<std::shared_ptr<rt::Clip>> characters;
    auto scene = std::dynamic_pointer_cast<rt::Clip>(player.pages_array_var[page].pageSWF->child_at(0));
    for (const auto& child : scene->children()) {
      if (auto character = std::dynamic_pointer_cast<rt::Clip>(child)) characters.push_back(character);
    }
    return characters;
  }

  static std::vector<int> frames_of(const std::vector<std::shared_ptr<rt::Clip>>& clips) {
    std::vector<int> frames;
    for (const auto& clip : clips) frames.push_back(clip->current_frame());
    return frames;
  }

  // The frames while only character `speaking` of `count` speaks (-1: none).
  static std::vector<int> speaking(int count, int speaking) {
    std::vector<int> frames(count, 1);
    if (speaking >= 0) frames[speaking] = 2;
    return frames;
  }

  static bool bar_button_shown(const conversational_reads_v1_class& player, const char* name) {
    auto button = player.bar_var->get_child_by_name(name);
    return button && button->visible();
  }
};

TEST_F(conversation_road, ATitleOpensTheReadsWhichReadTheNarrationThenEachLineWithItsCharacterSpeaking) {
  e2e::app_driver driver(settings);
  std::vector<double> fills;
  auto player = open_first_conversation(driver, &fills);
  ASSERT_TRUE(player);
  // The overlay followed the queue, part-filled with taps refused while it loaded, full once it had.
  ASSERT_FALSE(fills.empty());
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
  EXPECT_GT(fills.front(), 0);
  EXPECT_LT(fills.back(), 1);
  auto overlay =
      std::dynamic_pointer_cast<app::progress_overlay>(app::main::instance->get_child_by_name("loading_var"));
  EXPECT_DOUBLE_EQ(overlay->bar_fill_var->width(), overlay->full_length_var);
  EXPECT_TRUE(driver.stage().input_enabled());

  ASSERT_EQ(player->pages_array_var.size(), 2u);
  const auto& page = player->pages_array_var[0];
  EXPECT_TRUE(page.pageSWF->visible());
  EXPECT_FALSE(player->pages_array_var[1].pageSWF->visible());
  EXPECT_FALSE(bar_button_shown(*player, "btn_previous_var"));
  EXPECT_TRUE(bar_button_shown(*player, "btn_next_var"));
  ASSERT_TRUE(page.pageMP3 && page.pageSPT && page.pageSPT->size() == 3);
  const auto characters = characters_of(*player, 0);
  ASSERT_EQ(characters.size(), 3u);
  // The page fills the screen's height above the bar, in its frame's proportions.
  const auto frame = player->page_holder_var->mask()->bounds_in(nullptr);
  EXPECT_NEAR(frame.width / frame.height, 1024.0 / 720, 0.01);
  EXPECT_NEAR(frame.bottom() + app::statics::app_gap, player->bar_var->bounds_in(nullptr).top(), 1);

  // On the clock: the narration with no character moving, then each line with its own character.
  double start = driver.loop().now();
  std::vector<double> lengths{page.pageMP3->length()};
  for (const auto& spot : *page.pageSPT) lengths.push_back(spot.spotMP3->length());
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    SCOPED_TRACE(k);
    driver.wait(start + lengths[k] / 2 - driver.loop().now());
    EXPECT_TRUE(player->new_merge->isplaying());
    EXPECT_EQ(player->new_merge->current_counter, static_cast<int>(k));
    EXPECT_EQ(frames_of(characters), speaking(3, static_cast<int>(k) - 1));
    EXPECT_EQ(player->speaker_var->current_frame(), 2);
    // Still this sound just before its end.
    start += lengths[k];
    driver.wait(start - 0.05 - driver.loop().now());
    EXPECT_EQ(player->new_merge->current_counter, static_cast<int>(k));
  }
  driver.wait(start + 0.2 - driver.loop().now());
  EXPECT_FALSE(player->new_merge->isplaying());
  EXPECT_EQ(frames_of(characters), speaking(3, -1));
  EXPECT_EQ(player->speaker_var->current_frame(), 1);
}

TEST_F(conversation_road,
       TapsPlayALineAloneOrStopItTheSpeakerRereadsOrStopsPageTurnsStopTheSoundAndHomeLeaves) {
  e2e::app_driver driver(settings);
  auto player = open_first_conversation(driver);
  ASSERT_TRUE(player);
  const auto characters = characters_of(*player, 0);
  const double narration = player->pages_array_var[0].pageMP3->length();

  // A character's spot during the reading: that line alone; a second tap stops it.
  driver.wait(narration / 2);
  driver.tap("spot_0_1");
  EXPECT_EQ(player->new_merge->total_parts, 1);
  EXPECT_TRUE(player->new_merge->isplaying());
  EXPECT_EQ(frames_of(characters), speaking(3, 1));
  EXPECT_EQ(player->speaker_var->current_frame(), 1);
  driver.tap("spot_0_1");
  EXPECT_FALSE(player->new_merge->isplaying());
  EXPECT_EQ(frames_of(characters), speaking(3, -1));
  // Another character's spot while one speaks: the new line alone.
  driver.tap("spot_0_0");
  driver.tap("spot_0_2");
  EXPECT_EQ(frames_of(characters), speaking(3, 2));

  // The speaker, while a line plays: the whole page from its narration; again: stopped.
  driver.tap("speaker_var");
  EXPECT_EQ(player->new_merge->total_parts, 4);
  EXPECT_EQ(player->new_merge->current_counter, 0);
  EXPECT_EQ(player->speaker_var->current_frame(), 2);
  EXPECT_EQ(frames_of(characters), speaking(3, -1));
  driver.tap("speaker_var");
  EXPECT_FALSE(player->new_merge->isplaying());
  EXPECT_EQ(player->speaker_var->current_frame(), 1);

  // Next while a line plays: the sound stops at once and page 2 is read from its narration alone.
  driver.tap("speaker_var");
  driver.wait(narration + 0.3);
  ASSERT_EQ(player->new_merge->current_counter, 1);
  const auto reading = player->new_merge;
  driver.tap("bar_var.btn_next_var");
  EXPECT_FALSE(reading->isplaying());
  EXPECT_EQ(frames_of(characters), speaking(3, -1));
  EXPECT_EQ(player->curtP_var, 1);
  EXPECT_TRUE(player->pages_array_var[1].pageSWF->visible());
  EXPECT_FALSE(player->pages_array_var[0].pageSWF->visible());
  EXPECT_FALSE(player->pages_array_var[0].pageSPT->at(0).spotSPT->visible());
  EXPECT_TRUE(bar_button_shown(*player, "btn_previous_var"));
  EXPECT_FALSE(bar_button_shown(*player, "btn_next_var"));
  EXPECT_EQ(player->new_merge->total_parts, 1);
  EXPECT_TRUE(player->new_merge->isplaying());
  EXPECT_EQ(player->speaker_var->current_frame(), 2);
  driver.wait(player->pages_array_var[1].pageMP3->length() + 0.2);
  EXPECT_FALSE(player->new_merge->isplaying());
  EXPECT_EQ(player->speaker_var->current_frame(), 1);

  driver.tap("bar_var.btn_previous_var");
  EXPECT_EQ(player->curtP_var, 0);
  EXPECT_EQ(player->new_merge->total_parts, 4);
  EXPECT_FALSE(bar_button_shown(*player, "btn_previous_var"));

  // Home: the sound stops and the Say menu is back, ready for taps.
  driver.tap("bar_var.btn_home_var");
  EXPECT_FALSE(player->parent());
  EXPECT_FALSE(player->new_merge->isplaying());
  EXPECT_TRUE(driver.stage().input_enabled());
  driver.wait(1);
  driver.tap("conver_menu_var.btn_conver_reader_1_var");
  EXPECT_TRUE(driver.until("say_class.conversational_reads_v1_class", 2));
}

TEST_F(conversation_road, APageWhileACharacterSpeaksLooksAsItsReference) {
  e2e::app_driver driver(settings);
  auto player = open_first_conversation(driver);
  ASSERT_TRUE(player);
  const auto& page = player->pages_array_var[0];
  driver.wait(page.pageMP3->length() + page.pageSPT->at(0).spotMP3->length() / 2);
  ASSERT_EQ(frames_of(characters_of(*player, 0)), speaking(3, 0));
  e2e::expect_like_reference(driver, "conversation_page_1280x800.png", storage / "conversation_page.png");
}

}  // namespace
