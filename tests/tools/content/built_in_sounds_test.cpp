// The built-in sounds are committed under assets/sounds: each one of the table and each extra sound of the
// demo books is there and decodes, fits the timing of the feedback around it, and is exactly what the
// content maker makes from the table and the books.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "runtime/media/audio_format.h"
#include "runtime/media/mp3_decoder.h"
#include "tools/content/built_in_sound_table.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/sound_maker.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

const std::filesystem::path sounds_folder = std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "assets" / "sounds";

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<BuiltInSound> all_sounds() {
  auto read = DemoBookList::read_file(DemoBookList::default_file());
  EXPECT_EQ(read.error, "");
  return BuiltInSoundTable::with_extra_sounds(read.books);
}

double decoded_seconds(const std::string& name) {
  auto decoded = rt::Mp3Decoder::decode(read_bytes(sounds_folder / (name + ".mp3")));
  EXPECT_TRUE(decoded.ok()) << name << ": " << decoded.error;
  return rt::audio::seconds_of(decoded.frames.size() / decoded.channel_count);
}

TEST(BuiltInSounds, EverySoundIsCommittedAndDecodesToSound) {
  for (const auto& sound : all_sounds()) {
    EXPECT_GT(decoded_seconds(sound.name), 0.2) << sound.name;
  }
}

TEST(BuiltInSounds, TheFolderHoldsNothingButTheTableAndTheExtraSounds) {
  std::set<std::string> names, files;
  for (const auto& sound : all_sounds()) names.insert(sound.name);
  for (const auto& entry : std::filesystem::directory_iterator(sounds_folder)) {
    files.insert(entry.path().stem().string());
  }
  EXPECT_EQ(files, names);
}

// A reward voice is followed by the word at 1.5 s and an answer-is voice by the answer at 1.5 s, neither
// stopping it: a longer voice would talk over them.
TEST(BuiltInSounds, RewardAndAnswerVoicesEndBeforeWhatFollowsThem) {
  for (const auto& sound : BuiltInSoundTable::sounds()) {
    if (sound.use == BuiltInSound::Use::reward || sound.use == BuiltInSound::Use::answer_is) {
      EXPECT_LT(decoded_seconds(sound.name), 1.5) << sound.name;
    }
  }
}

TEST(BuiltInSounds, CommittedFilesAreWhatTheTableAndTheBooksMake) {
  TemporaryFolder work("built_in_sounds_test_");
  SoundMaker maker(work.path());
  for (const auto& sound : all_sounds()) {
    auto made = work.path() / (sound.name + ".mp3");
    ASSERT_EQ(maker.make(sound, made), "") << sound.name;
    EXPECT_EQ(read_bytes(made), read_bytes(sounds_folder / (sound.name + ".mp3")))
        << sound.name << " differs: run `content sounds` and commit assets/sounds";
  }
}

}  // namespace
}  // namespace content
