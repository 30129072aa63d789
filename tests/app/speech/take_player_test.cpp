// The take player on the virtual sound device: what it plays at a speed, where it ends, stop, and a
// playing that outlives its player.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/sr_manager_package/OrvelSoundPlayer.h"
#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mixer.h"
#include "tests/app/temporary_storage_root.h"

namespace {

constexpr std::size_t block = rt::audio::block_frames;

class TakePlayerTest : public ::testing::Test {
 protected:
  TakePlayerTest() {
    loop.service<rt::Mixer>().on_virtual_output(
        [this](std::span<const float> frames) { heard.insert(heard.end(), frames.begin(), frames.end()); });
  }

  // Frames are numbered modulo this, to fit a 16-bit sample.
  static constexpr long numbering = 32000;

  // A sound of `frames` frames at 44,100 Hz whose frame i holds i + 1 (modulo the numbering), so every
  // frame played tells which source frame it came from.
  static std::shared_ptr<rt::Sound> numbered_sound(std::size_t frames) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < frames; ++i) {
      auto sample = static_cast<std::uint16_t>(i % numbering + 1);
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xff));
      bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
    }
    return rt::Sound::from_pcm16(bytes, 1, rt::audio::frame_rate);
  }

  // The source frame that played frame k of the output.
  long source_frame_of(std::size_t k) const { return std::lround(heard[2 * k] * 32768.0f) - 1; }
  std::size_t frames_played() const {
    std::size_t played = 0;
    for (std::size_t k = 0; k < heard.size() / 2; ++k) played += heard[2 * k] != 0.0f;
    return played;
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::vector<float> heard;
};

TEST_F(TakePlayerTest, AtSpeedOneTheSoundPlaysThenTheRestOfItsLastBlockFromItsStart) {
  app::OrvelSoundPlayer player;
  player.playLoadedSound(numbered_sound(5000));
  loop.advance(1);
  ASSERT_EQ(frames_played(), 3 * block);
  for (std::size_t k = 0; k < 5000; ++k) ASSERT_EQ(source_frame_of(k), static_cast<long>(k));
  for (std::size_t k = 5000; k < 3 * block; ++k) ASSERT_EQ(source_frame_of(k), static_cast<long>(k - 5000));
}

TEST_F(TakePlayerTest, AtSpeed072ASecondPlaysThirtyBlocksSteppingThroughTheSource) {
  app::OrvelSoundPlayer player;
  player.playbackSpeed(0.72);
  player.playLoadedSound(numbered_sound(44100));
  int completions = 0;
  double ended_at = 0;
  player.channel()->on_complete([&] {
    ++completions;
    ended_at = loop.now();
  });
  loop.advance(3);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(ended_at, 30.0 * block / rt::audio::frame_rate, 1e-6);
  ASSERT_EQ(frames_played(), 30 * block);
  // Frame by frame no interpolation: each output frame is a source frame at most one step on.
  for (std::size_t k = 1; k < 61000; ++k) {
    auto step = (source_frame_of(k) - source_frame_of(k - 1) + numbering) % numbering;
    ASSERT_TRUE(step == 0 || step == 1) << k;
  }
  EXPECT_NEAR(source_frame_of(61000), static_cast<long>(61000 * 0.72) % numbering, 1);
  // The last frames of the last block come from the source's beginning.
  EXPECT_LT(source_frame_of(30 * block - 1), 200);
}

TEST_F(TakePlayerTest, StopEndsThePlaying) {
  app::OrvelSoundPlayer player;
  player.playLoadedSound(numbered_sound(44100));
  loop.advance(0.2);
  player.stop();
  auto played = frames_played();
  loop.advance(1);
  EXPECT_EQ(frames_played(), played);
  EXPECT_LT(played, 44100u / 2);
  player.stop();  // nothing being fed: nothing happens
}

TEST_F(TakePlayerTest, APlayingOutlivesItsPlayer) {
  auto player = std::make_unique<app::OrvelSoundPlayer>();
  player->playbackSpeed(0.72);
  player->playLoadedSound(numbered_sound(44100));
  player.reset();
  loop.advance(3);
  EXPECT_EQ(frames_played(), 30 * block);
}

TEST_F(TakePlayerTest, ASoundWithoutFramesPlaysNothingAndSpeedsBelowZeroAreRefused) {
  app::OrvelSoundPlayer player;
  player.playbackSpeed(0);
  player.playbackSpeed(-1);
  player.playLoadedSound(numbered_sound(0));
  loop.advance(1);
  EXPECT_EQ(frames_played(), 0u);
  player.playLoadedSound(numbered_sound(5000));
  loop.advance(1);
  EXPECT_EQ(frames_played(), 3 * block);  // still at speed 1
}

TEST_F(TakePlayerTest, AnMp3PlaysOnceLoaded) {
  app_test::temporary_storage_root folder;
  auto wav = folder.root() / "tone.wav";
  auto mp3 = folder.root() / "tone.mp3";
  ASSERT_EQ(std::system(
                ("sox -D -n -r 44100 -c 1 -b 16 '" + wav.string() + "' synth 0.5 sine 440 vol 0.5").c_str()),
            0);
  ASSERT_EQ(std::system(("lame --quiet -b 64 '" + wav.string() + "' '" + mp3.string() + "'").c_str()), 0);
  app::OrvelSoundPlayer player;
  player.playbackSpeed(0.5);
  player.loadAndPlay(mp3.string());
  loop.advance(3);
  EXPECT_NEAR(static_cast<double>(frames_played()) / rt::audio::frame_rate, 1.0, 0.1);
}

}  // namespace
