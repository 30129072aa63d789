// The player's lists: which tracks it lists, the book cards of "All" and the unit rows of the kind lists,
// which entries are open, and where taps on entries lead.

#include <variant>

#include "app/menu_package/preview_box_v2_class.h"
#include "runtime/render/renderer.h"
#include "tests/app/audio_player/audio_player_fixture.h"

namespace audio_player_test {
namespace {

using app::statics;

// Drives an opened audio player through its lists and checks what they show and where taps lead.
// The fixture opens the player over stored track files. Helpers such as card(), row() and list()
// then find entries by title, kind and row label, and taps or drags on those entries go through
// the stage. An open entry starts its track on the player's sound channel, while a locked one
// closes the player and hands its book and a call text to the hub's preview box. That call text
// has the form kind, underscore, title, and opening the player with one starts the matching track.
// Tests that open the player several times clear its state between rounds, because the fixture's
// storage and hub outlive a round.
TEST_F(audio_player_fixture, ListsTheTracksByTheirNamesAndStopsTheOverlayOnceTheListsStand) {
  auto& opened = open_player();
  std::vector<std::string> listed;
  for (const auto& track : opened.audio_mp3_var.tracks()) listed.push_back(track.path.filename().string());
  EXPECT_EQ(listed, track_names);
  EXPECT_EQ(opened.container_array_var.size(), 5u);
  EXPECT_TRUE(list("All").holder->visible());
  EXPECT_TRUE(stage->input_enabled());
}

// Renders the stage without tapping anything, so the colours are those of the state right after
// opening: "All" chosen, nothing playing.
TEST_F(audio_player_fixture, TheIdlePlayerIsDrawnWithItsChosenTabAndItsCards) {
  open_player();
  rt::Renderer picture(1024, 768);
  picture.render(*stage);
  // Samples one pixel a tenth of the way in from the left edge and halfway down. An object at x
  // 100 with width 200 is read at x 120. The bounds are taken in stage coordinates, which match
  // the picture's pixels because the whole stage is rendered.
  auto colour_at_left_of = [&](const rt::DisplayObject& object) {
    auto box = object.bounds_in(nullptr);
    return picture.pixel(int(box.x + box.width * 0.1), int(box.y + box.height / 2));
  };
  // The chosen tab is amber and an unchosen one white, so comparing the two shows that the choice
  // is drawn and not merely stored.
  EXPECT_EQ(colour_at_left_of(*player().filter_var->get_child_by_name("All")),
            (rt::PixelColor{255, 213, 79, 255}));
  EXPECT_EQ(colour_at_left_of(*player().filter_var->get_child_by_name("Read")),
            (rt::PixelColor{255, 255, 255, 255}));
  EXPECT_EQ(colour_at_left_of(*card("The Red Hen").clip->get_child_by_name("title_var")),
            (rt::PixelColor{255, 248, 225, 255}));
}

// The rows do not depend on the tracks found: "Music" has a single track, yet it gets the same
// five rows as the other kinds. The starter level has one undivided row, while the numbered levels
// are split into A and B.
TEST_F(audio_player_fixture, KindListsHaveARowPerHalfOfEachBorrowableLevelStarterFirst) {
  open_player();
  for (const std::string kind : {"Music", "Read", "Song", "Listen"}) {
    SCOPED_TRACE(kind);
    std::vector<std::string> labels;
    for (const auto& entry : list(kind).entries) labels.push_back(text_of(*entry.clip, "label_var"));
    EXPECT_EQ(labels, (std::vector<std::string>{"Starter", "1A", "1B", "2A", "2B"}));
  }
}

// A slot's label and its lock are separate results. The label names the book of that unit even
// when the slot is locked, and the lock opens only if a track agrees in kind, level, unit and
// title at once.
TEST_F(audio_player_fixture, SlotsShowTheirBookAndOpenOnlyForATrackOfTheirKindLevelUnitAndTitle) {
  open_player();
  struct slot_case {
    std::string kind, row;
    int unit;
    std::string label;
    bool open;
  };
  // Unit numbers are those of the level, not positions in the row: unit 6 of level 1 is looked up
  // as 6 in row "1B", not as 1.
  const std::vector<slot_case> cases{
      {"Read", "1A", 1, "The Red Hen", true},
      // Named "(1_3)", not "(1_03)".
      {"Read", "1A", 3, "Up & Away", false},
      {"Read", "1B", 6, "Who's Hungry?", true},
      // Not borrowable, still shown, and locked though another account's pack brought its track.
      {"Read", "2A", 1, "Night Owls", false},
      {"Song", "2A", 1, "Night Owls", false},
      // Its only track is a Song: "Ready" holds "Read", which is not its kind.
      {"Read", "2A", 2, "Ready Steady", false},
      {"Song", "2A", 2, "Ready Steady", true},
      {"Music", "2A", 2, "Ready Steady", false},
      {"Listen", "2A", 2, "Ready Steady", false},
      {"Music", "Starter", 2, "Little Star", true},
      {"Read", "Starter", 2, "Little Star", false},
      {"Music", "1A", 1, "The Red Hen", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.row + " " + std::to_string(c.unit));
    const auto& entry = row(c.kind, c.row);
    // Checked for locked slots too, since a locked slot must still tell the child which book it
    // stands for.
    EXPECT_EQ(entry.unit_label(c.unit), c.label);
    EXPECT_EQ(entry.slot_open(c.unit), c.open);
  }
}

// A card stands for a whole book, so it carries four kind buttons and fills in the label only of
// those kinds that have a track. "The Red Hen" is listed twice, first and last, so cards are not
// merged by title.
TEST_F(audio_player_fixture, CardsLabelTheKindsTheirBookHasTracksOfAndLockBooksWithoutAny) {
  open_player();
  std::vector<std::string> titles;
  for (const auto& entry : list("All").entries) titles.push_back(entry.book->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"The Red Hen", "Up & Away", "Who's Hungry?", "Ready Steady",
                                              "Little Star", "The Red Hen"}));
  struct card_case {
    std::string title;
    // An empty string means that the button has no label because the book has no track of that
    // kind.
    std::vector<std::string> labels;  // Read, Song, Music, Listen
    bool open;
  };
  const std::vector<card_case> cases{{"The Red Hen", {"Read", "Song", "", "Listen"}, true},
                                     {"Up & Away", {"", "", "", ""}, false},
                                     {"Who's Hungry?", {"Read", "", "", ""}, true},
                                     {"Ready Steady", {"", "Song", "", ""}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto& entry = card(c.title);
    std::vector<std::string> labels;
    // This order must match the order of the labels in card_case, since the two vectors are
    // compared place by place. The kind also forms the button's name: "Read" leads to
    // "btn_Read_var".
    for (const std::string kind : {"Read", "Song", "Music", "Listen"}) {
      labels.push_back(text_of(*entry.clip->get_child_as<rt::Clip>("btn_" + kind + "_var"), "label_var"));
    }
    EXPECT_EQ(labels, c.labels);
    // block_var covers the card when the book has no track at all. One track is enough to remove
    // it, as "Ready Steady" shows with its Song alone.
    EXPECT_EQ(entry.clip->get_child_by_name("block_var")->visible(), !c.open);
    EXPECT_EQ(text_of(*entry.clip, "title_var"), c.title);
  }
}

// Follows one tap through all that it changes: the current track, the sound channel, the button's
// highlight, the seek bar's name and face, and the moving pointer.
TEST_F(audio_player_fixture, ATapOnAnOpenEntryPlaysItsTrackOnThePlayersOwnChannel) {
  open_player();
  const auto& red_hen = card("The Red Hen");
  tap(*red_hen.clip->get_child_by_name("btn_Read_var"));
  EXPECT_EQ(current_track(), "(1_01)_Read_The Red Hen.mp3");
  ASSERT_TRUE(playing());
  // The player's channel has to differ from the hub's, or a sound on one would take the place of
  // the track on the other.
  EXPECT_NE(player().resetting_sound_channel_var, hub->sound_channel_var);
  // Frame 2 is the highlighted state of a kind button, and frame 1 the normal one.
  EXPECT_EQ(frame_of(red_hen.clip->get_child_as<rt::Clip>("btn_Read_var")), 2);
  EXPECT_EQ(seek_bar().track_name(), "Read - The Red Hen");
  EXPECT_EQ(seek_bar().play_pause_frame(), statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE);
  // Read before any time passes, so the comparison after half a second proves that the pointer
  // moves along with the track.
  const double start = pointer_x();
  EXPECT_TRUE(heard_over(0.5));
  EXPECT_GT(pointer_x(), start);
  // The pointer's frame update leaves the input gate as whatever closed it left it.
  app::main::allow_click_function(false);
  loop->advance(0.2);
  EXPECT_FALSE(stage->input_enabled());
}

// Only the kind buttons and the unit blocks react. The card's title and the row's own label lie
// inside the same clips, so this guards against a tap handler on the whole card or row.
TEST_F(audio_player_fixture, ATapBetweenACardsButtonsOrOnALockedSlotsOwnRowLabelPlaysNothing) {
  open_player();
  const auto& red_hen = card("The Red Hen");
  tap(*red_hen.clip->get_child_by_name("title_var"));
  tap_tab("Read");
  tap(*row("Read", "1A").clip->get_child_by_name("label_var"));
  // One check covers both taps, because a track started by the first would still be the player's
  // sound after the tab change.
  EXPECT_FALSE(playing());
  EXPECT_FALSE(heard_over(0.3));
}

// The call text's kind depends on where the tap fell. A kind list passes its own kind, as in
// "Song_Night Owls", while a locked card on "All" has no single kind and passes "Listen".
TEST_F(audio_player_fixture, ATapOnALockedEntrySendsItsBookWithTheCallTextToThePreviewBox) {
  struct redirect_case {
    std::string list;
    std::string row;  // empty: the card of `title`
    int unit;
    std::string title, category, call_text;
  };
  const std::vector<redirect_case> cases{{"All", "", 0, "Up & Away", "0", "Listen_Up & Away"},
                                         {"Song", "2A", 1, "Night Owls", "1", "Song_Night Owls"},
                                         {"Read", "1A", 3, "Up & Away", "0", "Read_Up & Away"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call_text);
    open_player();
    tap_tab(c.list);
    // The two lists have different tap targets: the whole clip of a locked card, but only the
    // unit's block within a row. The unit is therefore unused for cards and given as 0.
    const auto target = c.row.empty() ? card(c.title).clip : row(c.list, c.row).block(c.unit);
    tap(*target);
    auto& screens = *hub->container_var;
    // The redirect closes the player, so the next round has to open it again.
    EXPECT_FALSE(bookshelf().playlist_var);
    // Both records must be held before their fields are read. They tell the preview box which
    // category and book to show.
    ASSERT_TRUE(screens.held_cat_var && screens.held_bk_var);
    EXPECT_EQ(screens.held_cat_var->text(statics::CAT_ARRAY_ID_STATIC), c.category);
    EXPECT_EQ(screens.held_bk_var->text(statics::BOOKS_TITLE_STATICS), c.title);
    ASSERT_TRUE(screens.p_box_var);
    // call_from_var is a variant, and get_if gives null when it holds something other than a
    // string. The assertion below it then ends the test before the pointer is used.
    const auto* call_text = std::get_if<std::string>(&screens.p_box_var->call_from_var);
    ASSERT_TRUE(call_text);
    EXPECT_EQ(*call_text, c.call_text);
    // Takes the box and the stored tracks away, so that the next round starts from the same state
    // as the first.
    screens.destroy_p_box_function();
    std::filesystem::remove_all(storage.root() / "AUDIO");
  }
}

// Matching a call text follows the same rules as the slots: the kind must be equal and the title
// complete. "Listen_The Red" finds nothing although "The Red Hen" has a Listen track, and the
// player then opens idle rather than failing.
TEST_F(audio_player_fixture, OpenedWithACallTextThePlayerPlaysTheTrackOfThatKindAndTitle) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Read_Who's Hungry?", "(1_06)_Read_Whos Hungry.mp3"},
      // "Ready" holds "Read", and the book has a Song track only.
      {"Read_Ready Steady", ""},
      {"Listen_The Red", ""}};
  for (const auto& [call_text, track] : cases) {
    SCOPED_TRACE(call_text);
    write_tracks();
    bookshelf().on_click_audiolist_function(call_text);
    ASSERT_TRUE(bookshelf().playlist_var);
    EXPECT_EQ(playing(), !track.empty());
    // With no match there is no current track to compare, so only the silence below is checked.
    if (!track.empty()) {
      EXPECT_EQ(current_track(), track);
    }
    EXPECT_EQ(heard_over(0.3), !track.empty());
    EXPECT_TRUE(stage->input_enabled());
    // The loading overlay fades before a tab takes the tap that closes the player.
    loop->advance(1);
    close_player();
    ASSERT_FALSE(bookshelf().playlist_var);
  }
}

// Drags the list by a point that lies on an open Read button. A drag wrongly taken for a tap would
// therefore start a track, which the playing() checks would catch.
TEST_F(audio_player_fixture, ALongListIsDraggedWithinItsRangeAndADragIsNoTap) {
  open_player();
  auto& cards = *list("All").holder;
  ASSERT_TRUE(list("All").draggable);
  ASSERT_TRUE(cards.mask());
  // The list's resting y is the upper end of its range. Dragging up makes y smaller, and dragging
  // down may not take it past this value.
  const double rest = cards.y();
  const auto grip = centre(*card("Who's Hungry?").clip->get_child_by_name("btn_Read_var"));
  press_and_release(grip, -60);
  // The travel is 60 and only more than 50 is asked for, which leaves room for distance lost
  // before the drag takes hold.
  EXPECT_LT(cards.y(), rest - 50);
  EXPECT_FALSE(playing());
  press_and_release(grip, -2000);
  const double highest_drag = cards.y();
  // A further upward drag from the end of the range must leave y exactly where it was, which shows
  // that the position is clamped and not just slowed.
  press_and_release(grip, -100);
  EXPECT_DOUBLE_EQ(cards.y(), highest_drag);
  // Part of the list has to stay below the resting edge, so it cannot be dragged wholly out of its
  // area.
  EXPECT_GT(cards.y(), rest - cards.height());
  press_and_release(grip, 3000);
  EXPECT_LE(cards.y(), rest);
  EXPECT_FALSE(playing());
}

TEST_F(audio_player_fixture, AReleaseUnderFourPixelsFromItsPressIsATap) {
  // Pins the threshold from both sides: a travel of 3 still plays, and 4 already counts as a drag.
  // Each round opens a fresh player, so the result of the first cannot leak into the second.
  for (const auto& [travel, plays] : std::vector<std::pair<double, bool>>{{3, true}, {4, false}}) {
    SCOPED_TRACE(travel);
    open_player();
    press_and_release(centre(*card("The Red Hen").clip->get_child_by_name("btn_Song_var")), travel);
    EXPECT_EQ(playing(), plays);
    close_player();
    std::filesystem::remove_all(storage.root() / "AUDIO");
  }
}

}  // namespace
}  // namespace audio_player_test
