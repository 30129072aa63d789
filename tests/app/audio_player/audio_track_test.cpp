// Track file names read into their fields, and books' titles matched to them.

#include "app/misc_package/audio_track.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using app::audio_track;

// Checks how a track's file name is parsed into level, unit, kind and title, and how those fields
// are then matched to a book. Parsing is all or nothing: a name that strays from the pattern gives
// no track at all, so matching works only on complete fields.
TEST(audio_track, ReadsTheFieldsOfNamesThatFollowThePatternAndNothingOfOthers) {
  struct name_case {
    std::string name;
    std::optional<std::vector<std::string>> fields;  // level, unit, kind, title
  };
  const std::vector<name_case> cases{
      {"(1_03)_Read_The Hungry Goat.mp3", {{"1", "3", "Read", "The Hungry Goat"}}},
      {"(0_05)_Listen_Little Star.mp3", {{"0", "5", "Listen", "Little Star"}}},
      {"(6_10)_Music_Ready Steady.mp3", {{"6", "10", "Music", "Ready Steady"}}},
      {"(1_3)_Read_The Hungry Goat.mp3", std::nullopt},
      {"(1_103)_Read_The Hungry Goat.mp3", std::nullopt},
      {"(1_03)_Reading_The Hungry Goat.mp3", std::nullopt},
      {"(1_03)_Read_The_Hungry Goat.mp3", std::nullopt},
      {"(1_03)_Read_.mp3", std::nullopt},
      {"(1_03)_Read_The Hungry Goat.wav", std::nullopt},
      {"1_03_Read_The Hungry Goat.mp3", std::nullopt},
      {"(x_03)_Read_The Hungry Goat.mp3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is put in front to show that only the file name is parsed.
    auto track = audio_track::from_path("/storage/AUDIO/" + c.name);
    ASSERT_EQ(track.has_value(), c.fields.has_value());
    // Names that must be refused end here, since they have no fields to compare.
    if (!track) continue;
    EXPECT_EQ(
        (std::vector<std::string>{track->level, std::to_string(track->unit), track->kind, track->title}),
        *c.fields);
  }
}

// Punctuation is dropped from the book's title and the rest must then be equal as a whole, in both
// directions: "Rain" does not match "Rain Again", nor the reverse.
TEST(audio_track, MatchesABooksTitleLessItsPunctuationButNeverAPartOfALongerTitle) {
  auto track = [](const std::string& title) {
    // Dereferences the result unchecked, so the titles passed in must fit the pattern, without an
    // underscore for instance.
    return *audio_track::from_path("(1_01)_Read_" + title + ".mp3");
  };
  EXPECT_TRUE(track("Whos Hungry").of_title("Who's Hungry?"));
  EXPECT_TRUE(track("Ready Steady Go").of_title("Ready, Steady, Go."));
  // Only the full stop is dropped, not the space before it, so the track's title needs the
  // trailing space as well.
  EXPECT_TRUE(track("Go ").of_title("Go ."));
  EXPECT_TRUE(track("Mr Fox").of_title("Mr. Fox"));
  EXPECT_FALSE(track("Rain Again").of_title("Rain"));
  EXPECT_FALSE(track("Rain").of_title("Rain Again"));
  EXPECT_TRUE(track("The Red Hen").of_book("1", 1, "The Red Hen"));
  EXPECT_FALSE(track("The Red Hen").of_book("1", 2, "The Red Hen"));
  EXPECT_FALSE(track("The Red Hen").of_book("0", 1, "The Red Hen"));
}

}  // namespace
