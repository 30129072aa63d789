/*
 * Synthesizes tones and silences of known length and level, feeds them to rt::SpeechEndDetector,
 * and checks when, if at all, it finds that the speaker has finished. The table test feeds small
 * chunks to time that moment; the last test feeds long stretches at once and checks both of the
 * detector's answers.
 */
#include "runtime/ext/speech/speech_end_detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int rate = 16000;

// A stretch of sound: a 200 Hz tone at `level` dB below full scale, or silence for a level of 0.
struct Stretch {
  double seconds;
  double level;
};

std::vector<std::int16_t> sound_of(const std::vector<Stretch>& stretches) {
  std::vector<std::int16_t> samples;
  for (const auto& stretch : stretches) {
    // The level is that of the RMS, hence the factor sqrt(2) for a sine's peak: -20 gives a peak
    // of about 4634. Levels above about -3 would no longer fit in 16 bits.
    double amplitude = stretch.level == 0 ? 0 : 32767 * std::sqrt(2.0) * std::pow(10, stretch.level / 20);
    for (int i = 0; i < static_cast<int>(stretch.seconds * rate); ++i) {
      samples.push_back(static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * 200 * i / rate)));
    }
  }
  return samples;
}

// Feeds `samples` in 10 ms chunks; gives the second at which the speaker was found to have finished.
std::optional<double> end_of_speech(const std::vector<std::int16_t>& samples) {
  rt::SpeechEndDetector detector(rate);
  for (std::size_t at = 0; at < samples.size(); at += 160) {
    detector.feed(std::span(samples).subspan(at, std::min<std::size_t>(160, samples.size() - at)));
    // The time is the end of the chunk that brought the decision, counted from the first sample.
    if (detector.speech_ended()) return static_cast<double>(at + 160) / rate;
  }
  return std::nullopt;
}

TEST(SpeechEndDetectorTest, SpeechEndsAfterAPauseLongerThanTheGapsBetweenWords) {
  struct Case {
    const char* name;
    std::vector<Stretch> sound;
    std::optional<double> end;
  };
  // Expected ends are the end of the last word plus 0.8 s: with two words, 0.5 + 0.4 + 0.5 = 1.4,
  // so 2.2. The 0.4 s gap must not end the speech, even when the second word is 5 dB softer.
  const Case cases[] = {
      {"one word", {{0.2, 0}, {0.5, -20}, {2, 0}}, 0.7 + 0.8},
      {"two words with a short gap", {{0.5, -20}, {0.4, 0}, {0.5, -20}, {2, 0}}, 1.4 + 0.8},
      {"a word in a humming room", {{1, -45}, {0.5, -15}, {2, -45}}, 1.5 + 0.8},
      {"a word from the first sample", {{0.5, -20}, {2, 0}}, 0.5 + 0.8},
      {"a word from the first sample in a humming room", {{0.5, -15}, {2, -45}}, 0.5 + 0.8},
      {"two words from the first sample", {{0.5, -20}, {0.4, 0}, {0.5, -25}, {2, 0}}, 1.4 + 0.8},
      {"a click is no speech", {{0.05, -10}, {3, 0}}, std::nullopt},
      {"a quiet room is no speech", {{3, -55}}, std::nullopt},
      {"a steady hum is no speech", {{6, -30}}, std::nullopt},
      {"silence", {{3, 0}}, std::nullopt},
  };
  for (const auto& test : cases) {
    auto end = end_of_speech(sound_of(test.sound));
    ASSERT_EQ(end.has_value(), test.end.has_value()) << test.name;
    if (end) {
      // The tolerance is just over one 10 ms chunk, the finest step end_of_speech() can tell
      // apart.
      EXPECT_NEAR(*end, *test.end, 0.011) << test.name;
    }
  }
}

TEST(SpeechEndDetectorTest, HeardSpeechStaysAfterTheSpeakerStops) {
  rt::SpeechEndDetector detector(rate);
  auto word = sound_of({{0.2, 0}, {0.5, -20}});
  detector.feed(word);
  EXPECT_TRUE(detector.heard_speech());
  EXPECT_FALSE(detector.speech_ended());
  detector.feed(sound_of({{1, 0}}));
  EXPECT_TRUE(detector.heard_speech());
  EXPECT_TRUE(detector.speech_ended());
}

}  // namespace
