// Read to me on the manual clock: pages that turn 2 s after their narration, the cover's title, the play and
// keywords buttons, extra sounds and the instruction animation's hold on the page timer.

#include "tests/app/reading_modes/reading_modes_fixture.h"

namespace reading_modes_test {
namespace {

using app::read_to_me_class;
using app::statics;

class read_to_me_test : public reading_modes_fixture {};

TEST_F(read_to_me_test, ReadsPagesTwoToTheLastNarratedOneAndEndsTwoSecondsAfterItsNarration) {
  start_mode<read_to_me_class>();
  const double start = loop->now();
  std::vector<int> shown;
  std::vector<int> heard_on_page;
  while (reader->clear_mode_calls == 0 && loop->now() - start < 20) {
    if (shown.empty() || shown.back() != book->current_frame()) {
      shown.push_back(book->current_frame());
      heard_on_page.push_back(heard());
    }
    loop->advance(0.01);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(heard_on_page, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(reader->clear_mode_calls, 1);
  EXPECT_NEAR(loop->now() - start, 3 * (narration_seconds + 2), 0.05);
  EXPECT_EQ(reader->read_all_calls, 1);
}

TEST_F(read_to_me_test, PreviousOnPageTwoShowsTheCoverReadsTheTitleAndReturnsToPageTwo) {
  start_mode<read_to_me_class>();
  loop->advance(0.5);
  tap_bar("btn_previous_var");
  EXPECT_EQ(book->current_frame(), 1);
  EXPECT_EQ(bar->current_frame(), 2);
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  EXPECT_EQ(heard(), title_heard);
  EXPECT_NEAR(seconds_until_page_leaves(1), narration_seconds + 2 - 0.02, 0.05);
  EXPECT_EQ(book->current_frame(), 2);
  EXPECT_EQ(bar->current_frame(), 3);
  EXPECT_EQ(heard(), 2);
}

TEST_F(read_to_me_test, PlayButtonStopsTheNarrationAndASecondTapReadsThePageAgainFromItsStart) {
  start_mode<read_to_me_class>();
  loop->advance(0.5);
  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  EXPECT_EQ(heard(), silence);
  EXPECT_EQ(seconds_until_page_leaves(2, 6), 6);

  tap_bar("btn_play_vocal_var");
  EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  EXPECT_EQ(heard(), 2);
  EXPECT_NEAR(seconds_until_page_leaves(2), narration_seconds + 2 - 0.02, 0.05);
  EXPECT_EQ(book->current_frame(), 3);
}

TEST_F(read_to_me_test, HiddenKeywordButtonsStayHiddenOnTheFollowingPagesWhileTheNarrationGoesOn) {
  start_mode<read_to_me_class>();
  loop->advance(0.3);
  tap_bar("btn_keywords_var");
  EXPECT_EQ(keywords_button_frame(), 2);
  EXPECT_FALSE(page_child_visible("btn_0"));
  EXPECT_FALSE(page_child_visible("btn_1"));
  EXPECT_EQ(heard(), 2);
  EXPECT_NEAR(seconds_until_page_leaves(2), narration_seconds - 0.3 - 0.02 + 2, 0.05);

  // Page 3 keeps btn_0 and makes a new btn_1 of other art: both hidden.
  EXPECT_EQ(keywords_button_frame(), 2);
  EXPECT_FALSE(page_child_visible("btn_0"));
  EXPECT_FALSE(page_child_visible("btn_1"));
  EXPECT_TRUE(page_child_visible("btn_play_clip"));
  tap_bar("btn_keywords_var");
  EXPECT_EQ(keywords_button_frame(), 1);
  EXPECT_TRUE(page_child_visible("btn_0"));
  EXPECT_TRUE(page_child_visible("btn_1"));
}

TEST_F(read_to_me_test, TheEndOfAnExtraSoundTurnsThePageTwoSecondsLaterAndAMissingOnePlaysNothing) {
  struct extra_case {
    int level;
    bool has_sound;
  };
  for (const auto& c : {extra_case{level_with_extra_sound, true}, extra_case{level_with_extra_sound + 1, false}}) {
    SCOPED_TRACE(c.level);
    auto mode = start_mode<read_to_me_class>(unit_with_extra_sound, c.level);
    loop->advance(0.3);
    tap_page("btn_listen_0");
    EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    if (c.has_sound) {
      EXPECT_EQ(heard(), other_sound);
      double length = mode->extra_sound_array_var.at(0)->length();
      EXPECT_GT(length, 1.4);
      EXPECT_NEAR(seconds_until_page_leaves(2), length + 2 - 0.02, 0.05);
      EXPECT_EQ(book->current_frame(), 3);
    } else {
      EXPECT_EQ(heard(), silence);
      EXPECT_EQ(seconds_until_page_leaves(2, 6), 6);
    }
    end_mode();
  }
}

TEST_F(read_to_me_test, AnInstructionAnimationHoldsThePageTimerInUnitSevenAndRestartsItInOtherUnits) {
  struct animation_case {
    int unit;
    int page;
    double tap_after;       // seconds after the page is shown, while its narration plays
    double turns_after_tap;
  };
  const animation_case cases[] = {
      // The narration ends while the long animation plays: unit 7 waits for the animation's end ...
      {7, 3, 0.1, long_animation_seconds + 2},
      // ... another unit turns 2 s after the narration, the animation still playing.
      {3, 3, 0.1, narration_seconds - 0.1 + 2},
      // The short animation ends within the timer started at the narration's end: the timer starts afresh.
      {3, 4, 0.5, short_animation_seconds + 2},
      {7, 4, 0.5, short_animation_seconds + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " page " << c.page);
    start_mode<read_to_me_class>(c.unit);
    for (int page = 2; page < c.page; ++page) seconds_until_page_leaves(page);
    ASSERT_EQ(book->current_frame(), c.page);
    loop->advance(c.tap_after);
    tap_page("btn_play_clip");
    EXPECT_TRUE(instruction_animation()->playing());
    EXPECT_NEAR(seconds_until_page_leaves(c.page), c.turns_after_tap, 0.05);
    if (reader->mode) end_mode();
    book->go_to_and_stop(1);
  }
}

TEST_F(read_to_me_test, InUnitSevenAPageWhoseAnimationDoesNotPlayTurnsTwoSecondsAfterItsNarration) {
  struct left_case {
    const char* how;
    int page;  // the page whose narration then ends, its animation not playing
  };
  for (const auto& c : {left_case{"btn_next_var", 4}, left_case{"btn_keywords_var", 3}}) {
    SCOPED_TRACE(c.how);
    start_mode<read_to_me_class>(read_to_me_class::unit_waiting_for_instruction);
    seconds_until_page_leaves(2);
    ASSERT_EQ(book->current_frame(), 3);
    loop->advance(0.1);
    tap_page("btn_play_clip");
    ASSERT_TRUE(instruction_animation()->playing());
    // Page 4's own animation is set to its first frame and stopped; the keywords button sets page 3's up so.
    tap_bar(c.how);
    ASSERT_EQ(book->current_frame(), c.page);
    ASSERT_FALSE(instruction_animation()->playing());
    const double narration_left = c.page == 4 ? narration_seconds : narration_seconds - 0.1;
    EXPECT_NEAR(seconds_until_page_leaves(c.page), narration_left + 2, 0.05);
    if (reader->mode) end_mode();
    book->go_to_and_stop(1);
  }
}

TEST_F(read_to_me_test, AnInstructionAnimationThatEndsUnderAnOpenCardTurnsNoPageBeforeOrAfterTheCardCloses) {
  for (int unit : {unit_with_extra_sound, read_to_me_class::unit_waiting_for_instruction}) {
    SCOPED_TRACE(unit);
    auto mode = start_mode<read_to_me_class>(unit);
    seconds_until_page_leaves(2);
    ASSERT_EQ(book->current_frame(), 3);
    loop->advance(0.1);
    tap_page("btn_play_clip");
    tap_page("btn_0");
    ASSERT_TRUE(mode->dictionary_var);
    EXPECT_EQ(seconds_until_page_leaves(3, long_animation_seconds + 3), long_animation_seconds + 3);
    EXPECT_FALSE(instruction_animation()->playing());
    EXPECT_TRUE(mode->dictionary_var->on_stage());

    mode->delete_dictionary_function();
    EXPECT_EQ(seconds_until_page_leaves(3, 4), 4);
    end_mode();
  }
}

TEST_F(read_to_me_test, TakenOffTheDisplayDuringTheNarrationOrThePageTimerItGoesSilentShowsPlayAndTurnsNoPage) {
  for (double taken_off_after : {narration_seconds / 2, narration_seconds + 1}) {
    SCOPED_TRACE(taken_off_after);
    // Kept alive, so that only its teardown stands between it and the book.
    auto mode = start_mode<read_to_me_class>();
    loop->advance(taken_off_after);
    reader->remove_mode();
    EXPECT_EQ(heard(), silence);
    EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    EXPECT_EQ(seconds_until_page_leaves(2, 5), 5);
    EXPECT_EQ(reader->clear_mode_calls, 0);
    reader->restart_book();
  }
}

}  // namespace
}  // namespace reading_modes_test
