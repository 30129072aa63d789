// Keyframe soundtracks heard on the virtual sound device: when a clip starts, keeps and stops the sound of a
// keyframe, from a file beside its document or a built-in sound of the library.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "runtime/assets/asset_library.h"
#include "runtime/display/stage.h"
#include "runtime/media/mixer.h"
#include "tests/runtime/media/media_files.h"

namespace {
namespace stdfs = std::filesystem;

// A two-keyframe song of 2 s at 10 frames a second; its first keyframe sounds a 3 s tone beside the document.
constexpr const char* song_text = R"({"format": 1, "root": "song", "classes": {"song": {"frame_rate": 10,
  "frames": [{"sound": "tune.mp3", "span": 10}, {"span": 10}]}}})";

struct Soundtrack : ::testing::Test {
  void SetUp() override {
    stdfs::create_directories(files.folder() / "library");
    stdfs::create_directories(files.folder() / "sounds");
    stdfs::rename(files.tone_mp3("pop.mp3", 0.5, 44100), files.folder() / "sounds" / "pop.mp3");
    files.tone_mp3("tune.mp3", 3, 44100);
    library = std::make_unique<rt::AssetLibrary>(files.folder());
    loop.service<rt::Mixer>().on_virtual_output([this](std::span<const float> frames) {
      for (float sample : frames) loudest = std::max(loudest, std::abs(sample));
    });
  }

  std::shared_ptr<rt::Clip> make(const std::string& text) {
    auto parsed = rt::ClipDocument::parse(text, files.folder());
    EXPECT_TRUE(parsed.document) << parsed.error;
    if (!parsed.document) return nullptr;
    auto made = library->make_clip(parsed.document);
    EXPECT_TRUE(made.clip) << made.error;
    return made.clip;
  }

  // Whether the device played anything audible over the next `seconds`.
  bool heard_over(double seconds) {
    loudest = 0;
    loop.advance(seconds);
    return loudest > 0.05f;
  }

  media_test::MediaFiles files;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 400, 300);
  std::unique_ptr<rt::AssetLibrary> library;
  float loudest = 0;
};

TEST_F(Soundtrack, PlaysFromItsKeyframeAcrossTheFramesAfterUntilTheClipStops) {
  auto song = make(song_text);
  ASSERT_TRUE(song);
  song->go_to_and_stop(1);
  stage->add_child(song);
  EXPECT_FALSE(heard_over(0.3));  // a stopped clip is silent
  song->go_to_and_play(1);
  EXPECT_TRUE(heard_over(0.3));
  loop.advance(1.0);
  EXPECT_EQ(song->current_frame(), 14);
  EXPECT_TRUE(heard_over(0.3));  // the second keyframe has no sound of its own: the first plays on
  song->stop();
  EXPECT_FALSE(heard_over(0.3));
  song->play();  // mid-keyframe: nothing to start
  EXPECT_FALSE(heard_over(0.3));
}

TEST_F(Soundtrack, JumpsLeavingTheStageAndGoingEndIt) {
  struct Case {
    const char* what;
    std::function<void(std::shared_ptr<rt::Clip>&)> end;
  };
  const Case cases[] = {
      {"a jump", [](std::shared_ptr<rt::Clip>& song) { song->go_to_and_play(15); }},
      {"a jump that stops", [](std::shared_ptr<rt::Clip>& song) { song->go_to_and_stop(2); }},
      {"leaving the stage", [](std::shared_ptr<rt::Clip>& song) { song->remove_from_parent(); }},
      {"going", [](std::shared_ptr<rt::Clip>& song) {
         song->remove_from_parent();
         song.reset();
       }},
  };
  for (const auto& c : cases) {
    auto song = make(song_text);
    ASSERT_TRUE(song);
    stage->add_child(song);  // a clip made playing starts its first keyframe's sound on arriving
    EXPECT_TRUE(heard_over(0.2)) << c.what;
    c.end(song);
    EXPECT_FALSE(heard_over(0.3)) << c.what;
    if (song) song->remove_from_parent();
  }
}

TEST_F(Soundtrack, ALoopStartsItAgainAndAClipOffTheStageIsSilent) {
  auto song = make(song_text);
  ASSERT_TRUE(song);
  EXPECT_FALSE(heard_over(0.3));
  stage->add_child(song);
  loop.advance(3.2);  // the first tone ended at 3 s; the clip looped before 2 s and started another
  EXPECT_TRUE(heard_over(0.5));
}

// A nested instance is made anew at every keyframe of its parent: its soundtrack is read once while a clip
// holds it, so the file is not read again (here: it is gone and the sound still plays).
TEST_F(Soundtrack, ClipsOfOneFileShareItsSoundtrackWhileOneHoldsIt) {
  auto first = make(song_text);
  ASSERT_TRUE(first);
  stdfs::remove(files.folder() / "tune.mp3");
  auto second = make(song_text);
  ASSERT_TRUE(second);
  first.reset();
  stage->add_child(second);
  EXPECT_TRUE(heard_over(0.3));
  second->remove_from_parent();
  second.reset();
  auto third = make(song_text);  // none held it: the file is read again, and is gone
  stage->add_child(third);
  EXPECT_FALSE(heard_over(0.3));
}

TEST_F(Soundtrack, LibraryArtSoundsABuiltInSoundAndAMissingFileNothing) {
  auto pop = make(R"({"format": 1, "root": "pop", "classes": {"pop": {"frames": [{"sound": "pop"}, {}]}}})");
  ASSERT_TRUE(pop);
  stage->add_child(pop);
  EXPECT_TRUE(heard_over(0.2));
  pop->remove_from_parent();
  auto ghost = make(R"({"format": 1, "root": "ghost", "classes": {"ghost": {"frames": [{"sound": "ghost.mp3"}, {}]}}})");
  ASSERT_TRUE(ghost);
  stage->add_child(ghost);
  EXPECT_FALSE(heard_over(0.3));
}

}  // namespace
