// What both reading modes do alike: the keyword's dictionary card, at most one, with the page staying after it
// closes; and the teardown, after which a second mode gets every tap and the ended one none.

#include "tests/app/reading_modes/reading_modes_fixture.h"

namespace reading_modes_test {
namespace {

using app::dictionary_page_class;
using app::statics;

enum class mode_kind { read_to_me, read_by_myself };

const char* name_of(mode_kind kind) { return kind == mode_kind::read_to_me ? "read to me" : "read by myself"; }

class reading_modes_test : public reading_modes_fixture {
 protected:
  // Both kinds come back as their common base, so the tests drive them through one interface.
  // start_mode has already stored the mode in the reader and added it to the display, so the mode
  // runs from here on.
  std::shared_ptr<app::reading_mode_class> start(mode_kind kind) {
    if (kind == mode_kind::read_to_me) return start_mode<app::read_to_me_class>();
    return start_mode<app::read_by_myself_class>();
  }

  // Looks at direct children, without going down into nested clips. The child's name in the
  // message tells which button kept a listener.
  void expect_no_tap_handling(const rt::Container& container) {
    for (const auto& child : container.children()) {
      EXPECT_FALSE(child->has_listener(rt::event_type::click)) << child->name();
    }
  }
};

TEST_F(reading_modes_test, AKeywordTapStopsTheNarrationOpensOneCardAndThePageStaysAfterItCloses) {
  // btn_5 names no word of the dictionary: it opens nothing and leaves the narration alone.
  for (auto kind : {mode_kind::read_to_me, mode_kind::read_by_myself}) {
    SCOPED_TRACE(name_of(kind));
    auto mode = start(kind);
    // Read to me narrates page 2 by itself, while read by myself waits for the play button. After
    // this tap both kinds are in the same state.
    if (kind == mode_kind::read_by_myself) tap_bar("btn_play_vocal_var");
    loop->advance(0.3);
    // About 0.32 s into a narration of one second. Level 0.2 belongs to book frame 2, so heard()
    // gives 2.
    ASSERT_EQ(heard(), 2);
    tap_page("btn_5");
    EXPECT_FALSE(mode->dictionary_var);
    EXPECT_EQ(heard(), 2);
    EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);

    tap_page("btn_0");
    auto card = mode->dictionary_var;
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parent(), mode.get());
    EXPECT_EQ(card->word_var, "hen");
    EXPECT_EQ(card->mode_var, dictionary_page_class::PICTURE_WITHOUT_MEANING);
    EXPECT_EQ(play_button_frame(), statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    // The card speaks its word at level 0.9, which matches none of the narration levels 0.1 to
    // 0.4, so heard() gives other_sound.
    EXPECT_EQ(heard(), other_sound);
    // A second keyword tapped under an open card must be ignored. Comparing the pointers also
    // catches a card that was replaced by a new one.
    tap_page("btn_1");
    EXPECT_EQ(mode->dictionary_var, card);

    mode->delete_dictionary_function();
    EXPECT_FALSE(mode->dictionary_var);
    EXPECT_FALSE(card->parent());
    // The helper returns its limit itself when the page stays, so exact equality holds. Five
    // seconds is well past the one-second narration, so a page turn still pending would show.
    EXPECT_EQ(seconds_until_page_leaves(2, 5), 5);

    tap_page("btn_1");
    ASSERT_TRUE(mode->dictionary_var);
    EXPECT_EQ(mode->dictionary_var->mode_var, dictionary_page_class::MEANING_WITHOUT_PICTURE);
    EXPECT_EQ(mode->dictionary_var->meaning_var, std::optional<std::string>("to go\nfast"));
    end_mode();
    // The mode is still held here and its dictionary_var is read after the teardown, so the card
    // has to leave the display with its parent while the pointer stays set.
    EXPECT_FALSE(mode->dictionary_var->on_stage());
  }
}

TEST_F(reading_modes_test, AnEndedModeLetsGoOfEveryTapRewindsItsAnimationAndASecondModeGetsThemAll) {
  const mode_kind kinds[] = {mode_kind::read_to_me, mode_kind::read_by_myself};
  for (auto first_kind : kinds) {
    for (auto second_kind : kinds) {
      SCOPED_TRACE(testing::Message() << name_of(first_kind) << ", then " << name_of(second_kind));
      auto first = start(first_kind);
      tap_bar("btn_next_var");
      tap_bar("btn_next_var");
      ASSERT_EQ(book->current_frame(), 4);
      tap_page("btn_play_clip");
      // The animation of page 4 runs for 11/12 s, so at 0.3 s it is in mid-run and the rewind to
      // frame 1 below is a real change.
      loop->advance(0.3);
      auto animation = instruction_animation();
      auto clip_button = book->get_child_by_name("btn_play_clip");

      // Takes the mode off without restarting the book, which stays on frame 4 so that the page's
      // button and animation can still be examined.
      reader->remove_mode();
      EXPECT_FALSE(animation->playing());
      EXPECT_EQ(animation->current_frame(), 1);
      EXPECT_EQ(heard(), silence);
      loop->advance(1);
      // The book's art gives this button alpha 0. Reading 1 a full second after the teardown shows
      // that no leftover fade is still moving it.
      EXPECT_DOUBLE_EQ(clip_button->alpha(), 1);
      expect_no_tap_handling(*bar);
      expect_no_tap_handling(*book);

      reader->restart_book();
      auto second = start(second_kind);
      tap_bar("btn_next_var");
      // One tap moves one page, from 2 to 3. If the first mode still listened, the same tap could
      // turn two pages.
      EXPECT_EQ(book->current_frame(), 3);
      tap_bar("btn_keywords_var");
      EXPECT_FALSE(second->show_words_var);
      tap_bar("btn_previous_var");
      EXPECT_EQ(book->current_frame(), 2);
      tap_page("btn_listen_0");
      EXPECT_EQ(heard(), other_sound);
      EXPECT_EQ(second->extra_sound_array_var.size(), 1u);

      // The ended mode keeps the state it had on page 4. The taps on next, keywords, previous and
      // listen must have changed the second mode alone.
      EXPECT_EQ(first->current_page_index_var, 4);
      EXPECT_TRUE(first->show_words_var);
      EXPECT_TRUE(first->extra_sound_array_var.empty());
      EXPECT_EQ(reader->clear_mode_calls, 0);
      reader->remove_mode();
      reader->restart_book();
    }
  }
}

}  // namespace
}  // namespace reading_modes_test
