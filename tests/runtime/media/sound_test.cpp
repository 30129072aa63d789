/*
 * Feeds MP3 files, MP3 bytes and raw 16-bit samples to rt::Sound and checks what it reports and
 * gives back. Short tones and raw samples are settled when the factory call returns, while a long
 * MP3 starts as loading and settles only while the loop is pumped. Lengths are counted in frames
 * at 44,100 Hz whatever the input's rate, and extract returns those frames as interleaved left and
 * right floats.
 */
#include "runtime/media/sound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mp3_decoder.h"
#include "tests/runtime/media/media_files.h"

namespace {

using media_test::MediaFiles;

class SoundTest : public ::testing::Test {
 protected:
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  MediaFiles files;
};

struct Mp3Case {
  double seconds;
  int rate;
  int channel_count;
  std::size_t frames;  // at 44,100 Hz
};

TEST_F(SoundTest, Mp3DecodesToItsTrueLengthAtTheOutputRate) {
  // One second at 22,050 Hz and at 16,000 Hz must both give 44,100 frames, so an exact count shows
  // the resampling and also that no encoder padding is left at either end.
  const Mp3Case cases[] = {
      {0.868, 44100, 1, 38279},  // sox rounds 0.868 s to 38,279 samples
      {0.5, 44100, 2, 22050},
      {1.0, 22050, 1, 44100},
      {1.0, 16000, 1, 44100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channel_count) + " channels");
    auto file = files.tone_mp3("tone.mp3", c.seconds, c.rate, c.channel_count);
    auto sound = rt::Sound::from_mp3_file(loop, file);
    ASSERT_TRUE(sound->is_ready()) << sound->error();
    EXPECT_EQ(sound->frame_count(), c.frames);
    EXPECT_NEAR(sound->length(), static_cast<double>(c.frames) / 44100, 1e-9);
  }
}

TEST_F(SoundTest, MonoMp3PlaysTheSameOnBothSides) {
  auto sound = rt::Sound::from_mp3_file(loop, files.tone_mp3("tone.mp3", 0.2, 44100));
  ASSERT_TRUE(sound->is_ready());
  auto frames = sound->extract(1000, 100);
  ASSERT_EQ(frames.size(), 200u);
  float loudest = 0;
  for (std::size_t i = 0; i < frames.size(); i += 2) {
    EXPECT_EQ(frames[i], frames[i + 1]);
    loudest = std::max(loudest, std::abs(frames[i]));
  }
  EXPECT_GT(loudest, 0.5f);  // sox's sine is at full scale
}

TEST_F(SoundTest, LongMp3DecodesOnAWorkerAndSaysWhenReady) {
  auto bytes = MediaFiles::bytes_of(files.tone_mp3("long.mp3", 40, 44100));
  // Guards the test's own premise: for a smaller input the loading state checked below need not
  // appear.
  ASSERT_GT(bytes.size(), rt::Sound::worker_threshold_bytes);
  auto sound = rt::Sound::from_mp3(loop, bytes);
  EXPECT_EQ(sound->state(), rt::Sound::State::loading);
  EXPECT_EQ(sound->length(), 0);
  // Stays empty until the handler runs, which tells a handler not yet called from one called with
  // false.
  std::optional<bool> loaded;
  sound->on_loaded([&](bool ready) { loaded = ready; });
  ASSERT_TRUE(loop.pump_until([&] { return loaded.has_value(); }, 30));
  EXPECT_TRUE(*loaded);
  EXPECT_EQ(sound->frame_count(), 40u * 44100);
}

TEST_F(SoundTest, UndecodableInputFailsAsAValue) {
  auto text = std::vector<std::uint8_t>(5000, 'x');
  auto large = std::vector<std::uint8_t>(rt::Mp3Decoder::max_input_bytes + 1, 0xFF);
  const std::vector<std::uint8_t>* inputs[] = {&text, &large};
  for (const auto* input : inputs) {
    auto sound = rt::Sound::from_mp3(loop, *input);
    // Waits out a loading state if there is one, so the check holds whether the input is refused
    // at once or later.
    ASSERT_TRUE(loop.pump_until([&] { return sound->state() != rt::Sound::State::loading; }, 30));
    EXPECT_EQ(sound->state(), rt::Sound::State::failed);
    EXPECT_FALSE(sound->error().empty());
    EXPECT_EQ(sound->length(), 0);
  }
  auto missing = rt::Sound::from_mp3_file(loop, files.folder() / "missing.mp3");
  EXPECT_EQ(missing->state(), rt::Sound::State::failed);
  bool told = false;
  // No pump follows, so the handler has to run inside on_loaded; told turns true only if it runs
  // and is given false.
  missing->on_loaded([&](bool ready) { told = !ready; });
  EXPECT_TRUE(told);  // already settled: told at once
}

TEST_F(SoundTest, RawPcmAt22050LastsItsSampleCount) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 11025; ++i) {  // half a second of a constant 0.25
    // Low byte first: 0x2000 is 8192, and 8192 / 32768 is 0.25.
    bytes.push_back(0x00);
    bytes.push_back(0x20);
  }
  auto sound = rt::Sound::from_pcm16(bytes, 1, 22050);
  ASSERT_TRUE(sound->is_ready());
  // 11,025 samples at 22,050 Hz last 0.5 s, which is 22,050 frames at the output rate. Frame
  // 11,025 is then the middle, away from the ends, where resampling may bend the constant.
  EXPECT_EQ(sound->frame_count(), 22050u);
  EXPECT_DOUBLE_EQ(sound->length(), 0.5);
  auto middle = sound->extract(11025, 1);
  EXPECT_NEAR(middle[0], 0.25f, 0.01f);
  EXPECT_NEAR(middle[1], 0.25f, 0.01f);
}

TEST_F(SoundTest, RawPcmWithBadParametersFails) {
  std::vector<std::uint8_t> bytes(100, 0);
  EXPECT_EQ(rt::Sound::from_pcm16(bytes, 3, 22050)->state(), rt::Sound::State::failed);
  EXPECT_EQ(rt::Sound::from_pcm16(bytes, 1, 0)->state(), rt::Sound::State::failed);
}

TEST_F(SoundTest, ExtractGivesStereoFramesFromAFramePosition) {
  // At the output rate the samples are kept as they are: sample i is i / 32768 on both sides.
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 100; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(i));
    bytes.push_back(0);
  }
  auto sound = rt::Sound::from_pcm16(bytes, 1, 44100);
  struct Case {
    std::size_t start, count, expected;
  } cases[] = {{10, 5, 5}, {95, 10, 5}, {100, 5, 0}, {0, 0, 0}};
  // A range past the end is cut short, not padded: from 95 only 5 of the 10 frames asked for
  // exist, and from 100 none do.
  for (const auto& c : cases) {
    auto frames = sound->extract(c.start, c.count);
    ASSERT_EQ(frames.size(), 2 * c.expected);
    for (std::size_t i = 0; i < c.expected; ++i) {
      EXPECT_FLOAT_EQ(frames[2 * i], static_cast<float>(c.start + i) / 32768);
      EXPECT_FLOAT_EQ(frames[2 * i + 1], static_cast<float>(c.start + i) / 32768);
    }
  }
}

}  // namespace
