// The theme-song loader on the book hub: which files it loads and which player it starts, and every song
// that cannot be played ending on the missing-file note with input on and the loader gone.

#include <gtest/gtest.h>

#include "app/menu_package/menu_4_class.h"
#include "app/menu_package/menu_5_class.h"
#include "app/sing_package/phonics_sing_class.h"
#include "app/sing_package/sing_class.h"
#include "tests/app/bookhub/bookhub_fixture.h"

namespace bookhub_test {
namespace {

// A clip of `frames` frames (10 a second) that may define extra classes.
std::string song(int frames, const std::string& extra_classes = "") {
  // The single frame spans the whole length, so song(7) has 7 frames and lasts 0.7 seconds. The
  // extra classes are pasted in just before "song", so a text passed here must end with a comma to
  // keep the JSON valid.
  return R"({"format": 1, "root": "song", "classes": {)" + extra_classes + R"("song": {"frame_rate": 10,
      "frames": [{"span": )" + std::to_string(frames) + R"(, "children": [{"shape": {"kind": "rect",
      "width": 100, "height": 80, "fill": "#ffcc00"}}]}]}}})";
}

// Adds the steps from a written song document to a loader with a settled outcome, and the way back
// to the shelf, so that one test can run several songs in a row.
class theme_song_loader : public bookhub_fixture {
 protected:
  // Opens the hub of a book holding `document` and `files`, taps Sing and waits until the loader has a
  // player or has gone.
  std::shared_ptr<app::menu_4_class> sing(const std::string& document,
                                          const std::vector<std::pair<std::string, std::string>>& files) {
    // Document and files must be in place before the hub opens, because the box parses the book's
    // documents while opening. Passing theme_song = false to open_hub keeps write_book from
    // overwriting this document with its default.
    write_stored(book_folder + "/theme_song_data.xml", document);
    for (const auto& [path, text] : files) write_stored(book_folder + "/" + path, text);
    hub_var = open_hub({.theme_song = false});
    tap(*hub_var->btn_sing_var);
    // The loader is there as soon as the tap returns; only its files take loop time.
    auto loader = std::dynamic_pointer_cast<app::menu_4_class>(hub_var->intereactivity_var);
    EXPECT_TRUE(loader);
    if (!loader) return nullptr;
    // A playable song ends the wait with a player, any other with the loader taken off its parent.
    // Callers must still check which of the two happened.
    EXPECT_TRUE(loop->pump_until([&] { return loader->player_var || !loader->parent(); }));
    return loader;
  }

  // The loader is checked through the caller's pointer, since by now the hub has let go of it.
  void expect_missing_file_note(const std::shared_ptr<app::menu_4_class>& loader) {
    ASSERT_TRUE(loader);
    EXPECT_FALSE(loader->parent());
    EXPECT_FALSE(loader->player_var);
    EXPECT_FALSE(hub_var->intereactivity_var);
    EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
    EXPECT_TRUE(stage->input_enabled());
  }

  // Back to the bookshelf with no book opened, no book folder and no note.
  void next_case() {
    // Closing the box also stops the running tweens and delayed calls, so none of them reaches
    // into the next case.
    container->destroy_p_box_function();
    container->remove_menu_1_function();
    // Without this the next opening would find the record of book 101 and reuse the old song
    // document, whatever the new case wrote.
    container->book_packs_array_var.reset();
    // Files of one case must not serve the next: a leftover song_vid/a, for example, could fill a
    // gap that a later case needs.
    std::filesystem::remove_all(storage.root() / book_folder);
    // Hidden so that a note seen in the next case was raised by that case.
    if (hub->error_var->error_messages_var) hub->error_var->error_messages_var->set_visible(false);
  }

  // The hub opened last; the checks after sing() use it to see whether the loader is still held.
  std::shared_ptr<app::menu_1_class> hub_var;
};

TEST_F(theme_song_loader, SongsThatCannotBePlayedShowTheMissingFileNoteAndTheLoaderGoes) {
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::pair<std::string, std::string>> files;
  };
  // A name in the two-clip form loses .zip and is looked up in song_vid, so "a.zip" needs
  // song_vid/a. That form needs two names: "a.zip" alone, "a.zip,b.zip" without the second file
  // and "a.zip," with an empty second name all fail, though the first clip is fine.
  const Case cases[] = {
      {"a missing file", R"(<themeSong><video toggle="false">none.json</video></themeSong>)", {}},
      {"no video", "<themeSong><bg>bg_theme_song</bg></themeSong>", {}},
      {"an empty document", "<themeSong/>", {}},
      {"a file that is no clip", R"(<themeSong><video toggle="false">a.json</video></themeSong>)",
       {{"song/a.json", "<not a clip>"}}},
      {"a clip without a root", R"(<themeSong><video toggle="false">a.json</video></themeSong>)",
       {{"song/a.json", R"({"format": 1, "classes": {"a": {"frames": [{}]}}})"}}},
      {"a one-file two-clip form", R"(<themeSong><video toggle="true">a.zip</video></themeSong>)",
       {{"song_vid/a", song(5)}}},
      {"a second clip missing", R"(<themeSong><video toggle="true">a.zip,b.zip</video></themeSong>)",
       {{"song_vid/a", song(5)}}},
      {"an empty name", R"(<themeSong><video toggle="true">a.zip,</video></themeSong>)",
       {{"song_vid/a", song(5)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expect_missing_file_note(sing(c.document, c.files));
    next_case();
  }
}

// The menu's Theme Song bar closes input behind its overlay; the note opens it again.
TEST_F(theme_song_loader, ASongThatCannotBePlayedFromTheSongActivitiesMenuLeavesInputOnOverTheMenu) {
  // The document is valid and names a file that does not exist, so the failure comes only when the
  // loader tries to load it.
  write_stored(book_folder + "/theme_song_data.xml", R"(<themeSong><video toggle="false">none.json</video></themeSong>)");
  // With a song-writing document in the book, Sing opens the song activities menu instead of going
  // straight to the loader.
  hub_var = open_hub({.theme_song = false, .song_writing = true});
  tap(*hub_var->btn_sing_var);
  auto menu = std::dynamic_pointer_cast<app::menu_5_class>(hub_var->intereactivity_var);
  ASSERT_TRUE(menu && menu->btn_theme_song_var);
  loop->advance(0.5);
  tap(*menu->btn_theme_song_var);
  // This loader hangs on the menu, not on the hub, so its end must clear the menu's pointer and
  // leave the menu itself on the hub.
  auto loader = std::dynamic_pointer_cast<app::menu_4_class>(menu->intereactivity_var);
  ASSERT_TRUE(loader);
  EXPECT_FALSE(stage->input_enabled());
  ASSERT_TRUE(loop->pump_until([&] { return !loader->parent(); }));
  EXPECT_FALSE(menu->intereactivity_var);
  EXPECT_EQ(menu->parent(), hub_var.get());
  EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
  EXPECT_TRUE(stage->input_enabled());
}

TEST_F(theme_song_loader, NoRecordOfTheHeldBookPlaysNoOtherBooksSong) {
  // The song the default document names exists and would play, so a loader that took the first
  // record without comparing ids would get a player here.
  write_stored(book_folder + "/song/song.json", song(5));
  hub_var = open_hub();
  ASSERT_EQ(registered(), 1u);
  // Renamed only after the hub is open, since opening it registers the held book under its own id.
  container->book_packs_array_var->front()->set(preview_box_v2_class::BKID, std::string("999"));
  tap(*hub_var->btn_sing_var);
  auto loader = std::dynamic_pointer_cast<app::menu_4_class>(hub_var->intereactivity_var);
  ASSERT_TRUE(loader);
  // The lookup fails at once and leaves no document, yet the loader still ends through the usual
  // note.
  EXPECT_FALSE(loader->theme_song_xml_var);
  ASSERT_TRUE(loop->pump_until([&] { return !loader->parent(); }));
  expect_missing_file_note(loader);
}

TEST_F(theme_song_loader, TheFormPicksThePlayerAndTheFiles) {
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::pair<std::string, std::string>> files;
    // Chooses the expected player: phonics_sing_class for two clips in step, sing_class for one.
    bool two_clips;
    std::vector<int> frames;  // of the loaded clips, in file order
  };
  // The lengths 7 and 3 tell the files apart. In the first case both files are loaded although
  // only the first is played. In the last, "l1u1_azip.zip" must become "l1u1_azip": only the
  // ending goes, not the "zip" inside the name.
  const Case cases[] = {
      {"two videos, the first false: only the first plays",
       R"(<themeSong><video toggle="false">a.json</video><video>b.json</video></themeSong>)",
       {{"song/a.json", song(7)}, {"song/b.json", song(3)}}, false, {7, 3}},
      {"a toggle neither true nor false: one clip", R"(<themeSong><video toggle="yes">a.json</video></themeSong>)",
       {{"song/a.json", song(7)}}, false, {7}},
      {"two videos, the first true: the first two play in step",
       R"(<themeSong><video toggle="true">a.json</video><video>b.json</video></themeSong>)",
       {{"song/a.json", song(7)}, {"song/b.json", song(3)}}, true, {7, 3}},
      {"the two-clip form from song_vid, each name without .zip and azip kept",
       R"(<themeSong><video toggle="true">l1u1_azip.zip,l1u1_b.zip</video></themeSong>)",
       {{"song_vid/l1u1_azip", song(7)}, {"song_vid/l1u1_b", song(3)}}, true, {7, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto loader = sing(c.document, c.files);
    ASSERT_TRUE(loader && loader->player_var);
    ASSERT_EQ(loader->clips_var.size(), c.frames.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(loader->clips_var[i]->total_frames(), c.frames[i]);
      // Loaded clips wait on their first frame; they run only once the player starts the song.
      EXPECT_EQ(loader->clips_var[i]->current_frame(), 1);
    }
    if (c.two_clips) {
      auto player = std::dynamic_pointer_cast<app::phonics_sing_class>(loader->player_var);
      ASSERT_TRUE(player);
      EXPECT_EQ(player->clip_1_var, loader->clips_var[0]);
      EXPECT_EQ(player->clip_2_var, loader->clips_var[1]);
    } else {
      auto player = std::dynamic_pointer_cast<app::sing_class>(loader->player_var);
      ASSERT_TRUE(player);
      EXPECT_EQ(player->song_clip_var, loader->clips_var[0]);
    }
    next_case();
    // The test still holds the loader, so these checks show that removing the hub makes it release
    // player and clips, without waiting for its destructor.
    EXPECT_FALSE(loader->player_var);
    EXPECT_TRUE(loader->clips_var.empty());
  }
}

// The background: a class of the song's own file while the loader lives, else the grain picture over the
// screen, also for a name that is no plain class name.
TEST_F(theme_song_loader, TheBackgroundIsAClassOfTheLoadedFileOrTheGrainPicture) {
  // The picture is 1280 by 100, far flatter than the screen, so its scaled height cannot be
  // mistaken for that of a picture filling the screen. The closing comma is needed by song().
  const std::string own_class = R"("phonics_assets.bg_pond": {"frames": [{"children": [{"shape": {"kind": "rect",
      "width": 1280, "height": 100, "fill": "#4fc3f7"}}]}]},)";
  const double width = app::main::stage_fullScreenWidth, height = app::main::stage_fullScreenHeight;
  // Only "bg_pond" finds the class, because the loader puts "phonics_assets." before the name. The
  // already prefixed name therefore misses it, like the undefined one and the one with a path in
  // it, and all three get the grain picture.
  for (const std::string bg : {"bg_pond", "../x", "bg_none", "phonics_assets.bg_pond"}) {
    SCOPED_TRACE(bg);
    auto loader = sing("<themeSong><video toggle=\"false\">a.json</video><bg>" + bg + "</bg></themeSong>",
                       {{"song/a.json", song(40, own_class)}});
    ASSERT_TRUE(loader && loader->player_var);
    // The file's classes join the shared library for every name, including those that do not lead
    // to them.
    EXPECT_TRUE(rt::AssetLibrary::current().has_class("phonics_assets.bg_pond"));
    auto player = std::dynamic_pointer_cast<app::sing_class>(loader->player_var);
    ASSERT_TRUE(player && player->bg_var);
    EXPECT_NEAR(player->bg_var->width(), width, 0.5);
    // The file's own background is scaled to the screen's width and keeps its proportions, which
    // gives width / 1280 * 100; the grain picture covers the full height.
    EXPECT_NEAR(player->bg_var->height(), bg == "bg_pond" ? width / 1280 * 100 : height, 0.5);
    // Just above the screen until it slides in.
    EXPECT_NEAR(player->bg_var->bounds_in(nullptr).bottom(), 0, 0.5);
    next_case();
    // The loader is still held here, so the class must leave the library when the loader is taken
    // down, not when it is destroyed.
    EXPECT_FALSE(rt::AssetLibrary::current().has_class("phonics_assets.bg_pond"));
  }
}

// A song file that defines a class of the library does not replace it: its song plays over the library's own.
TEST_F(theme_song_loader, ASongFileCannotReplaceALibraryClass) {
  // The impostor has a single frame and the library's class more than one, which the assertion
  // below makes sure of, so the frame count tells which of them was used.
  const std::string impostor = R"("phonics_assets.bg_theme_song": {"frames": [{}]},)";
  const int library_frames = rt::AssetLibrary::current().make_clip("phonics_assets.bg_theme_song").clip->total_frames();
  ASSERT_GT(library_frames, 1);
  auto loader = sing(R"(<themeSong><video toggle="false">a.json</video><bg>bg_theme_song</bg></themeSong>)",
                     {{"song/a.json", song(5, impostor)}});
  ASSERT_TRUE(loader && loader->player_var);
  auto background = std::dynamic_pointer_cast<rt::Clip>(std::dynamic_pointer_cast<app::sing_class>(loader->player_var)->bg_var);
  ASSERT_TRUE(background);
  EXPECT_EQ(background->total_frames(), library_frames);
  next_case();
  // Taking the loader down removes the classes its file added, and the library's class of the same
  // name must not go with them.
  EXPECT_TRUE(rt::AssetLibrary::current().has_class("phonics_assets.bg_theme_song"));
}

}  // namespace
}  // namespace bookhub_test

namespace bookhub_test {
namespace {

using theme_song_player = theme_song_loader;

TEST_F(theme_song_player, AOneFrameSongEndsAtTheFirstFrameCheckAfterItStarts) {
  auto loader = sing(R"(<themeSong><video toggle="false">a.json</video></themeSong>)", {{"song/a.json", song(1)}});
  ASSERT_TRUE(loader && loader->player_var);
  // The song starts 3 seconds after the player appears, and input stays on until then.
  loop->advance(2.99);
  EXPECT_TRUE(stage->input_enabled());
  loop->advance(0.05);  // the song started and its first frame ended it
  EXPECT_FALSE(stage->input_enabled());
  // The end of the song closes input and begins the slide out; the player lives until that is
  // over, and then input opens again.
  EXPECT_TRUE(loader->player_var);
  loop->advance(1.05);
  EXPECT_FALSE(loader->parent());
  EXPECT_TRUE(stage->input_enabled());
}

// Completing the slide must not start the fades, whose end would start the song and open input while the
// player slides out.
TEST_F(theme_song_player, BackDuringTheSlideInLeavesWithoutStartingTheSongAndKeepsInputOff) {
  // Forty frames are 4 seconds, so the song cannot end by itself within this test.
  auto loader = sing(R"(<themeSong><video toggle="true">a.zip,b.zip</video></themeSong>)",
                     {{"song_vid/a", song(40)}, {"song_vid/b", song(40)}});
  ASSERT_TRUE(loader && loader->player_var);
  auto player = std::dynamic_pointer_cast<app::phonics_sing_class>(loader->player_var);
  // One second in, the player is still arriving, but its back button already takes taps.
  loop->advance(1);
  ASSERT_TRUE(stage->input_enabled());
  tap(*player->btn_back_var);
  // The two-clip player slides out in 1.2 s, past the end of a fade the slide's end would have started.
  for (int step = 0; step < 11; ++step) {
    // The eleven checks run from 0 to 1.0 seconds after the tap, all within the slide out.
    EXPECT_FALSE(stage->input_enabled()) << step;
    EXPECT_FALSE(player->clip_1_var->playing()) << step;
    loop->advance(0.1);
  }
  // Brings the time since the tap to 1.25 seconds, just past the slide's 1.2.
  loop->advance(0.15);
  EXPECT_FALSE(loader->parent());
  EXPECT_TRUE(stage->input_enabled());
}

TEST_F(theme_song_player, ABackgroundShorterThanTheSongEndsOnItsOwnLastFrame) {
  // Three frames at 10 a second last 0.3 seconds, against 2 seconds of song.
  const std::string short_background = R"("phonics_assets.bg_short": {"frame_rate": 10, "frames": [
      {"children": [{"shape": {"kind": "rect", "width": 1280, "height": 800, "fill": "#4fc3f7"}}]}, {}, {}]},)";
  auto loader = sing(R"(<themeSong><video toggle="false">a.json</video><bg>bg_short</bg></themeSong>)",
                     {{"song/a.json", song(20, short_background)}});
  ASSERT_TRUE(loader && loader->player_var);
  auto player = std::dynamic_pointer_cast<app::sing_class>(loader->player_var);
  auto background = std::dynamic_pointer_cast<rt::Clip>(player->bg_var);
  ASSERT_TRUE(background);
  EXPECT_EQ(background->total_frames(), 3);
  // The background is held still like the song and starts together with it at 3 seconds.
  EXPECT_FALSE(background->playing());
  loop->advance(3.05);
  EXPECT_TRUE(background->playing());
  // Now at 5.05 seconds: the song ran from 3 to 5. The background reached its end long before and
  // stayed on frame 3 rather than looping.
  loop->advance(2);  // the song's twenty frames
  EXPECT_FALSE(stage->input_enabled());
  EXPECT_FALSE(background->playing());
  EXPECT_EQ(background->current_frame(), 3);
  EXPECT_EQ(player->song_clip_var->current_frame(), 20);
}

// Clip 1 sets the length of the song even while it is hidden. Clip 2 is tried both shorter and
// longer than clip 1's twenty frames, so neither its early end nor its remaining frames may change
// when the song ends.
TEST_F(theme_song_player, TheSwitchBeforeTheStartShowsClip2AndOnlyClip1sEndEndsTheSong) {
  for (int clip_2_frames : {5, 40}) {
    SCOPED_TRACE(clip_2_frames);
    auto loader = sing(R"(<themeSong><video toggle="true">a.zip,b.zip</video></themeSong>)",
                       {{"song_vid/a", song(20)}, {"song_vid/b", song(clip_2_frames)}});
    ASSERT_TRUE(loader && loader->player_var);
    auto player = std::dynamic_pointer_cast<app::phonics_sing_class>(loader->player_var);
    ASSERT_TRUE(player && player->btn_switch_var);
    // Half a second before the start, so the switch acts on two clips that stand still.
    loop->advance(2.5);
    tap(*player->btn_switch_var);
    EXPECT_EQ(player->btn_switch_var->current_frame(), 2);
    EXPECT_FALSE(player->clip_1_var->visible());
    EXPECT_TRUE(player->clip_2_var->visible());
    EXPECT_DOUBLE_EQ(player->clip_2_var->alpha(), 1);
    // Switching only changes which clip is seen; clip 2 must not begin to run ahead of the song.
    EXPECT_EQ(player->clip_2_var->current_frame(), 1);
    EXPECT_FALSE(player->clip_2_var->playing());
    // At 3.05 seconds both clips run, the hidden one too, and clip 2 is at most on its second
    // frame, so they started together.
    loop->advance(0.55);
    EXPECT_TRUE(player->clip_1_var->playing());
    EXPECT_TRUE(player->clip_2_var->playing());
    EXPECT_LE(player->clip_2_var->current_frame(), 2);
    // At 4.75 seconds clip 1 has run about 17 of its 20 frames. A clip 2 of five frames was
    // through at about 3.5 seconds, and the song still goes on.
    loop->advance(1.7);
    EXPECT_TRUE(stage->input_enabled());
    // At 5.05 seconds clip 1 is through. A clip 2 of forty frames is only about halfway and is
    // stopped with it.
    loop->advance(0.3);  // clip 1's twenty frames
    EXPECT_FALSE(stage->input_enabled());
    EXPECT_FALSE(player->clip_1_var->playing());
    EXPECT_FALSE(player->clip_2_var->playing());
    // Long enough for the two-clip player's slide out of 1.2 seconds, after which the loader goes
    // and input is on again.
    loop->advance(1.25);
    EXPECT_FALSE(loader->parent());
    EXPECT_TRUE(stage->input_enabled());
    next_case();
  }
}

}  // namespace
}  // namespace bookhub_test
