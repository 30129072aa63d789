// The theme songs of the demo school as a child meets them: Sing on a book with a song-writing document opens
// the song activities menu, on any other the theme song at once; the two-clip song of The Red Hen with its
// switch and soundtrack, a one-clip song left by Back while it fades in, a document of two one-clip files,
// and the creative bar on either system.

#include <gtest/gtest.h>

#include <cmath>

#include "app/main.h"
#include "app/menu_package/menu_1_class.h"
#include "app/menu_package/menu_4_class.h"
#include "app/menu_package/menu_5_class.h"
#include "app/sing_package/phonics_sing_class.h"
#include "app/sing_package/sing_class.h"
#include "app/sing_package/song_writing_class_v3.h"
#include "app/sing_package/song_writing_class_v4.h"
#include "runtime/display/text_field.h"
#include "runtime/media/mixer.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/e2e/reference_picture.h"

namespace {

class theme_song_road : public demo_school_fixture {
 protected:
  void SetUp() override { serve({"0_1", "1_1", "1_5"}); }

  // Signs in, opens the book's hub and taps Sing; the mixer's virtual device is heard from then on.
  void sing(e2e::app_driver& driver, const std::string& book) {
    sign_in_to_bookshelf(driver);
    if (HasFatalFailure()) return;
    open_book_hub(driver, book);
    if (HasFatalFailure()) return;
    driver.loop().service<rt::Mixer>().on_virtual_output([this](std::span<const float> frames) {
      for (float sample : frames) loudest = std::max(loudest, std::abs(sample));
    });
    driver.tap("menu_1_var.btn_sing_var");
  }

  // Whether the sound device played anything audible over the next `seconds`.
  bool heard_over(e2e::app_driver& driver, double seconds) {
    loudest = 0;
    driver.wait(seconds);
    return loudest > 0.05f;
  }

  template <class T>
  static std::shared_ptr<T> found(e2e::app_driver& driver, const std::string& path) {
    return std::dynamic_pointer_cast<T>(driver.find(path));
  }

  // Sing on a book without a song-writing document: the theme song at once, in the hub's activity slot.
  struct hub_song {
    std::shared_ptr<app::menu_1_class> hub;
    std::shared_ptr<app::menu_4_class> loader;
    std::shared_ptr<app::sing_class> player;
  };
  hub_song sing_on_hub(e2e::app_driver& driver, const std::string& book) {
    sing(driver, book);
    if (HasFatalFailure() || !driver.until("sing_class", 5)) return {};
    auto hub = found<app::menu_1_class>(driver, "menu_1_var");
    if (!hub) return {};
    return {hub, std::dynamic_pointer_cast<app::menu_4_class>(hub->intereactivity_var),
            found<app::sing_class>(driver, "sing_class")};
  }

  static std::string text_of(const rt::Clip& bar) {
    auto field = bar.get_child_as<rt::TextField>("item_name_field");
    return field ? field->text() : "";
  }

  float loudest = 0;
};

TEST_F(theme_song_road, TheRedHensTwoClipSongSlidesInFadesInPlaysWithItsSwitchAndReturnsToTheMenu) {
  e2e::app_driver driver(settings);
  sing(driver, "book_0_5");
  ASSERT_TRUE(driver.until("menu_5_class.btn_creative_song_var", 5));
  auto menu = found<app::menu_5_class>(driver, "menu_5_class");
  ASSERT_TRUE(menu && menu->btn_theme_song_var && menu->icon_var);
  EXPECT_EQ(text_of(*menu->btn_theme_song_var), "Theme Song");
  EXPECT_EQ(text_of(*menu->btn_creative_song_var), "Creative Song Activity");
  EXPECT_EQ(menu->btn_theme_song_var->current_frame(), menu->icon_var->current_frame());
  EXPECT_EQ(menu->btn_creative_song_var->current_frame(), menu->btn_creative_song_var->total_frames());
  driver.wait(0.5);

  driver.tap("btn_theme_song_var");
  ASSERT_TRUE(driver.until("phonics_sing_class", 5));
  auto loader = std::dynamic_pointer_cast<app::menu_4_class>(menu->intereactivity_var);
  auto player = found<app::phonics_sing_class>(driver, "phonics_sing_class");
  ASSERT_TRUE(loader && player && player->bg_var && player->btn_switch_var);
  // The two files of "song_vid/", "l1u1_a.zip,l1u1_b.zip" without ".zip": ten and eight seconds.
  ASSERT_EQ(loader->clips_var.size(), 2u);
  EXPECT_EQ(player->clip_1_var->total_frames(), 241);
  EXPECT_EQ(player->clip_2_var->total_frames(), 181);
  const double height = app::main::stage_fullScreenHeight;
  EXPECT_LT(player->bg_var->bounds_in(nullptr).bottom(), height / 8);  // on its way in from above the screen
  EXPECT_FALSE(driver.stage().input_enabled());  // the menu's overlay, until the slide ends

  EXPECT_FALSE(heard_over(driver, 1.9));
  EXPECT_FALSE(driver.stage().input_enabled());
  driver.wait(0.15);
  EXPECT_TRUE(driver.stage().input_enabled());
  const auto bg = player->bg_var->bounds_in(nullptr);
  EXPECT_NEAR(bg.y, height / 2 - bg.height / 2, 0.5);
  EXPECT_LT(player->clip_1_var->alpha(), 0.2);
  EXPECT_FALSE(player->clip_2_var->visible());
  EXPECT_FALSE(player->clip_1_var->playing());

  EXPECT_FALSE(heard_over(driver, 0.9));  // the fades
  driver.wait(0.1);
  EXPECT_DOUBLE_EQ(player->clip_1_var->alpha(), 1);
  EXPECT_DOUBLE_EQ(player->btn_switch_var->alpha(), 1);
  EXPECT_TRUE(player->clip_1_var->playing());
  EXPECT_TRUE(player->clip_2_var->playing());
  EXPECT_TRUE(heard_over(driver, 0.5));  // clip 1's soundtrack

  driver.tap("phonics_sing_class.btn_switch_var");
  EXPECT_EQ(player->btn_switch_var->current_frame(), 2);
  EXPECT_TRUE(player->clip_2_var->visible());
  EXPECT_FALSE(player->clip_1_var->visible());
  EXPECT_TRUE(heard_over(driver, 1));  // the hidden clip's soundtrack goes on
  EXPECT_EQ(player->clip_1_var->current_frame(), player->clip_2_var->current_frame());
  e2e::expect_like_reference(driver, "theme_song_two_clips_1280x800.png", storage / "theme_song_two_clips.png");
  driver.tap("phonics_sing_class.btn_switch_var");
  EXPECT_TRUE(player->clip_1_var->visible());

  // Clip 2 ended two seconds before clip 1, which alone ends the song at its last frame.
  driver.wait(8.7);
  EXPECT_EQ(player->clip_1_var->current_frame(), player->clip_1_var->total_frames());
  EXPECT_FALSE(player->clip_1_var->playing());
  EXPECT_FALSE(driver.stage().input_enabled());
  driver.wait(0.9);
  EXPECT_EQ(player->parent(), loader.get());
  EXPECT_FALSE(driver.stage().input_enabled());
  driver.wait(0.3);
  EXPECT_FALSE(player->parent());
  EXPECT_FALSE(menu->intereactivity_var);
  EXPECT_TRUE(menu->parent());
  EXPECT_TRUE(driver.stage().input_enabled());
  EXPECT_FALSE(heard_over(driver, 1));
}

TEST_F(theme_song_road, BackDuringTheFadeOfABookWithoutSongWritingStopsTheSongAndReturnsToTheHub) {
  e2e::app_driver driver(settings);
  auto [hub, loader, player] = sing_on_hub(driver, "book_0_0");
  ASSERT_TRUE(hub && loader && player);
  EXPECT_FALSE(driver.find("menu_5_class"));
  driver.wait(2.5);
  EXPECT_TRUE(driver.stage().input_enabled());
  EXPECT_GT(player->song_clip_var->alpha(), 0.2);
  EXPECT_LT(player->song_clip_var->alpha(), 0.8);

  driver.tap("sing_class.btn_back_var");
  // The fade completed at once, the song started and stopped at its last frame in the same step.
  EXPECT_DOUBLE_EQ(player->song_clip_var->alpha(), 1);
  EXPECT_EQ(player->song_clip_var->current_frame(), player->song_clip_var->total_frames());
  EXPECT_FALSE(player->song_clip_var->playing());
  EXPECT_FALSE(driver.stage().input_enabled());
  EXPECT_FALSE(heard_over(driver, 0.9));
  EXPECT_FALSE(driver.stage().input_enabled());
  EXPECT_EQ(hub->intereactivity_var->parent(), hub.get());
  driver.wait(0.2);
  EXPECT_FALSE(hub->intereactivity_var);
  EXPECT_FALSE(player->parent());
  EXPECT_TRUE(driver.stage().input_enabled());
}

TEST_F(theme_song_road, TwoOneClipFilesLoadBothAndPlayOnlyTheFirstWithItsSoundtrack) {
  e2e::app_driver driver(settings);
  auto [hub, loader, player] = sing_on_hub(driver, "book_0_9");
  ASSERT_TRUE(hub && loader && player);
  ASSERT_EQ(loader->clips_var.size(), 2u);
  EXPECT_EQ(player->song_clip_var, loader->clips_var[0]);
  EXPECT_EQ(player->song_clip_var->total_frames(), 241);
  EXPECT_EQ(loader->clips_var[1]->total_frames(), 121);
  EXPECT_FALSE(loader->clips_var[1]->parent());
  EXPECT_FALSE(heard_over(driver, 2.9));
  EXPECT_TRUE(heard_over(driver, 0.5));
  EXPECT_TRUE(player->song_clip_var->playing());
}

TEST_F(theme_song_road, TheCreativeBarOpensTheSongWritingScreenOfTheSystem) {
  for (const std::string os : {"", "iPhone OS 17.2"}) {
    SCOPED_TRACE(os);
    auto chosen = settings;
    if (!os.empty()) chosen.os = os;
    chosen.storage = SchoolServerFixture::make_temporary_folder().string();
    e2e::app_driver driver(chosen);
    sing(driver, "book_0_5");
    ASSERT_TRUE(driver.until("btn_creative_song_var", 5));
    driver.wait(0.5);
    driver.tap("btn_creative_song_var");
    ASSERT_TRUE(driver.until("song_writing_class", 10));
    auto screen = driver.find("song_writing_class");
    EXPECT_EQ(bool(std::dynamic_pointer_cast<app::song_writing_class_v4>(screen)), !os.empty());
    EXPECT_EQ(bool(std::dynamic_pointer_cast<app::song_writing_class_v3>(screen)), os.empty());
    std::filesystem::remove_all(chosen.storage);
  }
}

}  // namespace
