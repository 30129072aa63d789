// The book hub: its layout, the Play shield and its re-check, the activity slot, and the teardown that drops
// a pending Read.

#include <gtest/gtest.h>

#include "app/menu_package/menu_4_class.h"
#include "app/menu_package/menu_5_class.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "app/reader_package/reader_prischool_class.h"
#include "app/say_package/say_class.h"
#include "app/sing_package/sing_class.h"
#include "tests/app/bookhub/bookhub_fixture.h"

namespace bookhub_test {
namespace {

using book_hub = bookhub_fixture;

// Opens the book hub for one test book and follows its buttons into the activities and back out.
// The hub keeps the running activity in a single slot, which slot_of reads as the expected type,
// giving null when the slot is empty or holds another activity. A tap fills the slot, and the
// activity empties it when it leaves, often only after a slide, so the tests advance the loop to
// just before and just after each change. The container above the hub owns the hub and the preview
// box, and the teardown tests act through it.
template <class T>
std::shared_ptr<T> slot_of(const app::menu_1_class& hub) {
  return std::dynamic_pointer_cast<T>(hub.intereactivity_var);
}

// Positions are compared in stage coordinates, with half a pixel allowed for rounding. The icon is
// the reference: the upper buttons share its top edge and the lower ones its bottom edge.
TEST_F(book_hub, TheIconStandsInTheMiddleWithReadAndSingLeftOfItAndPlayAndSayMirroredOnTheRight) {
  auto shown = open_hub();
  ASSERT_TRUE(shown);
  // The pointers are dereferenced from here on, so an absent child ends the test at this point.
  ASSERT_TRUE(shown->icon_var && shown->btn_read_var && shown->btn_sing_var && shown->btn_play_var &&
              shown->btn_say_var && shown->btn_back_var);
  EXPECT_EQ(shown->icon_var->current_frame(), 6);
  const double width = app::main::stage_fullScreenWidth, height = app::main::stage_fullScreenHeight;
  auto icon = shown->icon_var->bounds_in(nullptr);
  EXPECT_NEAR(icon.width, width / 3, 0.5);
  EXPECT_NEAR(icon.x + icon.width / 2, width / 2, 0.5);
  EXPECT_NEAR(icon.y + icon.height / 2, height / 2, 0.5);
  auto read = shown->btn_read_var->bounds_in(nullptr), sing = shown->btn_sing_var->bounds_in(nullptr);
  auto play = shown->btn_play_var->bounds_in(nullptr), say = shown->btn_say_var->bounds_in(nullptr);
  EXPECT_LE(read.x + read.width, icon.x - 2 * statics::app_gap + 0.5);
  EXPECT_NEAR(read.y, icon.y, 0.5);
  EXPECT_NEAR(play.y, icon.y, 0.5);
  EXPECT_NEAR(sing.y + sing.height, icon.y + icon.height, 0.5);
  EXPECT_NEAR(say.y + say.height, icon.y + icon.height, 0.5);
  // Mirroring means equal margins: Play's distance from the right edge equals Read's from the
  // left, and likewise for Say and Sing.
  EXPECT_NEAR(width - (play.x + play.width), read.x, 0.5);
  EXPECT_NEAR(width - (say.x + say.width), sing.x, 0.5);
  auto back = shown->btn_back_var->bounds_in(nullptr);
  EXPECT_NEAR(back.height, height / 10, 0.5);
  EXPECT_NEAR(back.x, 3 * statics::app_gap, 0.5);
  ASSERT_TRUE(shown->btn_play_shield_var);
  // The root answers in this test, so the shield exists but stays hidden.
  EXPECT_FALSE(shown->btn_play_shield_var->visible());
  EXPECT_TRUE(stage->input_enabled());
}

TEST_F(book_hub, TheShieldCoversPlayWhileTheRootIsSilentAndGoesAfterARecheckThatFindsItAnswering) {
  // Set before the box is opened, so the hub's first check already meets a root that does not
  // reply.
  server->switches().set_root_mode(school::ServerSwitches::RootMode::silent);
  write_book({});
  set_downloaded(true);
  open_box();
  auto shown = container->menu_1_var;
  ASSERT_TRUE(shown && shown->btn_play_shield_var);
  // The check holds Play alone: its shield shows the check under way while the hub takes taps.
  EXPECT_TRUE(stage->input_enabled());
  EXPECT_TRUE(shown->btn_play_shield_var->visible());
  EXPECT_EQ(shown->btn_play_shield_var->current_frame(), 2);
  // The check ends by timing out, which needs both kinds of time: the pump gives the network a
  // short real wait, and advance moves the loop's clock on by a second. The loop leaves once the
  // shield is back on frame 1, or after 21 rounds at most.
  for (int second = 0; second < 21 && shown->btn_play_shield_var->current_frame() != 1; ++second) {
    loop->pump_until([] { return false; }, 0.05);
    loop->advance(1);
  }
  settle_and_fade();
  auto shield = shown->btn_play_shield_var;
  ASSERT_TRUE(shield->visible());
  EXPECT_EQ(shield->current_frame(), 1);
  EXPECT_TRUE(stage->input_enabled());
  EXPECT_EQ(shield->bounds_in(nullptr).x, shown->btn_play_var->bounds_in(nullptr).x);
  // The shield takes the tap meant for Play.
  tap(*shown->btn_play_var);
  // The tap is aimed at Play, but the shield above it takes it. No activity opens, and the shield
  // starts a new check, shown by frame 2.
  EXPECT_FALSE(shown->intereactivity_var);
  EXPECT_EQ(shield->current_frame(), 2);

  // The root begins to answer while the check started by the tap is still under way, so no further
  // tap is needed to clear the shield.
  server->switches().set_root_mode(school::ServerSwitches::RootMode::answer);
  settle_and_fade();
  EXPECT_FALSE(shield->visible());
  // The hidden shield is also back on its resting frame, so it would not show a check under way if
  // it appeared again.
  EXPECT_EQ(shield->current_frame(), 1);
  tap(*shown->btn_play_var);
  EXPECT_TRUE(slot_of<app::primary_play_v1>(*shown));
}

TEST_F(book_hub, ReadOpensTheReaderOnTheBooksClipOneSecondAfterTheTapAndItsHomeButtonRemovesIt) {
  auto shown = open_hub();
  tap(*shown->btn_read_var);
  // Input closes with the tap, so nothing else can be pressed during the second before the reader
  // appears.
  EXPECT_FALSE(stage->input_enabled());
  // The two steps close in on the delay of one second: no reader at 0.9, a reader at 1.1.
  loop->advance(0.9);
  EXPECT_FALSE(shown->intereactivity_var);
  loop->advance(0.2);
  auto reader = slot_of<app::reader_prischool_class>(*shown);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->parent(), shown.get());
  ASSERT_TRUE(reader->reader_clip_var);
  // The reader works on the container's own first pack, the same object and not a copy.
  EXPECT_EQ(reader->book_pack_var, container->book_packs_array_var->front());
  // Input opens once the reader's files have loaded; home takes taps once the book has slid in.
  ASSERT_TRUE(loop->pump_until([&] { return !reader->page_vo_array_var.empty(); }, 10));
  loop->advance(4);
  EXPECT_TRUE(stage->input_enabled());
  tap(*reader->silver_bar_var->get_child_by_name("btn_home_var"));
  EXPECT_FALSE(shown->intereactivity_var);
  // The test still holds the reader through its own pointer, so it can ask whether the reader has
  // left the hub's display tree as well as the slot.
  EXPECT_FALSE(reader->parent());
}

// The delayed Read must be dropped along with the hub. The local pointer keeps the hub object
// alive here, so a leftover callback would still find it and could add a reader to it.
TEST_F(book_hub, AHubTornDownDuringReadsDelayCreatesNoReader) {
  auto shown = open_hub();
  tap(*shown->btn_read_var);
  loop->advance(0.5);
  container->remove_menu_1_function();
  // Goes well past the moment at which the reader would have been created.
  loop->advance(1);
  EXPECT_FALSE(shown->intereactivity_var);
  EXPECT_EQ(shown->num_children(), 0u);
}

TEST_F(book_hub, SingOpensTheSongActivitiesMenuOnlyForABookWithASongWritingDocument) {
  for (bool song_writing : {false, true}) {
    SCOPED_TRACE(song_writing);
    // Both the held packs and the book's folder go before each round, so documents stored for one
    // round cannot decide the next.
    container->book_packs_array_var.reset();
    std::filesystem::remove_all(storage.root() / book_folder);
    auto shown = open_hub({.song_writing = song_writing});
    tap(*shown->btn_sing_var);
    EXPECT_EQ(bool(slot_of<app::menu_5_class>(*shown)), song_writing);
    // Without a song-writing document Sing goes straight to the theme song's loader, so exactly
    // one of the two types must be in the slot.
    EXPECT_EQ(bool(slot_of<app::menu_4_class>(*shown)), !song_writing);
    EXPECT_EQ(shown->intereactivity_var->parent(), shown.get());
    container->destroy_p_box_function();
  }
}

// The test book's theme-song document gives no toggle: one clip, over the grain picture (no `bg`).
TEST_F(book_hub, TheThemeSongPlaysToItsLastFrameThenThePlayerAndTheLoaderGo) {
  // A first frame held for 5 and a stopping last frame make six frames, which last 0.6 seconds at
  // a rate of 10.
  write_stored(book_folder + "/song/song.json",
               R"({"format": 1, "root": "song", "classes": {"song": {"frame_rate": 10, "frames": [
                   {"span": 5, "children": [{"shape": {"kind": "rect", "width": 100, "height": 80, "fill": "#ffcc00"}}]},
                   {"stop": true, "children": [{"shape": {"kind": "rect", "width": 100, "height": 80, "fill": "#00ccff"}}]}]}}})");
  auto shown = open_hub();
  tap(*shown->btn_sing_var);
  auto loader = slot_of<app::menu_4_class>(*shown);
  ASSERT_TRUE(loader);
  // The song is loaded from storage after the tap, so the player appears in the loader only later
  // and has to be waited for.
  ASSERT_TRUE(loop->pump_until([&] { return loader->player_var != nullptr; }));
  auto player = std::dynamic_pointer_cast<app::sing_class>(loader->player_var);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->bg_var->name(), "bg_var");
  // The clip waits until the player has slid in, so the start of the song is not lost behind the
  // transition.
  EXPECT_FALSE(player->song_clip_var->playing());
  loop->advance(3.05);  // the slide in and the fade
  EXPECT_TRUE(player->song_clip_var->playing());
  loop->advance(0.6);  // the song's six frames: the player leaves
  EXPECT_FALSE(stage->input_enabled());
  // The loader keeps the slot while the player slides out, and input stays closed, so no second
  // activity can start during that time.
  EXPECT_EQ(shown->intereactivity_var, loader);
  loop->advance(1.1);
  EXPECT_FALSE(shown->intereactivity_var);
  EXPECT_FALSE(loader->parent());
  // An emptied loader shows that the player was taken down too, not just cut off together with its
  // parent.
  EXPECT_EQ(loader->num_children(), 0u);
  EXPECT_TRUE(stage->input_enabled());
}

TEST_F(book_hub, ASongFileNameThatLeavesTheSongFolderShowsTheMissingFileNote) {
  // The file outside the song folder exists and is a valid song. The error note can therefore only
  // come from the path being refused, not from a file that is absent or broken.
  write_stored("xml/song.json",
               R"({"format": 1, "root": "song", "classes": {"song": {"frames": [{}, {}]}}})");
  write_stored(book_folder + "/theme_song_data.xml",
               "<themeSong><video>../../xml/song.json</video></themeSong>");
  // The test has written the book's theme-song document itself, so the fixture is asked for a hub
  // without one.
  auto shown = open_hub({.theme_song = false});
  tap(*shown->btn_sing_var);
  auto loader = slot_of<app::menu_4_class>(*shown);
  ASSERT_TRUE(loader);
  // The loader removes itself after the failure, and the slot, the note and the input are checked
  // only once it has gone.
  ASSERT_TRUE(loop->pump_until([&] { return !loader->parent(); }));
  EXPECT_FALSE(loader->player_var);
  EXPECT_FALSE(shown->intereactivity_var);
  EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
  EXPECT_TRUE(stage->input_enabled());
}

TEST_F(book_hub, SayLeavesBySlidingDownAndTheNextActivityTakesTheSlot) {
  auto shown = open_hub();
  tap(*shown->btn_say_var);
  auto say = slot_of<app::say_class>(*shown);
  ASSERT_TRUE(say);
  EXPECT_EQ(say->level_var, 1);
  EXPECT_TRUE(stage->input_enabled());
  loop->advance(1);
  tap(*say->find_by_name("btn_green_back_var"));
  // Say is still attached at 1.1 seconds and gone at 1.3, so it stays in the tree until its slide
  // is over.
  loop->advance(1.1);
  EXPECT_EQ(say->parent(), shown.get());
  loop->advance(0.2);
  EXPECT_FALSE(say->parent());
  EXPECT_FALSE(shown->intereactivity_var);

  // The slot has to be truly free after Say, which the next activity proves by taking it.
  tap(*shown->btn_sing_var);
  EXPECT_TRUE(slot_of<app::menu_4_class>(*shown));
}

// Back undoes the whole way in: it removes the preview box as well as the hub opened from it, so
// the child lands on the bookshelf and not on the box.
TEST_F(book_hub, BackReturnsToTheBookshelfTakingTheBoxAndTheHub) {
  auto shown = open_hub();
  tap(*shown->btn_back_var);
  EXPECT_FALSE(container->menu_1_var);
  EXPECT_FALSE(container->p_box_var);
  EXPECT_FALSE(shown->parent());
  EXPECT_TRUE(container->menu_0_var->parent());
  EXPECT_TRUE(stage->input_enabled());
}

}  // namespace
}  // namespace bookhub_test
