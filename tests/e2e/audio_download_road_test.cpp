// The audio player's road to a track that is not on the device yet, driven as a child does: the Audio
// Player tab, a tap on the locked entry of a borrowed book, its preview box, Start, the download and the
// unpacking that bring the book's tracks into "AUDIO", and the player reopening on the requested track,
// which plays: from the "All" list the book's "Listen" track, from the "Read" list its "Read" track.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/statics.h"
#include "runtime/media/mixer.h"
#include "tests/app/tap_middle.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/borrowed_book_school.h"
#include "tests/runtime/media/media_files.h"

namespace {

const std::string listen_track = "(1_01)_Listen_The Red Hen.mp3";
const std::string read_track = "(1_01)_Read_The Red Hen.mp3";

class audio_download_road : public borrowed_book_school {
 protected:
  void SetUp() override {
    borrowed_book_school::SetUp();
    const auto tone = media_test::MediaFiles::bytes_of(files_.tone_mp3("tone.mp3", 2, 44100));
    const std::string track(tone.begin(), tone.end());
    serve_pack({{book_folder + "/reader_data.xml", "<reader><readerSet><words/></readerSet></reader>"},
                {book_folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
                {"AUDIO/" + listen_track, track},
                {"AUDIO/" + read_track, track}});
  }

  media_test::MediaFiles files_;
};

app::menu_0_class& bookshelf() { return *app::main::instance->container_var->menu_0_var; }

// A press and a release at the middle of the object, through the stage's hit testing.
void tap(e2e::app_driver& driver, const rt::DisplayObject& object) {
  app_test::tap_middle(driver.stage(), object);
}

const app::playlist_class_v2::listing& list_named(const app::playlist_class_v2& player, const std::string& name) {
  auto found = std::find_if(player.container_array_var.begin(), player.container_array_var.end(),
                            [&](const auto& list) { return list.name == name; });
  if (found == player.container_array_var.end()) throw std::out_of_range(name);
  return *found;
}

// The locked entry of the book on that list: its card on "All", its slot of row "1A" on a kind list.
const rt::DisplayObject& locked_entry(const app::playlist_class_v2& player, const std::string& list) {
  const auto& entries = list_named(player, list).entries;
  if (list == "All") {
    auto card = std::find_if(entries.begin(), entries.end(),
                             [](const auto& entry) { return entry.book && entry.book->title == "The Red Hen"; });
    EXPECT_NE(card, entries.end());
    EXPECT_FALSE(card->open);
    return *card->clip;
  }
  auto row = std::find_if(entries.begin(), entries.end(),
                          [](const auto& entry) { return entry.level == "1" && entry.first_unit == 1; });
  EXPECT_NE(row, entries.end());
  EXPECT_FALSE(row->slot_open(1));
  return *row->block(1);
}

TEST_F(audio_download_road, ALockedEntryLeadsThroughTheDownloadToThePlayerPlayingTheRequestedTrack) {
  const std::vector<std::pair<std::string, std::string>> cases{{"All", listen_track}, {"Read", read_track}};
  for (const auto& [list, track] : cases) {
    SCOPED_TRACE(list);
    auto storage = stored_account();
    app::program_settings settings;
    settings.server = base();
    settings.storage = storage.string();
    {
      e2e::app_driver driver(settings);
      ASSERT_TRUE(driver.until("container_var.menu_0_class", 10));
      driver.wait(4.5);
      driver.tap("audio_tab_var");
      driver.wait(1);
      ASSERT_TRUE(bookshelf().playlist_var);
      auto first_player = bookshelf().playlist_var;
      if (list != "All") tap(driver, *first_player->filter_var->get_child_by_name(list));
      tap(driver, locked_entry(*first_player, list));

      EXPECT_FALSE(bookshelf().playlist_var);
      auto buttons = std::dynamic_pointer_cast<rt::Clip>(driver.find("p_box_var.panel_var.button_container_var"));
      ASSERT_TRUE(buttons);
      EXPECT_EQ(buttons->current_label(), app::statics::TRANSACTION_INTERFACE_START);
      driver.tap("btn_start_var");
      for (int step = 0; step < 400 && !bookshelf().playlist_var; ++step) driver.wait(0.021);
      ASSERT_TRUE(bookshelf().playlist_var);
      EXPECT_TRUE(std::filesystem::exists(storage / "AUDIO" / track));
      EXPECT_FALSE(driver.find("p_box_var"));

      float loudest = 0;
      driver.loop().service<rt::Mixer>().on_virtual_output([&](std::span<const float> frames) {
        for (float sample : frames) loudest = std::max(loudest, std::abs(sample));
      });
      driver.wait(1);
      auto& player = *bookshelf().playlist_var;
      ASSERT_TRUE(player.resetting_sound_channel_var);
      EXPECT_EQ(player.audio_mp3_var.at(player.current_audio_index_var).path.filename().string(), track);
      EXPECT_GT(player.resetting_sound_channel_var->position(), 0.5);
      EXPECT_GT(loudest, 0.01);
      driver.loop().service<rt::Mixer>().on_virtual_output({});
    }
    std::filesystem::remove_all(storage);
  }
}

}  // namespace
