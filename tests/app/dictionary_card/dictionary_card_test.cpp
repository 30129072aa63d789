// The dictionary card on a reading mode of its own: the word, its tense note, its picture or its meaning,
// the word spoken by flite on the shared channel, the speaker and the close button tapped through the stage.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/reader_package/dictionary_card_host.h"
#include "app/reader_package/dictionary_page_class.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/media/channel.h"
#include "runtime/media/mixer.h"
#include "runtime/media/voice.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::dictionary_page_class;

// The stage and the hub's static screen size both take these values, so the positions expected
// below follow from them.
constexpr int screen_width = 1024;
constexpr int screen_height = 768;

// Lies under the card as a reading mode does: a page button that a tap on the dimmed screen must not reach.
class mode_stand_in : public rt::Container, public app::dictionary_card_host {
 public:
  // The card is taken off the display list while the mode still holds it, and the reference is
  // dropped afterwards. Every call is counted, even one without a card, so a test can see a second
  // request.
  void delete_dictionary_function() override {
    ++deletes;
    if (card) remove_child(*card);
    card.reset();
  }

  std::shared_ptr<dictionary_page_class> card;
  int deletes = 0;
};

// A card is opened through `open` and lies over a page button that fills the screen. The tests see
// what the card does through the hub's shared channel, the count of page taps and the count of
// delete requests.
class dictionary_card : public ::testing::Test {
 protected:
  // Done once for all tests of the fixture, since it runs two outside programs: flite speaks the
  // word into a wav file and lame turns that into the mp3. Both must be installed, or the set-up
  // fails.
  static void SetUpTestSuite() {
    sounds_folder_ = std::make_unique<app_test::temporary_storage_root>();
    const auto wav = sounds_folder_->root() / "word.wav";
    word_mp3_ = sounds_folder_->root() / "word.mp3";
    ASSERT_EQ(std::system(("flite -t 'cafe' -o '" + wav.string() + "'").c_str()), 0);
    ASSERT_EQ(std::system(("lame --quiet -b 64 '" + wav.string() + "' '" + word_mp3_.string() + "'").c_str()),
              0);
  }
  static void TearDownTestSuite() { sounds_folder_.reset(); }

  void SetUp() override {
    // The screen size is static and outlives the test, so the earlier values are kept for
    // `TearDown`.
    earlier_size_ = {app::main::stage_fullScreenWidth, app::main::stage_fullScreenHeight};
    app::main::stage_fullScreenWidth = screen_width;
    app::main::stage_fullScreenHeight = screen_height;
    word_sound = rt::Sound::from_mp3_file(*loop, word_mp3_);
    ASSERT_TRUE(word_sound->is_ready()) << word_sound->error();
    stage->add_child(mode);
    // The button's art covers the full screen, so a tap that gets through the card is counted
    // wherever it lands.
    auto page_art = std::make_shared<rt::Shape>();
    page_art->begin_fill(0xffffff);
    page_art->draw_rect(0, 0, screen_width, screen_height);
    page_art->end_fill();
    page_button->add_child(page_art);
    page_button->add_listener(rt::event_type::click, [this](rt::Event&) { ++page_taps; });
    mode->add_child(page_button);
  }

  void TearDown() override {
    // The mode, and with it a card that is still open, leaves the stage while the loop and the hub
    // still exist.
    stage->remove_children();
    app::main::stage_fullScreenWidth = earlier_size_.first;
    app::main::stage_fullScreenHeight = earlier_size_.second;
  }

  std::shared_ptr<dictionary_page_class> open(const std::string& word, bool with_picture,
                                              std::optional<std::string> meaning = std::nullopt) {
    // The form decides whether the picture is handed over; the meaning is passed in either form,
    // so a test can check that the picture form ignores it.
    const auto& form = with_picture ? dictionary_page_class::PICTURE_WITHOUT_MEANING
                                    : dictionary_page_class::MEANING_WITHOUT_PICTURE;
    // The mode keeps the reference, because `delete_dictionary_function` finds the card through
    // it. A test that opens several cards has to delete each one before the next, or the old one
    // stays a child of the mode.
    mode->card = std::make_shared<dictionary_page_class>(word, word_sound, with_picture ? picture : nullptr,
                                                         form, std::move(meaning));
    mode->add_child(mode->card);
    return mode->card;
  }

  std::shared_ptr<rt::TextField> field(const dictionary_page_class& card, const std::string& name) const {
    // Null both when the card has been taken apart and when the current frame has no text field of
    // that name.
    return card.box_var ? card.box_var->get_child_as<rt::TextField>(name) : nullptr;
  }

  void tap_at(double x, double y) {
    stage->pointer_down(x, y);
    stage->pointer_up(x, y);
  }
  void tap(const rt::DisplayObject& object) {
    // Aims at the centre of the object's bounds on the stage, so the press goes through the normal
    // hit test and can be caught by whatever lies on top.
    const auto bounds = object.bounds_in(nullptr);
    tap_at(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  }

  // Whether the shared channel plays the word's sound from its start.
  ::testing::AssertionResult speaks_word_from_start() const {
    const auto& channel = hub.sound_channel_var;
    if (!channel->voice() || channel->voice()->state() != rt::Voice::State::playing) {
      return ::testing::AssertionFailure() << "the shared channel plays nothing";
    }
    // A voice that has played for a while has fewer frames left than the sound holds. The
    // comparison therefore works only while the clock has not moved since the sound began.
    if (channel->voice()->frames_left() != word_sound->frame_count()) {
      return ::testing::AssertionFailure()
             << "the shared channel plays something else, or not from its start";
    }
    return ::testing::AssertionSuccess();
  }

  // False for a channel without a voice, so it cannot pass for a channel that has played nothing.
  static bool stopped(const std::shared_ptr<rt::Channel>& channel) {
    return channel->voice() && channel->voice()->state() == rt::Voice::State::stopped;
  }

  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  app::main hub;
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(*loop, screen_width, screen_height);
  std::shared_ptr<mode_stand_in> mode = std::make_shared<mode_stand_in>();
  std::shared_ptr<rt::Container> page_button = std::make_shared<rt::Container>();
  std::shared_ptr<rt::Sound> word_sound;
  std::shared_ptr<const rt::Image> picture = make_picture();
  int page_taps = 0;

 private:
  static std::shared_ptr<const rt::Image> make_picture() {
    // Four bytes for each of 40 by 30 pixels, 4800 in all. `std::get` throws if the image could
    // not be made, so a failure shows at once.
    const std::vector<std::uint8_t> red(40 * 30 * 4, 0xff);
    return std::get<std::shared_ptr<rt::Image>>(rt::Image::from_rgba(40, 30, red));
  }

  static inline std::unique_ptr<app_test::temporary_storage_root> sounds_folder_;
  static inline std::filesystem::path word_mp3_;
  std::pair<double, double> earlier_size_;
};

// `frame` is the frame of the art: 1 for the picture form, 2 for a meaning without a tense note, 3
// for a meaning with one. An empty `tense` means that no note may be visible.
struct word_case {
  std::string word;
  bool with_picture;
  int frame;
  std::string shown_word;
  std::optional<std::string> tense;
};

// The note runs from the first opening bracket to the first closing one after it. "sat (past) (of
// sit)" thus shows "sat ", with its blank, and "(past)"; the rest is not shown. Brackets that do
// not form a pair in this order stay part of the word. The accent is added for exactly "cafe", not
// for "Cafe" or "cafes".
TEST_F(dictionary_card, TheWordAndItsTenseNoteTakeTheirFieldsOnTheFrameOfTheirForm) {
  const std::vector<word_case> cases{
      {"cafe", true, 1, "café", std::nullopt},
      {"Cafe", false, 2, "Cafe", std::nullopt},
      {"cafes", true, 1, "cafes", std::nullopt},
      {"ran (past of run)", true, 1, "ran ", "(past of run)"},
      {"ran (past of run)", false, 3, "ran ", "(past of run)"},
      {"sat (past) (of sit)", false, 3, "sat ", "(past)"},
      {"swim (", false, 2, "swim (", std::nullopt},
      {"swim )", true, 1, "swim )", std::nullopt},
      {"went) (go", false, 2, "went) (go", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word + (c.with_picture ? ", picture form" : ", meaning form"));
    auto card = open(c.word, c.with_picture, "a meaning");
    ASSERT_TRUE(card->box_var);
    EXPECT_EQ(card->box_var->current_frame(), c.frame);
    ASSERT_TRUE(field(*card, "word_textfield_var"));
    EXPECT_EQ(field(*card, "word_textfield_var")->text(), c.shown_word);
    auto tense = field(*card, "tense_textfield_var");
    if (c.tense) {
      ASSERT_TRUE(tense);
      EXPECT_TRUE(tense->visible());
      EXPECT_EQ(tense->text(), *c.tense);
    } else if (tense) {
      EXPECT_FALSE(tense->visible());
    }
    // Takes this card away before the next `open` overwrites the mode's reference to it.
    mode->delete_dictionary_function();
  }
}

TEST_F(dictionary_card, ThePictureFormStretchesThePictureOverItsPlaceAndShowsNoMeaning) {
  auto card = open("hen", true, "a bird that lays eggs");
  ASSERT_TRUE(card->box_var);
  const auto box = card->box_var->bounds_in(nullptr);
  // 768 / 1.3 is about 590.8, and the box is centred at 512, 384.
  EXPECT_NEAR(box.height, screen_height / 1.3, 1e-6);
  EXPECT_NEAR(box.x + box.width / 2, screen_width / 2.0, 1e-6);
  EXPECT_NEAR(box.y + box.height / 2, screen_height / 2.0, 1e-6);

  auto placement = card->box_var->get_child_by_name("picture_placement_var");
  auto bitmap = card->box_var->get_child_as<rt::Bitmap>("picture_var");
  ASSERT_TRUE(placement && bitmap);
  EXPECT_EQ(bitmap->image(), picture);
  const auto place = placement->bounds_in(nullptr);
  const auto shown = bitmap->bounds_in(nullptr);
  EXPECT_NEAR(shown.x, place.x, 1e-6);
  EXPECT_NEAR(shown.y, place.y, 1e-6);
  // Width and height are matched separately, so the picture fills its place without regard to its
  // own 40 by 30 proportions.
  EXPECT_NEAR(shown.width, place.width, 1e-6);
  EXPECT_NEAR(shown.height, place.height, 1e-6);
  // Looks at the text fields directly in the box for the meaning that was passed in.
  for (const auto& child : card->box_var->children()) {
    auto text = std::dynamic_pointer_cast<rt::TextField>(child);
    if (text) {
      EXPECT_NE(text->text(), "a bird that lays eggs");
    }
  }
}

TEST_F(dictionary_card, TheMeaningFormShowsTheMeaningLineByLineOrKeepsTheArtsText) {
  // Reads the art's own text from a fresh clip on frame 2, so the test does not have to repeat the
  // wording.
  auto art = rt::AssetLibrary::current().make_clip("common_ui.bg_dictionary_linkage").clip;
  ASSERT_TRUE(art);
  art->go_to_and_stop(2);
  const auto arts_text = art->get_child_as<rt::TextField>("meaning_textfield_var")->text();
  // An empty meaning is treated like none at all: in both cases the field is left as the art has
  // it.
  const std::vector<std::pair<std::optional<std::string>, std::string>> cases{
      {"a bird\non a farm\nthat lays eggs", "a bird\non a farm\nthat lays eggs"},
      {"", arts_text},
      {std::nullopt, arts_text},
  };
  for (const auto& [meaning, shown] : cases) {
    SCOPED_TRACE(meaning.value_or("none"));
    auto card = open("hen", false, meaning);
    EXPECT_FALSE(card->box_var->get_child_by_name("picture_var"));
    auto meaning_field = field(*card, "meaning_textfield_var");
    ASSERT_TRUE(meaning_field);
    EXPECT_EQ(meaning_field->text(), shown);
    mode->delete_dictionary_function();
  }
  auto card = open("hen", false, "a bird\non a farm\nthat lays eggs");
  EXPECT_EQ(field(*card, "meaning_textfield_var")->num_lines(), 3u);
}

TEST_F(dictionary_card, OpeningStopsTheNarrationAndSpeaksTheWordAgainOnTheSpeaker) {
  // The narration uses the same sound as the word. Advancing by 0.2 seconds leaves it fewer
  // frames, which sets it apart from a word that has just begun.
  hub.play_on_shared_channel_function(word_sound);
  loop->advance(0.2);
  // The channel is held before the card opens, so its state can still be read if the hub moves on
  // to another one.
  const auto narration = hub.sound_channel_var;
  auto card = open("hen", true);
  EXPECT_TRUE(stopped(narration));
  EXPECT_TRUE(speaks_word_from_start());

  loop->advance(0.3);
  // Taken after 0.3 seconds of speech: the tap has to stop this saying and start the word from its
  // first frame again, not let it run on.
  const auto first_saying = hub.sound_channel_var;
  tap(*card->box_var->get_child_by_name("btn_dictionary_speaker_var"));
  EXPECT_TRUE(stopped(first_saying));
  EXPECT_TRUE(speaks_word_from_start());
}

TEST_F(dictionary_card, TheDimmedScreenTakesTheTapsMeantForThePageBelow) {
  auto card = open("hen", true);
  // Both points lie near the corners, well outside the centred box, which covers roughly y 89 to
  // 679. The tap neither reaches the page nor closes the card.
  tap_at(4, 4);
  tap_at(screen_width - 4, screen_height - 4);
  EXPECT_EQ(page_taps, 0);
  EXPECT_EQ(mode->deletes, 0);
  EXPECT_TRUE(card->stage());
}

TEST_F(dictionary_card, TheCloseButtonHasTheModeRemoveTheCardWhichStopsTheWordAndTakesItselfApart) {
  auto card = open("hen", true);
  const auto saying = hub.sound_channel_var;
  auto speaker = card->box_var->get_child_by_name("btn_dictionary_speaker_var");
  auto cross = card->box_var->get_child_by_name("btn_red_cross_var");
  // Box, speaker and cross are held here so that they can be examined after the card has let go of
  // them.
  const auto box = card->box_var;
  // A weak reference, since a strong one would keep the picture alive and hide whether the card
  // released it.
  std::weak_ptr<rt::DisplayObject> shown_picture = box->get_child_by_name("picture_var");
  tap(*cross);
  // The card does not remove itself: the cross asks the mode, and taking the card off the stage
  // then stops the word and clears the box.
  EXPECT_EQ(mode->deletes, 1);
  EXPECT_FALSE(card->stage());
  EXPECT_TRUE(stopped(saying));
  EXPECT_FALSE(card->box_var);
  EXPECT_FALSE(box->parent());
  EXPECT_TRUE(shown_picture.expired());
  EXPECT_FALSE(speaker->has_listener(rt::event_type::click));
  EXPECT_FALSE(cross->has_listener(rt::event_type::click));
  tap_at(4, 4);
  // Exactly one tap: the press on the cross did not reach the page, and the page can be tapped
  // again once the card is gone.
  EXPECT_EQ(page_taps, 1);
}

TEST_F(dictionary_card, ACardThatGoesWithItsModeStopsTheWord) {
  open("hen", false, "a bird");
  const auto saying = hub.sound_channel_var;
  // The mode goes and not the card, so `delete_dictionary_function` plays no part; leaving the
  // stage is enough to stop the word. The mode still holds the card, and its box is already
  // cleared.
  stage->remove_child(*mode);
  EXPECT_TRUE(stopped(saying));
  EXPECT_FALSE(mode->card->box_var);
}

TEST(dictionary_card_art, EachFrameHoldsTheChildrenOfItsForm) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Every fault of the library counts here, in whichever document; the message shows the first
  // one.
  ASSERT_TRUE(library.load_errors().empty()) << library.load_errors().front();
  auto art = library.make_clip("common_ui.bg_dictionary_linkage").clip;
  ASSERT_TRUE(art);
  ASSERT_EQ(art->total_frames(), 3);
  // Listed in frame order, entry 0 for frame 1. The speaker and the cross belong to all three
  // frames and are added in the loop.
  const std::vector<std::vector<std::string>> children{
      {"word_textfield_var", "tense_textfield_var", "picture_placement_var"},
      {"word_textfield_var", "meaning_textfield_var"},
      {"word_textfield_var", "tense_textfield_var", "meaning_textfield_var"},
  };
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    art->go_to_and_stop(frame);
    auto names = children[frame - 1];
    names.insert(names.end(), {"btn_dictionary_speaker_var", "btn_red_cross_var"});
    for (const auto& name : names) EXPECT_TRUE(art->get_child_by_name(name)) << name;
  }
  art->go_to_and_stop(2);
  EXPECT_TRUE(art->get_child_as<rt::TextField>("meaning_textfield_var")->multiline());
}

}  // namespace
