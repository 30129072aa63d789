// Playback through the seek bar: its buttons, the pointer, the automatic advance at a track's end, running
// in the background with the device kept awake, and the teardown.

#include <memory>

#include "runtime/device/device.h"
#include "tests/app/audio_player/audio_player_fixture.h"

namespace audio_player_test {
namespace {

using app::statics;
// Plays tracks and moves the fixture's loop forward by set amounts to see what the seek bar, the
// lists and the device do at each moment. A tap on an entry or on Play makes a track current, and
// Previous, Next and the end of a track then move within the list where playback began. Pausing or
// dragging the pointer stops the sound but keeps the place, from which playback later resumes.
// After a drag that resume waits a tenth of a second, so several tests act inside that gap. Many
// expectations hang on exact sums of advanced time measured against track_seconds.
constexpr int shows_play = statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING;
constexpr int shows_pause = statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE;
// Time enough for a list to finish sliding its highlighted row into place.
constexpr double slide_seconds = 1;

// The buttons wrap around the list without Loop being pressed, unlike the automatic advance, which
// stops at the end of the list.
TEST_F(audio_player_fixture, PreviousAndNextOnTheAllListWrapAroundTheWholeTrackList) {
  open_player();
  // With nothing chosen yet, Play starts at the first track of the visible list.
  tap_button("btn_play_pause");
  EXPECT_EQ(current_track(), track_names.front());
  tap_button("btn_previous_var");
  EXPECT_EQ(current_track(), track_names.back());
  EXPECT_TRUE(playing());
  tap_button("btn_next_var");
  EXPECT_EQ(current_track(), track_names.front());
  EXPECT_TRUE(heard_over(0.3));
  EXPECT_TRUE(stage->input_enabled());
}

// Walks off the end of the list twice, first without Loop and then with it. Stopping drops the
// sound but keeps the place in the track list, which is why Play afterwards brings back the last
// track and not the first.
TEST_F(audio_player_fixture, AtTheEndOfTheAllListPlaybackStopsThenPlayReplaysTheLastTrackAndLoopWraps) {
  open_player();
  tap(*card("Ready Steady").clip->get_child_by_name("btn_Song_var"));
  // Goes a tenth of a second past the end of "Ready Steady", which leaves the last track just
  // begun. The next full track length then carries it over its own end.
  loop->advance(track_seconds + 0.1);
  // A track that no card shows plays on; the name of the last one highlighted stays.
  EXPECT_EQ(current_track(), track_names.back());
  EXPECT_TRUE(playing());
  loop->advance(track_seconds);
  EXPECT_FALSE(playing());
  EXPECT_FALSE(player().current_audio_var);
  // The pointer goes back to the start of the bar and stays visible, so the stopped player looks
  // ready to play.
  EXPECT_TRUE(seek_bar().pointer()->visible());
  EXPECT_EQ(pointer_x(), bar_x());
  EXPECT_EQ(seek_bar().track_name(), "Song - Ready Steady");
  EXPECT_EQ(seek_bar().play_pause_frame(), shows_play);
  EXPECT_FALSE(heard_over(0.3));

  tap_button("btn_play_pause");
  EXPECT_EQ(current_track(), track_names.back());
  EXPECT_TRUE(heard_over(0.3));
  tap_button("btn_loop_var");
  // The replayed track has already run for 0.3 seconds, so a full track length takes it past its
  // end and about 0.3 seconds into the first track.
  loop->advance(track_seconds);
  EXPECT_EQ(current_track(), track_names.front());
  EXPECT_TRUE(playing());
  // The first track has a card again, so the name moves on from the one left standing since "Ready
  // Steady".
  EXPECT_EQ(seek_bar().track_name(), "Listen - Little Star");
}

// Wrapping stays within the kind: after the last Song comes the first Song, not the first track of
// the whole list, which is a Listen one.
TEST_F(audio_player_fixture, WithLoopTheEndOfAKindListWrapsToTheFirstTrackOfTheKind) {
  open_player();
  tap_button("btn_loop_var");
  tap_tab("Song");
  const auto& songs = *list("Song").holder;
  // The slide is measured against this resting position. Bringing a row to the top moves the
  // holder up by the row's own y.
  const double rest = songs.y();
  tap(*row("Song", "2A").block(2));
  EXPECT_EQ(current_track(), "(2_02)_Song_Ready Steady.mp3");
  EXPECT_EQ(frame_of(row("Song", "2A").unit_button(2)), 2);
  // Stops a tenth of a second short of the end, so the first song's slide can be measured before
  // the wrap. The later step of 0.2 crosses the end by a tenth.
  loop->advance(track_seconds - 0.1);
  // The highlighted row slid to the top of the list area, as far as the list's drag range lets it.
  EXPECT_NEAR(songs.y(), rest - row("Song", "2A").clip->y(), 5);
  loop->advance(0.2);
  EXPECT_EQ(current_track(), "(1_01)_Song_The Red Hen.mp3");
  EXPECT_TRUE(playing());
  EXPECT_EQ(frame_of(row("Song", "1A").unit_button(1)), 2);
  // The old highlight has to be cleared when the track changes by itself, not only when an entry
  // is tapped.
  EXPECT_EQ(frame_of(row("Song", "2A").unit_button(2)), 1);
  EXPECT_EQ(seek_bar().track_name(), "Song - The Red Hen");
  // Pausing keeps the track from running on to another end, and so moving the list again, while
  // the slide finishes.
  tap_button("btn_play_pause");
  loop->advance(slide_seconds);
  EXPECT_DOUBLE_EQ(songs.y(), rest - row("Song", "1A").clip->y());
}

// With one track in the kind, next, wrap and current are all the same track. Moving to it must
// restart the sound instead of being skipped as no change.
TEST_F(audio_player_fixture, AKindListWithOneTrackStartsItAgainOnNextAndAtItsEndWithLoop) {
  open_player();
  tap_tab("Music");
  tap_button("btn_play_pause");
  EXPECT_EQ(current_track(), "(0_02)_Music_Little Star.mp3");
  // Lets the position move well away from zero, so the check near zero after Next can only pass if
  // the track started over.
  loop->advance(0.5);
  tap_button("btn_next_var");
  EXPECT_EQ(current_track(), "(0_02)_Music_Little Star.mp3");
  EXPECT_NEAR(player().resetting_sound_channel_var->position(), 0, 0.05);
  tap_button("btn_loop_var");
  loop->advance(track_seconds + 0.1);
  EXPECT_EQ(current_track(), "(0_02)_Music_Little Star.mp3");
  EXPECT_TRUE(playing());
  EXPECT_TRUE(heard_over(0.3));
}

// The chosen list offers nothing to move to, so both buttons fall back to restarting what is
// playing rather than stopping it or leaving the list for another track.
TEST_F(audio_player_fixture, OnAKindListWithoutTracksOfItsKindPreviousAndNextStartTheCurrentTrackAgain) {
  write_tracks();
  // This is the only Music track, so the Music list is left without any. The player is then opened
  // through its tab, not with open_player().
  std::filesystem::remove(storage.root() / "AUDIO" / "(0_02)_Music_Little Star.mp3");
  tap(*bookshelf().audio_tab_var);
  loop->advance(1);
  for (const std::string button : {"btn_next_var", "btn_previous_var"}) {
    SCOPED_TRACE(button);
    tap_tab("All");
    tap(*card("The Red Hen").clip->get_child_by_name("btn_Read_var"));
    loop->advance(0.5);
    // Changing the tab does not stop the Read track, so the button is pressed while a track of
    // another kind is sounding.
    tap_tab("Music");
    tap_button(button);
    EXPECT_EQ(current_track(), "(1_01)_Read_The Red Hen.mp3");
    ASSERT_TRUE(playing());
    EXPECT_NEAR(player().resetting_sound_channel_var->position(), 0, 0.05);
    EXPECT_EQ(seek_bar().play_pause_frame(), shows_pause);
    EXPECT_TRUE(heard_over(0.3));
  }
}

// Loop and a one-track list together would send a failed track straight back to itself without
// end. A failure must therefore stop playback and not count as reaching the track's end.
TEST_F(audio_player_fixture, ATrackThatCannotBeReadStopsPlaybackEvenWithLoop) {
  write_tracks();
  write_stored("AUDIO/(0_02)_Music_Little Star.mp3", "not an mp3");
  open_player();
  tap_button("btn_loop_var");
  tap_tab("Music");
  tap(*row("Music", "Starter").block(2));
  // Gives the failed load time to be noticed before the state is checked.
  loop->advance(0.1);
  EXPECT_FALSE(playing());
  EXPECT_FALSE(player().current_audio_var);
  EXPECT_EQ(seek_bar().play_pause_frame(), shows_play);
}

// A paused player stays paused on Next, but everything that shows the current track still moves:
// the highlight, the name and the pointer, which returns to the start of the bar.
TEST_F(audio_player_fixture, NextWhilePausedMakesTheNextTrackCurrentPausedAndHighlighted) {
  open_player();
  tap_tab("Read");
  tap(*row("Read", "1A").block(1));
  tap_button("btn_play_pause");
  EXPECT_EQ(seek_bar().play_pause_frame(), shows_play);
  tap_button("btn_next_var");
  EXPECT_EQ(current_track(), "(1_06)_Read_Whos Hungry.mp3");
  EXPECT_FALSE(playing());
  EXPECT_EQ(seek_bar().play_pause_frame(), shows_play);
  // The next Read track is unit 6, which lies in another row than unit 1, so the highlight crosses
  // from "1A" to "1B".
  EXPECT_EQ(frame_of(row("Read", "1B").unit_button(6)), 2);
  EXPECT_EQ(pointer_x(), bar_x());
  // The name comes with the book's punctuation, which the file name "Whos Hungry" lacks.
  EXPECT_EQ(seek_bar().track_name(), "Read - Who's Hungry?");
  EXPECT_FALSE(heard_over(0.3));
  tap_button("btn_play_pause");
  EXPECT_TRUE(heard_over(0.3));
}

// Looking at another list does not change where Next leads. By name, "(1_06)_Read_Whos Hungry.mp3"
// comes between the two songs, so reaching "Ready Steady" shows that the step was taken within
// Song.
TEST_F(audio_player_fixture, NextAfterSwitchingListsReturnsToTheListWherePlayStartedPlayback) {
  open_player();
  tap_tab("Song");
  tap_button("btn_play_pause");
  EXPECT_EQ(current_track(), "(1_01)_Song_The Red Hen.mp3");
  tap_tab("All");
  tap_button("btn_next_var");
  EXPECT_TRUE(list("Song").holder->visible());
  EXPECT_FALSE(list("All").holder->visible());
  // Frame 2 marks the chosen tab, so the tab follows the list when the player switches back by
  // itself.
  EXPECT_EQ(frame_of(player().filter_var->get_child_as<rt::Clip>("Song")), 2);
  EXPECT_EQ(current_track(), "(2_02)_Song_Ready Steady.mp3");
  EXPECT_TRUE(playing());
}

TEST_F(audio_player_fixture, PauseAndPlayResumeFromThePointersPlace) {
  open_player();
  tap(*card("The Red Hen").clip->get_child_by_name("btn_Listen_var"));
  loop->advance(0.5);
  tap_button("btn_play_pause");
  EXPECT_FALSE(playing());
  EXPECT_FALSE(heard_over(0.3));
  const double bar_width = seek_bar().clip()->get_child_by_name("bar_var")->width();
  const double pointer_width = seek_bar().pointer()->width();
  // Turns the pointer's place into seconds, worked out before Play sets it moving again. The
  // usable way is the bar's width less half the pointer's: with a bar of 210 and a pointer of 20
  // it is 200, so a pointer 50 from the start means a quarter of the track.
  const double resumed_at = track_seconds / (bar_width - pointer_width / 2) * (pointer_x() - bar_x());
  EXPECT_GT(pointer_x(), bar_x());
  tap_button("btn_play_pause");
  ASSERT_TRUE(playing());
  EXPECT_EQ(current_track(), "(1_01)_Listen_The Red Hen.mp3");
  EXPECT_NEAR(player().resetting_sound_channel_var->position(), resumed_at, 0.01);
  EXPECT_EQ(seek_bar().play_pause_frame(), shows_pause);
}

// Pressing the pointer holds the track, and releasing it starts a wait of a tenth of a second
// before it resumes. A new press within that wait must cancel the pending resume, or the track
// would start under the child's finger.
TEST_F(audio_player_fixture, DraggingThePointerHoldsTheTrackAndResumesItFromTheNewPlaceAfterTheRelease) {
  open_player();
  tap(*card("The Red Hen").clip->get_child_by_name("btn_Listen_var"));
  const auto grip = centre(*seek_bar().pointer());
  // Measured in stage coordinates, since the pointer events are given in them. The bar's local
  // width could differ if the seek bar is scaled.
  const double bar_width = seek_bar().clip()->get_child_by_name("bar_var")->bounds_in(nullptr).width;
  stage->pointer_down(grip.x, grip.y);
  stage->pointer_move(grip.x + bar_width / 2, grip.y);
  EXPECT_FALSE(playing());
  // The filled part has to end at the pointer during the drag as well, not only while a playing
  // track moves it.
  EXPECT_NEAR(seek_bar().clip()->get_child_by_name("fillbar_var")->x() +
                  seek_bar().clip()->get_child_by_name("fillbar_var")->width(),
              pointer_x(), 0.01);
  stage->pointer_up(grip.x + bar_width / 2, grip.y);
  EXPECT_FALSE(playing());
  // Pressed again before the resume: the track stays held until the next release.
  loop->advance(0.05);
  const auto held_at = centre(*seek_bar().pointer());
  stage->pointer_down(held_at.x, held_at.y);
  // Long enough for the first release's resume to have come due, so silence here shows that the
  // second press called it off.
  loop->advance(0.2);
  EXPECT_FALSE(playing());
  stage->pointer_up(held_at.x, held_at.y);
  // Just past the tenth of a second, so the track has barely moved on from the place it resumed
  // at.
  loop->advance(0.11);
  ASSERT_TRUE(playing());
  // The tolerance takes in the pointer's own width and the short time played since the resume.
  EXPECT_NEAR(player().resetting_sound_channel_var->position(), 0.5, 0.15);
  EXPECT_EQ(seek_bar().play_pause_frame(), shows_pause);
}

// What the child does in the tenth of a second after a release, the resume no longer undoes.
TEST_F(audio_player_fixture, AButtonPressedBeforeTheResumeAfterAReleaseIsNotUndoneByIt) {
  struct resume_case {
    std::string button;
    std::string track;  // empty: paused
  };
  for (const auto& c : std::vector<resume_case>{{"btn_next_var", "(1_01)_Read_The Red Hen.mp3"},
                                                {"btn_play_pause", ""}}) {
    SCOPED_TRACE(c.button);
    open_player();
    tap(*card("The Red Hen").clip->get_child_by_name("btn_Listen_var"));
    const auto grip = centre(*seek_bar().pointer());
    const double bar_width = seek_bar().clip()->get_child_by_name("bar_var")->bounds_in(nullptr).width;
    stage->pointer_down(grip.x, grip.y);
    stage->pointer_move(grip.x + bar_width / 2, grip.y);
    stage->pointer_up(grip.x + bar_width / 2, grip.y);
    loop->advance(0.05);
    // The track is silent at this moment but held, not paused. Next therefore starts the next
    // track playing, unlike Next on a paused player, and the play button pauses instead of
    // starting.
    tap_button(c.button);
    // Runs beyond the moment when the resume would have fired, so a leftover one would show in the
    // checks below.
    loop->advance(0.2);
    if (c.track.empty()) {
      EXPECT_FALSE(playing());
      EXPECT_EQ(seek_bar().play_pause_frame(), shows_play);
    } else {
      EXPECT_EQ(current_track(), c.track);
      ASSERT_TRUE(playing());
      // The sound and the index must name the same track. A late resume could otherwise bring back
      // the old sound beside the new index.
      EXPECT_TRUE(player().current_audio_var ==
                  player().audio_mp3_var.sound_of(player().current_audio_index_var));
      // The time since the tap is 0.2 seconds, so the new track began at zero and did not take
      // over the dragged place halfway along the bar.
      EXPECT_NEAR(player().resetting_sound_channel_var->position(), 0.2, 0.05);
    }
    close_player();
  }
}

TEST_F(audio_player_fixture, ClosingThePlayerWithinATenthOfASecondOfAReleasePlaysNothingAfterwards) {
  open_player();
  tap(*card("The Red Hen").clip->get_child_by_name("btn_Listen_var"));
  const auto grip = centre(*seek_bar().pointer());
  stage->pointer_down(grip.x, grip.y);
  stage->pointer_move(grip.x + 100, grip.y);
  stage->pointer_up(grip.x + 100, grip.y);
  loop->advance(0.05);
  // A weak pointer lets the test ask whether the player was really destroyed without keeping it
  // alive itself.
  std::weak_ptr<playlist_class_v2> closed = bookshelf().playlist_var;
  close_player();
  EXPECT_FALSE(heard_over(1));
  // The pending resume must not own the player, or a closed one would live on until the wait had
  // run out or longer.
  EXPECT_TRUE(closed.expired());
}

// Keeping the screen awake and running in the background are separate switches. The first follows
// the player being open and the app being active, while the second stays on throughout.
TEST_F(audio_player_fixture,
       TheDeviceStaysAwakeWhileThePlayerIsOpenAndActiveAndTheTrackGoesOnInTheBackground) {
  auto& device = loop->service<rt::Device>();
  open_player();
  EXPECT_TRUE(device.keep_awake());
  EXPECT_TRUE(device.runs_in_background());
  tap(*card("Little Star").clip->get_child_by_name("btn_Listen_var"));
  device.set_active(false);
  EXPECT_FALSE(device.keep_awake());
  // Sound is checked while the app is inactive, after the wake hold has been dropped, so the track
  // does not depend on that hold.
  EXPECT_TRUE(heard_over(0.5));
  device.set_active(true);
  EXPECT_TRUE(device.keep_awake());
  close_player();
  EXPECT_FALSE(device.keep_awake());
  // Closing the player gives up the wake hold but leaves background running on. The silence below
  // comes from the track having stopped, not from the app being suspended.
  EXPECT_TRUE(device.runs_in_background());
  EXPECT_FALSE(heard_over(0.5));
}

}  // namespace
}  // namespace audio_player_test
