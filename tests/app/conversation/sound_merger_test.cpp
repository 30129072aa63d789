// The sound sequencer on the virtual sound device and a manual clock: sounds one after the other on the
// hub's shared channel, each heard by its own constant level, with the feedback clips paired to the last
// sounds, the concurrent clips moving for the whole run, kill stopping sound and clips at once.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/main.h"
#include "app/reader_package/sound_merger_class.h"
#include "runtime/assets/asset_library.h"
#include "runtime/assets/clip_document.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mixer.h"

namespace {

using app::sound_merger_class;

// How far one reading moves the clock. It is small beside the sounds, the shortest of which lasts
// 0.3 seconds, but it does count towards the time played.
constexpr double listen_seconds = 0.02;

// Every sound has one constant level, so a single output sample is enough to tell which sound is
// playing.
class sound_merger : public ::testing::Test {
 protected:
  void SetUp() override {
    loop->service<rt::Mixer>().on_virtual_output([this](std::span<const float> frames) {
      // Only the newest sample of a block is kept; an empty block leaves the earlier value in
      // place.
      if (!frames.empty()) last_sample = frames.back();
    });
  }

  // Sound k is heard at the level (k + 1) / 10.
  static std::shared_ptr<rt::Sound> level_sound(int k, double seconds) {
    // Sound 0 gets 0.1 * 32767 = 3276.7, rounded to 3277.
    const auto sample = static_cast<std::int16_t>(std::lround((k + 1) / 10.0 * 32767));
    std::vector<std::uint8_t> bytes;
    for (long i = 0; i < std::lround(seconds * rt::audio::frame_rate); ++i) {
      // Low byte first, then the high byte, one channel at the mixer's own frame rate.
      bytes.push_back(static_cast<std::uint8_t>(sample & 0xff));
      bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xff));
    }
    return rt::Sound::from_pcm16(bytes, 1, rt::audio::frame_rate);
  }

  // Both frames stop, so the clip changes frame only when told to; frame 1 is rest and frame 2 is
  // movement.
  static std::shared_ptr<rt::Clip> two_frame_clip() {
    auto parsed = rt::ClipDocument::parse(
        R"({"format": 1, "classes": {"c": {"frames": [{"stop": true}, {"stop": true}]}}})", "");
    return rt::AssetLibrary::current().make_clip(parsed.document, "c").clip;
  }

  // The sound heard now: its index, or -1 for silence.
  int heard() {
    // The clock has to move for new samples to reach the output; without this the reading would be
    // the one of an earlier moment.
    loop->advance(listen_seconds);
    if (std::abs(last_sample) < 1e-4f) return -1;
    // The inverse of `level_sound`: a sample near 0.3 gives 3 - 1 = 2. Rounding absorbs the small
    // error of the 16-bit samples.
    return static_cast<int>(std::lround(last_sample * 10)) - 1;
  }

  // A missing clip reads as 0, which is no valid frame number.
  static std::vector<int> frames_of(const std::vector<std::shared_ptr<rt::Clip>>& clips) {
    std::vector<int> frames;
    for (const auto& clip : clips) frames.push_back(clip ? clip->current_frame() : 0);
    return frames;
  }

  // Empty entries stay in the list, since the pairing with the sounds goes by position.
  static sound_merger_class::clip_list weak(const std::vector<std::shared_ptr<rt::Clip>>& clips) {
    return {clips.begin(), clips.end()};
  }

  // The loop is declared first, so it is made before the stage that needs it and destroyed after
  // the stage and the hub.
  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(*loop, 1024, 768);
  app::main hub;
  float last_sample = 0;
};

// With more sounds than clips the surplus falls on the first sounds: 4 sounds and 3 clips leave
// sound 0 without a clip, and sound 1 moves clip 0. With more clips than sounds the pairing starts
// at clip 0 and the last clip stays at rest.
TEST_F(sound_merger, FeedbackClipsPairWithTheLastSoundsAndEveryClipRestsWhenTheRunEnds) {
  struct pairing {
    int sounds;
    int clips;
    std::vector<int> clip_of_sound;  // -1: the sound moves no clip
    int missing_clip = -1;           // this feedback entry is none
  };
  const std::vector<pairing> cases{
      {4, 3, {-1, 0, 1, 2}}, {3, 3, {0, 1, 2}}, {2, 3, {0, 1}}, {1, 0, {-1}}, {3, 3, {0, 1, 2}, 1}};
  // Unequal lengths, so a sequencer that changed sounds at a fixed interval would be caught.
  const std::vector<double> lengths{0.5, 0.3, 0.4, 0.6};
  for (const auto& [sound_count, clip_count, clip_of_sound, missing_clip] : cases) {
    SCOPED_TRACE(std::to_string(sound_count) + " sounds, " + std::to_string(clip_count) + " clips");
    std::vector<std::shared_ptr<rt::Sound>> sounds;
    for (int k = 0; k < sound_count; ++k) sounds.push_back(level_sound(k, lengths[k]));
    std::vector<std::shared_ptr<rt::Clip>> clips;
    // An empty entry keeps its place: in the last case sound 1 moves nothing, while sounds 0 and 2
    // still move clips 0 and 2.
    for (int i = 0; i < clip_count; ++i) clips.push_back(i == missing_clip ? nullptr : two_frame_clip());
    const std::vector<std::shared_ptr<rt::Clip>> concurrent{two_frame_clip()};
    sound_merger_class merger(sounds, weak(clips), weak(concurrent));
    EXPECT_FALSE(merger.isplaying());
    merger.play();
    const double start = loop->now();
    double elapsed = 0;
    for (int k = 0; k < sound_count; ++k) {
      SCOPED_TRACE(k);
      // Goes to the middle of sound k, counted from the start, so the time spent in `heard` does
      // not add up. For k = 1 the target is 0.5 + 0.15 = 0.65, and 0.27 has passed, which leaves
      // 0.38.
      loop->advance(start + elapsed + lengths[k] / 2 - loop->now());
      EXPECT_EQ(heard(), k);
      EXPECT_TRUE(merger.isplaying());
      for (int i = 0; i < clip_count; ++i) {
        if (i == missing_clip) continue;
        EXPECT_EQ(clips[i]->current_frame(), i == clip_of_sound[k] ? 2 : 1) << "clip " << i;
      }
      EXPECT_EQ(concurrent[0]->current_frame(), 2);
      elapsed += lengths[k];
    }
    // The longest last sound lasts 0.6 seconds and has 0.28 left after its reading, so 0.3 is
    // enough to pass the end in every case.
    loop->advance(0.3);
    EXPECT_EQ(heard(), -1);
    EXPECT_FALSE(merger.isplaying());
    for (const auto& clip : clips) {
      if (clip) {
        EXPECT_EQ(clip->current_frame(), 1);
      }
    }
    EXPECT_EQ(concurrent[0]->current_frame(), 1);
  }
}

TEST_F(sound_merger, KillMidListStopsTheSoundAndRestsEveryClipAtOnceAndASpentSequencerOnlyStopsTheChannel) {
  std::vector<std::shared_ptr<rt::Sound>> sounds;
  for (int k = 0; k < 4; ++k) sounds.push_back(level_sound(k, 0.5));
  const std::vector<std::shared_ptr<rt::Clip>> clips{two_frame_clip(), two_frame_clip(), two_frame_clip()};
  const std::vector<std::shared_ptr<rt::Clip>> concurrent{two_frame_clip()};
  sound_merger_class merger(sounds, weak(clips), weak(concurrent));
  merger.play();
  // At 0.5 seconds each, 1.25 lies in the middle of sound 2. With four sounds and three clips that
  // sound moves clip 1, hence the frames 1, 2, 1.
  loop->advance(1.25);
  ASSERT_EQ(heard(), 2);
  ASSERT_EQ(frames_of(clips), (std::vector<int>{1, 2, 1}));
  // The sequence plays on the hub's shared channel.
  const auto shared = hub.sound_channel_var;
  merger.kill();
  EXPECT_FALSE(merger.isplaying());
  EXPECT_EQ(frames_of(clips), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(concurrent[0]->current_frame(), 1);
  EXPECT_EQ(heard(), -1);
  // The kill silences the channel without putting another one in its place.
  EXPECT_EQ(shared, hub.sound_channel_var);
  // Runs past the moment when sound 3 would have begun and ended, so a sequence that was merely
  // paused or still scheduled would be heard.
  loop->advance(2);
  EXPECT_EQ(heard(), -1);
  EXPECT_EQ(frames_of(clips), (std::vector<int>{1, 1, 1}));

  // Spent: a second kill stops whatever the shared channel plays now, and moves no clip.
  hub.play_on_shared_channel_function(level_sound(5, 1));
  // Put on frame 2 by hand: a spent sequencer that still rested its clips would send it back to 1.
  clips[0]->go_to_and_stop(2);
  ASSERT_EQ(heard(), 5);
  merger.kill();
  EXPECT_EQ(heard(), -1);
  EXPECT_EQ(clips[0]->current_frame(), 2);
  // A killed sequencer cannot be started again; `play` leaves the channel silent.
  merger.play();
  EXPECT_FALSE(merger.isplaying());
  EXPECT_EQ(heard(), -1);
}

// The same clip is passed both as feedback and as concurrent clip, so one look at its frame covers
// both lists.
TEST_F(sound_merger, ASequencerWithoutSoundsPlaysNothingAndMovesNoClip) {
  const std::vector<std::shared_ptr<rt::Clip>> clips{two_frame_clip()};
  sound_merger_class merger({}, weak(clips), weak(clips));
  merger.play();
  EXPECT_FALSE(merger.isplaying());
  EXPECT_EQ(clips[0]->current_frame(), 1);
  EXPECT_EQ(heard(), -1);
}

}  // namespace
