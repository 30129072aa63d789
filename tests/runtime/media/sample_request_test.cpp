/*
 * Plays sounds whose frames come from a callback, and checks when the mixer asks for blocks and
 * what it does with the answers. A request carries a position and a span to fill, and returns the
 * number of frames given; fewer than the span holds means the sound ends there. The fixture's
 * sound logs each request and numbers its frames, so that order, gaps and output can all be
 * checked against the log.
 */
#include <gtest/gtest.h>

#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/channel.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"

namespace {

struct Request {
  std::size_t position;
  std::size_t room;  // frames the block has space for
};

class SampleRequestTest : public ::testing::Test {
 protected:
  // A sound that gives full blocks of frames numbered from 1 up to `total` frames, then a short block.
  std::shared_ptr<rt::Sound> counting_sound(std::size_t total) {
    return rt::Sound::from_requests([this, total](std::size_t position, std::span<float> frames) {
      requests.push_back({position, frames.size() / 2});
      // The inner min keeps the unsigned subtraction from wrapping when the position is past the
      // end: with total 3000 and position 5000 it gives 3000 - 3000 = 0.
      std::size_t given = std::min(frames.size() / 2, total - std::min(total, position));
      for (std::size_t i = 0; i < given; ++i) {
        // Numbers start at 1 so that no frame looks like silence, and the right side is negated so
        // that swapped channels would show. A float holds whole numbers this small exactly.
        frames[2 * i] = static_cast<float>(position + i + 1);
        frames[2 * i + 1] = -static_cast<float>(position + i + 1);
      }
      return given;
    });
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::Mixer& mixer = loop.service<rt::Mixer>();
  std::vector<Request> requests;
};

TEST_F(SampleRequestTest, BlocksAreAskedForInOrderAheadOfPlayback) {
  auto channel = mixer.play(counting_sound(1'000'000));
  EXPECT_TRUE(requests.empty());  // asked on the loop's next turn, not inside play()
  loop.advance(0);
  ASSERT_FALSE(requests.empty());
  loop.advance(1);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Each request starts where the last full block ended, with no gap or repeat.
    EXPECT_EQ(requests[i].position, i * rt::audio::block_frames);
    EXPECT_EQ(requests[i].room, rt::audio::block_frames);
  }
  // Asked ahead of what was played, but not far ahead.
  std::size_t played = 44100;
  std::size_t given = requests.size() * rt::audio::block_frames;
  // After one second the mixer must be at least one block ahead of playback, and at most five.
  EXPECT_GE(given, played + rt::audio::block_frames);
  EXPECT_LE(given, played + 5 * rt::audio::block_frames);
  EXPECT_NEAR(channel->position(), 1.0, 1.0 / 44100);
}

TEST_F(SampleRequestTest, ShortBlockEndsTheSoundAfterItsFrames) {
  constexpr std::size_t total = 2 * rt::audio::block_frames + 1000;
  auto channel = mixer.play(counting_sound(total));
  int completions = 0;
  double completed_at = -1;
  channel->on_complete([&] {
    ++completions;
    completed_at = loop.now();
  });
  loop.advance(5);
  ASSERT_EQ(requests.size(), 3u);  // the third block is short and the last asked for
  EXPECT_EQ(completions, 1);
  // The end is reported when the last given frame has played, not when the short block is handed
  // over.
  EXPECT_NEAR(completed_at, static_cast<double>(total) / 44100, 1e-6);
  EXPECT_NEAR(channel->position(), static_cast<double>(total) / 44100, 1e-9);
}

TEST_F(SampleRequestTest, GivenFramesAreWhatTheDevicePlays) {
  std::vector<float> heard;
  mixer.on_virtual_output([&](std::span<const float> frames) { heard.insert(heard.end(), frames.begin(), frames.end()); });
  mixer.play(counting_sound(3000));
  // 0.1 s is 4410 frames, more than the 3000 given, so the output also holds what follows the end.
  loop.advance(0.1);
  ASSERT_GE(heard.size(), 2u * 3000);
  for (std::size_t i = 0; i < 3000; ++i) {
    ASSERT_EQ(heard[2 * i], static_cast<float>(i + 1));
    ASSERT_EQ(heard[2 * i + 1], -static_cast<float>(i + 1));
  }
  EXPECT_EQ(heard[2 * 3000], 0.0f);  // silence after the end
}

TEST_F(SampleRequestTest, EmptyFirstBlockCompletesAtOnce) {
  // Giving nothing is a short block too, so one request is enough to end the sound.
  auto channel = mixer.play(counting_sound(0));
  int completions = 0;
  channel->on_complete([&] { ++completions; });
  loop.advance(0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(SampleRequestTest, StoppedSoundIsAskedForNothingMore) {
  auto channel = mixer.play(counting_sound(1'000'000));
  loop.advance(0.2);
  channel->stop();
  // Counted after the stop, so blocks asked for ahead of playback are already included.
  auto asked = requests.size();
  loop.advance(1);
  EXPECT_EQ(requests.size(), asked);
}

TEST_F(SampleRequestTest, StopFromInsideTheRequestEndsItWithoutCompletion) {
  // Captured by reference and set only when play() returns. The callback uses it from the second
  // request on, and requests come on later turns of the loop, so it is filled by then.
  std::shared_ptr<rt::Channel> channel;
  int asked = 0;
  auto sound = rt::Sound::from_requests([&](std::size_t, std::span<float> frames) {
    if (++asked == 2) channel->stop();
    // Answers with a full block even when it has just stopped the channel, so the missing third
    // request is due to the stop and not to a short block.
    return frames.size() / 2;
  });
  channel = mixer.play(sound);
  int completions = 0;
  channel->on_complete([&] { ++completions; });
  loop.advance(1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(completions, 0);
}

}  // namespace
