#include "tools/content/sound_maker.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/fs/storage.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mp3_decoder.h"
#include "tools/content/temporary_folder.h"

namespace content {
namespace {

// Without the speech programs a sound fails as a value naming the program, and no file is left behind.
TEST(SoundMaker, AMissingProgramIsAnErrorAndLeavesNoFile) {
  TemporaryFolder folder("sound_maker_test_");
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (folder.path() / "no_programs").c_str(), 1);
  auto error = SoundMaker(folder.path()).speak("Well done!", folder.path() / "done.mp3");
  setenv("PATH", path.c_str(), 1);
  EXPECT_NE(error.find("flite: cannot start"), std::string::npos) << error;
  EXPECT_FALSE(rt::fs::exists(folder.path() / "done.mp3"));
}

// The audio player's song and music tracks: notes a quarter of a second apart, the same bytes on every run so
// that packs made twice are equal.
TEST(SoundMaker, ATuneHoldsItsNotesInTurnAndIsTheSameOnEveryRun) {
  TemporaryFolder folder("sound_maker_test_");
  SoundMaker maker(folder.path());
  auto tune = maker.tune({"C5", "E5", "G5", "C6"});
  ASSERT_EQ(tune.error, "");
  EXPECT_EQ(maker.tune({"C5", "E5", "G5", "C6"}).mp3, tune.mp3);
  auto decoded = rt::Mp3Decoder::decode(tune.mp3);
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  auto seconds = rt::audio::seconds_of(decoded.frames.size() / decoded.channel_count);
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 3.5);
  EXPECT_NE(maker.tune({}).error, "");
}

}  // namespace
}  // namespace content
