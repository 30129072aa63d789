/*
 * Plays sounds through the mixer on a manual clock, where no device is opened and a virtual one
 * consumes frames as time advances. That makes positions and completion times exact to about a
 * frame. The usual path is play(), then watch() on the returned channel, then advance(), which
 * moves the position and reports the end. The tests cover normal ends, stops in their several
 * forms, sounds that are loading or failed, and the samples that come out.
 */
#include "runtime/media/mixer.h"

#include <gtest/gtest.h>

#include "runtime/media/channel.h"
#include "runtime/media/sound.h"
#include "tests/runtime/media/media_files.h"

namespace {

using media_test::MediaFiles;

// 0.868 * 44100 is 38278.8, rounded to whole frames. Held as a double so that the division below
// is not an integer one.
constexpr double clip_frames = 38279;  // the 0.868 s clip
constexpr double clip_seconds = clip_frames / 44100;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = rt::Sound::from_mp3_file(loop, files.tone_mp3("clip.mp3", 0.868, 44100));
    // A clip this short is ready on return, with no turn of the loop; the 40 s one used further
    // down is still loading at that point.
    ASSERT_TRUE(clip->is_ready());
  }

  // Counts completions and notes the clock at the first.
  void watch(const std::shared_ptr<rt::Channel>& channel) {
    channel->on_complete([this] {
      // The old count is tested, so later completions raise the count but leave the first time in
      // place.
      if (completions++ == 0) completed_at = loop.now();
    });
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  // The loop owns the mixer, and must be declared first because this initializer uses it.
  rt::Mixer& mixer = loop.service<rt::Mixer>();
  MediaFiles files;
  std::shared_ptr<rt::Sound> clip;
  int completions = 0;
  double completed_at = -1;
};

TEST_F(MixerTest, ManualClockUsesTheVirtualDevice) { EXPECT_FALSE(mixer.has_device()); }

TEST_F(MixerTest, ChannelCompletesAtTheSoundsLength) {
  watch(mixer.play(clip));  // nobody keeps the channel: it plays out all the same
  loop.advance(0.86);
  EXPECT_EQ(completions, 0);
  loop.advance(0.1);
  EXPECT_EQ(completions, 1);
  // The listener sees the clock at the true end, about 0.868, not at 0.96 where the advance stops.
  EXPECT_NEAR(completed_at, clip_seconds, 1e-6);
}

TEST_F(MixerTest, PositionFollowsTheClockAndStopsAtTheEnd) {
  auto channel = mixer.play(clip);
  loop.advance(0.25);
  EXPECT_NEAR(channel->position(), 0.25, 1.0 / 44100);
  loop.advance(2);
  EXPECT_NEAR(channel->position(), clip_seconds, 1e-9);
}

TEST_F(MixerTest, PlayingFromAPositionStartsThereAndEndsSooner) {
  auto channel = mixer.play(clip, 0.3);
  watch(channel);
  // Position is measured from the start of the sound, not from when playing began.
  EXPECT_NEAR(channel->position(), 0.3, 1.0 / 44100);
  loop.advance(0.2);
  EXPECT_NEAR(channel->position(), 0.5, 1.0 / 44100);
  loop.advance(1);
  EXPECT_NEAR(completed_at, clip_seconds - 0.3, 1e-4);
}

TEST_F(MixerTest, StartBeyondTheEndCompletesAtOnce) {
  // Works because completion comes on a turn of the loop, not inside play(), so a listener added
  // after play() returns still hears it.
  watch(mixer.play(clip, 5));
  loop.advance(0);
  EXPECT_EQ(completions, 1);
}

TEST_F(MixerTest, StoppedChannelNeverCompletesAndKeepsItsPosition) {
  auto channel = mixer.play(clip);
  watch(channel);
  loop.advance(0.4);
  channel->stop();
  loop.advance(0.5);
  EXPECT_NEAR(channel->position(), 0.4, 1.0 / 44100);
  loop.advance(2);
  EXPECT_EQ(completions, 0);
}

TEST_F(MixerTest, LoopsPlayTheSoundAgainFromTheStart) {
  // The third argument counts repeats after the first play: 2 gives three plays, ending near 2.604
  // s.
  auto channel = mixer.play(clip, 0, 2);
  watch(channel);
  loop.advance(clip_seconds + 0.1);
  // The position wraps at each repeat, so it reads 0.1 here and not 0.968.
  EXPECT_NEAR(channel->position(), 0.1, 1e-4);
  EXPECT_EQ(completions, 0);
  loop.advance(3);
  EXPECT_NEAR(completed_at, 3 * clip_seconds, 1e-4);
}

TEST_F(MixerTest, StopAllStopsEveryChannelWithoutCompletions) {
  auto first = mixer.play(clip);
  auto second = mixer.play(clip, 0.5);
  watch(first);
  watch(second);
  loop.advance(0.1);
  mixer.stop_all();
  loop.advance(2);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(first->position(), 0.1, 1.0 / 44100);
  EXPECT_NEAR(second->position(), 0.6, 1.0 / 44100);
  // Playing goes on afterwards as before.
  watch(mixer.play(clip));
  loop.advance(1);
  EXPECT_EQ(completions, 1);
}

// A playing started over another without stopping it: stopping the newest stops every one still playing
// beneath it, also through one that has ended meanwhile; a linked playing that had ended is not played again.
TEST_F(MixerTest, StoppingALinkedPlayingStopsThoseItWasStartedOver) {
  auto first = mixer.play(clip);
  loop.advance(0.1);
  // From 0.7 only about 0.168 s remain, so it ends before the next advance is over.
  auto short_one = mixer.play(clip, 0.7);
  short_one->link_under(first);
  loop.advance(0.3);  // the short one has ended; the first still plays
  auto newest = mixer.play(clip);
  newest->link_under(short_one);
  // The short one is watched only after it ended, so a completion from it would mean it had been
  // played again.
  for (const auto& channel : {first, short_one, newest}) watch(channel);
  newest->stop();
  loop.advance(2);
  EXPECT_EQ(completions, 0);
  // It had played 0.1 + 0.3 s when the stop reached it through the ended one; otherwise it would
  // have run on and completed.
  EXPECT_NEAR(first->position(), 0.4, 1.0 / 44100);
  EXPECT_NEAR(newest->position(), 0, 1.0 / 44100);
}

TEST_F(MixerTest, VolumeScalesWhatTheDevicePlays) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 4410; ++i) {  // 0.1 s of a constant 0.5
    // The bytes are little-endian: 0x4000 is 16384, and 16384 / 32768 = 0.5.
    bytes.push_back(0x00);
    bytes.push_back(0x40);
  }
  auto sound = rt::Sound::from_pcm16(bytes, 1, 44100);
  float loudest = 0;
  mixer.on_virtual_output([&](std::span<const float> frames) {
    for (float sample : frames) loudest = std::max(loudest, sample);
  });
  auto channel = mixer.play(sound, 0, 0, 0.5);
  EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
  loop.advance(0.05);
  // The sample times the volume: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(loudest, 0.25f);
  channel->set_volume(2);  // held to 1
  // Ends at 0.09 s, still inside the 0.1 s sound. `loudest` only rises, so reaching 0.5 shows the
  // new volume, and not passing it shows the limit.
  loop.advance(0.04);
  EXPECT_FLOAT_EQ(loudest, 0.5f);
}

TEST_F(MixerTest, FailedSoundCompletesAtOnceWithoutPlaying) {
  auto broken = rt::Sound::from_mp3(loop, std::vector<std::uint8_t>(100, 'x'));
  ASSERT_EQ(broken->state(), rt::Sound::State::failed);
  auto channel = mixer.play(broken);
  watch(channel);
  loop.advance(0);
  // A failed sound still reports its end, so whoever waits for the completion is not left waiting.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(channel->position(), 0);
}

TEST_F(MixerTest, SoundStillLoadingStartsWhenReady) {
  auto sound = rt::Sound::from_mp3(loop, MediaFiles::bytes_of(files.tone_mp3("long.mp3", 40, 44100)));
  ASSERT_EQ(sound->state(), rt::Sound::State::loading);
  auto channel = mixer.play(sound, 39);
  watch(channel);
  ASSERT_TRUE(loop.pump_until([&] { return sound->is_ready(); }, 30));
  // Playing counts from when the sound is ready: starting at 39 of 40 s, it reads 39.5 after half
  // a second and completes after one.
  double started = loop.now();
  loop.advance(0.5);
  EXPECT_NEAR(channel->position(), 39.5, 1.0 / 44100);
  loop.advance(1);
  EXPECT_NEAR(completed_at - started, 1.0, 1e-4);
}

TEST_F(MixerTest, ChannelStoppedWhileItsSoundLoadsNeverPlays) {
  auto bytes = MediaFiles::bytes_of(files.tone_mp3("long.mp3", 40, 44100));
  // Both ways of stopping must also reach a channel that has not begun to sound, or it would start
  // once the decoding is done.
  const std::function<void(rt::Channel&)> stops[] = {[](rt::Channel& channel) { channel.stop(); },
                                                      [this](rt::Channel&) { mixer.stop_all(); }};
  for (const auto& stop : stops) {
    auto sound = rt::Sound::from_mp3(loop, bytes);
    auto channel = mixer.play(sound, 39);
    watch(channel);
    stop(*channel);
    ASSERT_TRUE(loop.pump_until([&] { return sound->is_ready(); }, 30));
    loop.advance(2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(channel->position(), 0);
  }
}

TEST_F(MixerTest, ListenerRemovedByAnotherDuringTheCompletionIsSkipped) {
  auto channel = mixer.play(clip);
  rt::Channel::ListenerId second = 0;
  int calls = 0;
  // `second` is captured by reference and filled in below. Listeners run in the order added, so
  // this one removes the other before its turn comes.
  channel->on_complete([&] {
    ++calls;
    channel->remove_complete_listener(second);
  });
  second = channel->on_complete([&] { ++calls; });
  loop.advance(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(MixerTest, IdleChannelNeitherPlaysNorCompletes) {
  auto channel = rt::Channel::idle();
  watch(channel);
  channel->stop();
  loop.advance(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(channel->position(), 0);
}

// A voice-over keeps only its compressed bytes between plays: each play decodes it again, and plays it
// to the same samples and the same end.
TEST_F(MixerTest, ShortSoundLetsGoOfItsFramesBetweenPlaysAndPlaysTheSameEachTime) {
  std::vector<float> heard;
  mixer.on_virtual_output(
      [&](std::span<const float> frames) { heard.insert(heard.end(), frames.begin(), frames.end()); });
  std::vector<std::vector<float>> plays;
  std::vector<double> lengths;
  for (int play = 0; play < 2; ++play) {
    // A weak reference keeps nothing alive, so if it has expired at once, the sound itself holds
    // no decoded frames.
    std::weak_ptr<const std::vector<float>> decoded = clip->frames();
    EXPECT_TRUE(decoded.expired()) << "play " << play;
    heard.clear();
    completions = 0;
    double started = loop.now();
    auto channel = mixer.play(clip);
    watch(channel);
    loop.advance(1.5);
    ASSERT_EQ(completions, 1) << "play " << play;
    lengths.push_back(completed_at - started);
    plays.push_back(heard);
  }
  EXPECT_NEAR(lengths[0], clip_seconds, 1e-4);
  EXPECT_NEAR(lengths[0], lengths[1], 1e-9);
  // The output has two floats per frame, left and right.
  ASSERT_GE(plays[0].size(), 2 * clip_frames);
  EXPECT_EQ(plays[0], plays[1]);
  auto whole = clip->extract(0, clip->frame_count());
  // Compares only the length of `whole`; the 1.5 s of output runs on past the clip.
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), plays[0].begin()));
}

}  // namespace
