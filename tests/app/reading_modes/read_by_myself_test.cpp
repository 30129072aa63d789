// Read by myself on the manual clock: pages that turn only on a tap, a narration only on the play button,
// listen buttons that leave the play button alone, the end page, and the instruction animation without timer.

#include "tests/app/reading_modes/reading_modes_fixture.h"

namespace reading_modes_test {
namespace {

using app::read_by_myself_class;
using app::statics;

class read_by_myself_test : public reading_modes_fixture {};

TEST_F(read_by_myself_test, NoPageTurnsByItselfNothingPlaysWhenShownAndTheEndPageAndTheCoverAreReached) {
  start_mode<read_by_myself_class>();
  EXPECT_EQ(book->current_frame(), 2);
  EXPECT_EQ(bar->current_frame(), 3);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_EQ(heard(), silence);
  // Getting the full limit of 10 back means the page never left within that time.
  EXPECT_EQ(seconds_until_page_leaves(2, 10), 10);

  for (int page = 3; page <= book_frames; ++page) {
    tap_bar("btn_next_var");
    EXPECT_EQ(book->current_frame(), page);
    EXPECT_EQ(heard(), silence);
  }
  // The end page has its own bar frame, without next or play. Reaching it reports the book as read
  // once, and unlike read to me the mode stays open.
  EXPECT_EQ(bar->current_frame(), 4);
  EXPECT_EQ(reader->read_all_calls, 1);
  EXPECT_EQ(seconds_until_page_leaves(book_frames, 10), 10);
  EXPECT_EQ(reader->clear_mode_calls, 0);

  for (int page = book_frames - 1; page >= 1; --page) {
    tap_bar("btn_previous_var");
    EXPECT_EQ(book->current_frame(), page);
  }
  // Going back to the cover puts the bar on frame 2, which has no previous button but does have
  // play; there it reads the title.
  EXPECT_EQ(bar->current_frame(), 2);
  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(heard(), title_heard);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
}

TEST_F(read_by_myself_test, ThePlayButtonReadsThePageFromItsStartAndShowsPlayWhenTheReadingEnds) {
  start_mode<read_by_myself_class>();
  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(heard(), 2);
  // Stopping half a second in matters for the next tap: a reading that resumed instead of starting
  // over would end 0.5 s too early for the check just before the narration's full length.
  loop->advance(0.5);
  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_EQ(heard(), silence);

  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  EXPECT_EQ(heard(), 2);
  loop->advance(narration_seconds - 0.05);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  loop->advance(0.05);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_EQ(heard(), silence);
  // The end of a reading only resets the button; it starts no page timer.
  EXPECT_EQ(book->current_frame(), 2);
}

TEST_F(read_by_myself_test, PreviousOrNextDuringAReadingStopsItAndTheNewPageIsSilent) {
  struct turn_case {
    const char* button;
    int page;
  };
  // Each round needs a fresh mode, as both turns start from page 2: next leads to 3, previous to
  // the cover.
  for (const auto& c : {turn_case{"btn_next_var", 3}, turn_case{"btn_previous_var", 1}}) {
    SCOPED_TRACE(c.button);
    start_mode<read_by_myself_class>();
    tap_bar("btn_play_vocal_var");
    loop->advance(0.3);
    tap_bar(c.button);
    EXPECT_EQ(book->current_frame(), c.page);
    EXPECT_EQ(heard(), silence);
    EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    // Three seconds is longer than the 2 s after which read to me would turn the page.
    EXPECT_EQ(seconds_until_page_leaves(c.page, 3), 3);
    end_mode();
  }
}

TEST_F(read_by_myself_test, AListenButtonDuringAReadingPlaysItsSoundAndThePlayButtonKeepsShowingStop) {
  auto mode = start_mode<read_by_myself_class>();
  tap_bar("btn_play_vocal_var");
  loop->advance(0.3);
  tap_page("btn_listen_0");
  EXPECT_EQ(heard(), other_sound);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  // Even after the extra sound has ended the button shows stop, so its frame does not tell whether
  // anything is heard.
  loop->advance(mode->extra_sound_array_var.at(0)->length() + 0.5);
  EXPECT_EQ(heard(), silence);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  EXPECT_EQ(book->current_frame(), 2);

  // Because the button still shows stop, the first tap only sets it back to play; it takes a
  // second one to read the page.
  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(heard(), 2);
}

TEST_F(read_by_myself_test, TheInstructionAnimationPlaysOnceWithItsButtonFadedOutAndTakingNoTaps) {
  start_mode<read_by_myself_class>();
  // Two taps lead from page 2 to page 4, the page with the short animation.
  tap_bar("btn_next_var");
  tap_bar("btn_next_var");
  ASSERT_EQ(book->current_frame(), 4);
  auto clip_button = book->get_child_by_name("btn_play_clip");
  // A second without a tap must neither start the animation nor fade its button.
  loop->advance(1);
  EXPECT_DOUBLE_EQ(clip_button->alpha(), 1);
  auto animation = instruction_animation();
  EXPECT_FALSE(animation->playing());

  tap_page("btn_play_clip");
  EXPECT_TRUE(animation->playing());
  loop->advance(0.5);
  EXPECT_DOUBLE_EQ(clip_button->alpha(), 0);
  // A tap while it plays does not start it again.
  tap_page("btn_play_clip");
  // This lands 0.05 s after the first tap's animation should end. Had the second tap, at 0.5 s,
  // restarted it, it would still be playing here.
  loop->advance(short_animation_seconds - 0.5 + 0.05);
  EXPECT_FALSE(animation->playing());
  EXPECT_EQ(animation->current_frame(), 1);
  loop->advance(1);
  EXPECT_DOUBLE_EQ(clip_button->alpha(), 1);

  // Once the button has faded back in, the animation can be started again, and its end turns no
  // page in this mode.
  tap_page("btn_play_clip");
  EXPECT_TRUE(animation->playing());
  EXPECT_EQ(seconds_until_page_leaves(4, 5), 5);
}

}  // namespace
}  // namespace reading_modes_test
