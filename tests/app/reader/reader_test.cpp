#include <gtest/gtest.h>

#include "app/misc_package/loading.h"
#include "app/reader_package/read_by_myself_class.h"
#include "app/reader_package/read_to_me_class.h"
#include "tests/app/reader/reader_fixture.h"

namespace reader_test {
namespace {

using reader = reader_fixture;

TEST_F(reader, ReadLoadsBehindTheOverlaySlidesTheBookInReadsTheTitleAndOnlyThenTakesTaps) {
  auto shown = open_reader();
  ASSERT_TRUE(shown);
  const double height = app::main::stage_fullScreenHeight;
  auto book = shown->reader_clip_var;
  auto bar = shown->silver_bar_var;
  ASSERT_TRUE(book && bar && shown->btn_read_to_me && shown->btn_read_by_myself);
  EXPECT_EQ(book->current_frame(), 1);
  EXPECT_EQ(bar->current_frame(), 1);
  // Before loading ends the book lies wholly above the stage and the bar wholly below it, so both
  // have somewhere to slide in from.
  EXPECT_LE(book->bounds_in(nullptr).y + book->bounds_in(nullptr).height, 0);
  EXPECT_GE(bar->bounds_in(nullptr).y, height);
  EXPECT_EQ(shown->btn_read_to_me->alpha(), 0);

  ASSERT_TRUE(loaded(*shown));
  // Five frames give four narrations: p0 is the title, p1 to p3 belong to pages 2 to 4, and the
  // end page has none.
  EXPECT_EQ(shown->page_vo_array_var.size(), std::size_t(book_frames - 1));
  auto overlay = std::dynamic_pointer_cast<app::loading>(hub->get_child_by_name("loading_var"));
  ASSERT_TRUE(overlay);
  // Time is counted from the end of loading. The overlay's bar is full at 0.3 s while input is
  // still off, and input is back at 0.41 s.
  loop->advance(0.3);
  EXPECT_NEAR(overlay->bar_fill_var->width(), overlay->full_length_var, 0.5);
  EXPECT_FALSE(stage->input_enabled());
  loop->advance(0.11);
  EXPECT_TRUE(stage->input_enabled());

  // The slide starts at 0.5 s, runs 2 s with an overshoot, and ends at the reading place.
  const double above = book->y();
  // This reaches 0.49 s, just short of the slide's start, so the book must not have moved yet.
  loop->advance(0.08);
  EXPECT_EQ(book->y(), above);
  // Twenty steps of 0.1 s lead to 2.49 s, practically the end of the slide. y grows downwards, so
  // the largest y seen on the way shows whether the book went past its resting place.
  double lowest = above;
  for (int step = 0; step < 20; ++step) {
    loop->advance(0.1);
    lowest = std::max(lowest, book->y());
  }
  const double gap = statics::app_gap;
  EXPECT_NEAR(book->bounds_in(nullptr).y, gap, 0.5);
  EXPECT_GT(lowest, book->y() + 1);
  EXPECT_NEAR(book->bounds_in(nullptr).height, height - bar->height() - 2 * gap, 0.5);

  // The title plays; taps before its end and the bar's arrival do nothing.
  loop->advance(0.2);
  // At 2.69 s the title, begun at about 2.5 s, has played for some 0.19 s.
  EXPECT_GT(hub->sound_channel_var->position(), 0.1);
  for (const auto& early : {home(*shown), std::shared_ptr<rt::DisplayObject>(shown->btn_read_to_me)}) {
    tap(*early);
    EXPECT_EQ(hub_var->intereactivity_var, shown);
    EXPECT_FALSE(shown->book_mode_var);
  }
  EXPECT_GT(hub->sound_channel_var->position(), 0.1) << "the early taps did not stop the title";
  // At 3.29 s the 0.6 s title is over but the bar is still sliding in, so taps are refused;
  // another 0.5 s completes the slide.
  loop->advance(title_seconds);
  EXPECT_FALSE(shown->taking_taps());
  loop->advance(reader_prischool_class::bar_slide_seconds);
  EXPECT_TRUE(shown->taking_taps());
  EXPECT_NEAR(bar->bounds_in(nullptr).y + bar->height(), height, 0.5);
  EXPECT_EQ(shown->btn_read_to_me->alpha(), 1);
  EXPECT_EQ(shown->btn_read_by_myself->alpha(), 1);

  // Home with the modes offered closes the reader, which lets go of everything it loaded.
  tap(*home(*shown));
  // The test still holds `shown`, so these checks see what the reader itself released, not the
  // effect of its destruction.
  EXPECT_FALSE(hub_var->intereactivity_var);
  EXPECT_FALSE(shown->parent());
  EXPECT_TRUE(shown->dictionary_package_array_var.empty());
  EXPECT_TRUE(shown->page_vo_array_var.empty());
  EXPECT_FALSE(shown->xml_data_var);
  EXPECT_FALSE(book->parent());
}

TEST_F(reader, EachWordBecomesAnEntryWithTheSoundPictureAndMeaningItNamesInsideTheBooksFolder) {
  auto shown = open_reader();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(loaded(*shown));
  struct expected_entry {
    const char* word;
    bool heard;
    bool picture;
    std::optional<std::string> meaning;
  };
  // Each "@" in a meaning becomes a line break. An empty picture attribute gives no picture, and
  // an absent meaning stays `nullopt` rather than an empty string.
  const std::vector<expected_entry> cases{{"hen", true, true, "a bird\nthat lays\neggs"},
                                          {"run (ran)", true, false, std::nullopt},
                                          {"cat", false, false, std::nullopt},
                                          {"dog", false, false, std::nullopt}};
  const auto& entries = shown->dictionary_package_array_var;
  ASSERT_EQ(entries.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].word);
    EXPECT_EQ(entries[i].word, cases[i].word);
    // An entry has a sound object even when its file is absent or refused: it is ready but has
    // zero frames, so the test for a heard word is the frame count, not the pointer.
    ASSERT_TRUE(entries[i].sound);
    EXPECT_TRUE(entries[i].sound->is_ready());
    EXPECT_EQ(entries[i].sound->frame_count() > 0, cases[i].heard);
    EXPECT_EQ(bool(entries[i].picture), cases[i].picture);
    EXPECT_EQ(entries[i].meaning, cases[i].meaning);
  }
}

TEST(reader_loading, FilesLoadHalfTheKeyWordCountAtOnceButAlwaysOne) {
  // Integer division rounds down, so 9 words give 4 loads at once and 3 give 1; with 0 or 1 words
  // the half would be 0, and a limit of 0 would load nothing.
  const std::vector<std::pair<std::size_t, int>> cases{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {9, 4}};
  for (const auto& [words, at_once] : cases) {
    EXPECT_EQ(reader_prischool_class::loads_at_once_function(words), at_once) << words;
  }
}

TEST_F(reader, AMissingTitleOrPageNarrationStandsInAsSilenceThatEndsAtOnce) {
  // The files must go before the reader opens, because it loads them then. p0 is the title and p2
  // the narration of page 3.
  std::filesystem::remove(storage.root() / book_folder / "vo/p0.mp3");
  std::filesystem::remove(storage.root() / book_folder / "vo/p2.mp3");
  auto shown = open_reader();
  ASSERT_TRUE(shown);
  ready(*shown, 0);
  ASSERT_EQ(shown->page_vo_array_var.size(), std::size_t(book_frames - 1));
  for (int k : {0, 2}) EXPECT_EQ(shown->page_vo_array_var[k]->frame_count(), 0u) << k;
  EXPECT_GT(shown->page_vo_array_var[1]->frame_count(), 0u);

  // In read to me the silent page 3 turns 2 s after it is shown, as a page whose narration has ended.
  tap(*shown->btn_read_to_me);
  auto mode = std::dynamic_pointer_cast<app::read_to_me_class>(shown->book_mode_var);
  ASSERT_TRUE(mode);
  // Page 2 has a 1 s narration, followed by the 2 s page timer; the extra 0.1 s is slack. Page 3
  // has nothing to read, so only the timer separates it from page 4.
  loop->advance(1 + 0.1);
  loop->advance(app::read_to_me_class::page_timer_ticks * app::read_to_me_class::page_timer_tick_seconds);
  EXPECT_EQ(shown->reader_clip_var->current_frame(), 3);
  loop->advance(0.1);
  loop->advance(app::read_to_me_class::page_timer_ticks * app::read_to_me_class::page_timer_tick_seconds);
  EXPECT_EQ(shown->reader_clip_var->current_frame(), 4);
}

TEST_F(reader, HomeInAModeReturnsToTheCoverWithTheModesOfferedAndNoTitle) {
  auto shown = open_reader();
  ASSERT_TRUE(shown);
  ready(*shown);
  struct mode_case {
    const char* name;
    std::shared_ptr<rt::Clip> button;
    bool read_to_me;
  };
  // Both modes run on the same reader, so the second round also shows that home left it fit to
  // start another mode.
  for (const auto& [name, button, read_to_me] :
       {mode_case{"read to me", shown->btn_read_to_me, true},
        mode_case{"read by myself", shown->btn_read_by_myself, false}}) {
    SCOPED_TRACE(name);
    tap(*button);
    // Holding the mode keeps it alive after home, so that its removal from the display can be
    // checked through `parent()`.
    auto mode = shown->book_mode_var;
    ASSERT_TRUE(mode);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<app::read_to_me_class>(mode)), read_to_me);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<app::read_by_myself_class>(mode)), !read_to_me);
    EXPECT_EQ(mode->parent(), shown.get());
    EXPECT_EQ(shown->reader_clip_var->current_frame(), 2);
    EXPECT_EQ(shown->silver_bar_var->current_frame(), 3);
    EXPECT_FALSE(shown->btn_read_to_me->visible());
    EXPECT_FALSE(shown->btn_read_by_myself->visible());
    loop->advance(0.3);

    tap(*home(*shown));
    EXPECT_FALSE(shown->book_mode_var);
    EXPECT_FALSE(mode->parent());
    EXPECT_EQ(hub_var->intereactivity_var, shown);
    EXPECT_EQ(shown->reader_clip_var->current_frame(), 1);
    EXPECT_EQ(shown->silver_bar_var->current_frame(), 1);
    EXPECT_TRUE(shown->btn_read_to_me->visible());
    EXPECT_TRUE(shown->btn_read_by_myself->visible());
    // A position that stands still for 0.5 s shows that the narration stopped and that the title
    // did not start again.
    const double stopped_at = hub->sound_channel_var->position();
    loop->advance(0.5);
    EXPECT_EQ(hub->sound_channel_var->position(), stopped_at) << "nothing plays on the cover";
  }
  // Home with the modes offered: the hub's slot holds the last reference, and the reader goes while its own
  // tap is being handled.
  const auto button = home(*shown);
  const std::weak_ptr<reader_prischool_class> left = shown;
  shown.reset();
  tap(*button);
  EXPECT_FALSE(hub_var->intereactivity_var);
  EXPECT_TRUE(left.expired());
}

// true: the library has no clip for the held book; false: the registry has no record of it.
class reader_missing : public reader_fixture, public ::testing::WithParamInterface<bool> {};

TEST_P(reader_missing, RaisesTheMissingFileNoteAndAsksTheHubToRemoveTheReader) {
  hub_var = open_hub({.reader = false});
  // The hub is already open, so the change affects only the reader's own lookup. Level 8 leaves
  // the record but finds no clip; clearing the registry leaves the clip but no record.
  if (GetParam()) {
    container->held_bk_var->set(statics::BOOKS_LEVEL_STATICS, std::string("8"));
  } else {
    container->book_packs_array_var->clear();
  }
  tap(*hub_var->btn_read_var);
  loop->advance(1);
  // The removal may come after the tap's second has passed, so the loop is pumped until the slot
  // empties, for at most 2 s.
  loop->pump_until([&] { return !hub_var->intereactivity_var; }, 2);
  EXPECT_TRUE(note_shown(statics::ERROR_TYPE_MISSING));
  EXPECT_FALSE(hub_var->intereactivity_var);
  EXPECT_FALSE(hub_var->get_child_by_name("reader_prischool_class"));
  // Loading turns input off, so a failed opening has to turn it on again or the hub would take no
  // more taps.
  EXPECT_TRUE(stage->input_enabled());
}

INSTANTIATE_TEST_SUITE_P(clip_or_record, reader_missing, ::testing::Bool());

}  // namespace
}  // namespace reader_test
