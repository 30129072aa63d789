#pragma once
// A pupil on the bookshelf, offline, with a borrowed-books document this fixture writes and a storage folder
// "AUDIO" of one-second tracks; the audio player opened by a tap on its tab, driven by taps on the manual
// clock. The virtual sound output is heard, so a test can tell whether anything plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "runtime/display/text_field.h"
#include "runtime/media/mixer.h"
#include "tests/app/hub/hub_fixture.h"
#include "tests/app/text_of.h"
#include "tests/runtime/media/media_files.h"

namespace audio_player_test {

using app::playlist_class_v2;
using app_test::text_of;

// Two categories. Level 1, level 2 and a Starter book can be borrowed; "Night Owls" (level 2) and "Cloud
// Castle" (level 3) cannot; "The Red Hen" stands in both categories. The account holds its borrowable
// books with tracks on the device (downloaded); "Night Owls" and "Cloud Castle" have tracks on the tablet
// that other accounts' packs brought.
inline const std::string borrowed_books = R"(<bookClub>
  <tab aid="0" id="31" level="lowerP" name="Stories">
    <book aid="0" id="101" version="1" canBorrow="1" mid="3" level="1" unit="1" downloaded="true">The Red Hen</book>
    <book aid="1" id="102" version="1" canBorrow="1" mid="4" level="1" unit="3">Up &amp; Away</book>
    <book aid="2" id="103" version="1" canBorrow="1" mid="5" level="1" unit="6" downloaded="true">Who's Hungry?</book>
    <book aid="3" id="104" version="1" canBorrow="1" mid="6" level="2" unit="2" downloaded="true">Ready Steady</book>
  </tab>
  <tab aid="1" id="32" level="upperP" name="Our Town">
    <book aid="0" id="201" version="1" canBorrow="1" mid="1" level="0" unit="2" downloaded="true">Little Star</book>
    <book aid="1" id="202" version="1" canBorrow="0" mid="2" level="2" unit="1">Night Owls</book>
    <book aid="2" id="101" version="1" canBorrow="1" mid="3" level="1" unit="1" downloaded="true">The Red Hen</book>
    <book aid="3" id="203" version="1" canBorrow="0" mid="7" level="3" unit="1">Cloud Castle</book>
  </tab>
</bookClub>
)";

// In the order of the track list; what the folder holds besides them is left out.
inline const std::vector<std::string> track_names{
    "(0_02)_Listen_Little Star.mp3", "(0_02)_Music_Little Star.mp3", "(1_01)_Listen_The Red Hen.mp3",
    "(1_01)_Read_The Red Hen.mp3",   "(1_01)_Song_The Red Hen.mp3",  "(1_06)_Read_Whos Hungry.mp3",
    "(2_01)_Read_Night Owls.mp3",    "(2_02)_Song_Ready Steady.mp3", "(3_01)_Read_Cloud Castle.mp3"};
inline const std::vector<std::string> left_out_names{"(1_3)_Read_Up & Away.mp3", "notes.txt",
                                                     "(1_01)_Read The Red Hen.mp3"};
// A folder named like a track.
inline const std::string folder_named_like_a_track = "(1_01)_Music_The Red Hen.mp3";
constexpr double track_seconds = 1;

class audio_player_fixture : public app_test::hub_fixture {
 protected:
  void SetUp() override {
    hub_fixture::SetUp();
    store_account();
    write_stored("xml/user_borrowed.xml", borrowed_books);
    // Offline: the bookshelf is built from the stored documents.
    server.reset();
    start(android, 1024, 768);
    ASSERT_TRUE(loop->pump_until([this] { return hub->container_var != nullptr; }));
    for (int step = 0; step < 40 && hub->splash_screen_var; ++step) {
      settle();
      loop->advance(0.5);
    }
    ASSERT_FALSE(hub->splash_screen_var);
    ASSERT_TRUE(bookshelf().audio_tab_var);
    loop->service<rt::Mixer>().on_virtual_output([this](std::span<const float> frames) {
      for (float sample : frames) loudest_ = std::max(loudest_, std::abs(sample));
    });
  }

  // Leaves a file already there as it is.
  void write_tracks() {
    static media_test::MediaFiles files;
    static const auto tone = files.tone_mp3("tone.mp3", track_seconds, 44100);
    const auto folder = storage.root() / "AUDIO";
    std::filesystem::create_directories(folder / folder_named_like_a_track);
    const auto keep = std::filesystem::copy_options::skip_existing;
    for (const auto& name : track_names) std::filesystem::copy_file(tone, folder / name, keep);
    for (const auto& name : left_out_names) std::filesystem::copy_file(tone, folder / name, keep);
  }

  // The player of a tap on the bookshelf's audio tab, over the tracks written before, once the loading
  // overlay has faded.
  playlist_class_v2& open_player() {
    write_tracks();
    tap(*bookshelf().audio_tab_var);
    EXPECT_TRUE(bookshelf().playlist_var);
    loop->advance(1);
    return *bookshelf().playlist_var;
  }

  app::menu_0_class& bookshelf() { return *hub->container_var->menu_0_var; }
  playlist_class_v2& player() { return *bookshelf().playlist_var; }
  app::seek_bar_control& seek_bar() { return *player().seek_bar_var; }

  // Closes the player as a tap on a category tab does.
  void close_player() { tap(*bookshelf().pack_array_var.at(0).button); }

  void tap_tab(const std::string& list) { tap(*player().filter_var->get_child_by_name(list)); }
  void tap_button(const std::string& name) { tap(*seek_bar().button(name)); }

  playlist_class_v2::listing& list(const std::string& name) {
    for (auto& shown : player().container_array_var) {
      if (shown.name == name) return shown;
    }
    throw std::out_of_range(name);
  }

  // The card of that title on the "All" list (the first, for a book on two shelves).
  const app::playlist_entry& card(const std::string& title) {
    for (const auto& entry : list("All").entries) {
      if (entry.book->title == title) return entry;
    }
    throw std::out_of_range(title);
  }

  // The row of a kind list labelled `label`.
  const app::playlist_entry& row(const std::string& kind, const std::string& label) {
    for (const auto& entry : list(kind).entries) {
      if (text_of(*entry.clip, "label_var") == label) return entry;
    }
    throw std::out_of_range(label);
  }

  static int frame_of(const std::shared_ptr<rt::Clip>& clip) { return clip ? clip->current_frame() : 0; }

  // The file name of the track now current.
  std::string current_track() {
    return player().audio_mp3_var.at(player().current_audio_index_var).path.filename().string();
  }

  bool playing() { return player().resetting_sound_channel_var != nullptr; }

  // Whether anything is heard over the next `seconds`.
  bool heard_over(double seconds) {
    loudest_ = 0;
    loop->advance(seconds);
    return loudest_ > 0.01;
  }

  double pointer_x() { return seek_bar().pointer()->x(); }
  double bar_x() { return seek_bar().clip()->get_child_by_name("bar_var")->x(); }

  // A press and a release `travel` pixels lower, as a finger does.
  void press_and_release(rt::Point at, double travel) {
    stage->pointer_down(at.x, at.y);
    stage->pointer_move(at.x, at.y + travel);
    stage->pointer_up(at.x, at.y + travel);
  }

  static rt::Point centre(const rt::DisplayObject& object) { return object.bounds_in(nullptr).centre(); }

 private:
  float loudest_ = 0;
};

}  // namespace audio_player_test
