/*
 * Builds a take of tones and zero runs, feeds it through rt::SilenceDither in parts of a chosen
 * size, and compares the collected output with the input. The first test fixes which samples may
 * change and roughly how many. The second requires identical output however the take is cut, and
 * again from one object reused after finish().
 */
#include "runtime/ext/speech/silence_dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int rate = 16000;
constexpr std::size_t shortest_silence = rate / 100;

std::vector<std::int16_t> dithered_in_parts(const std::vector<std::int16_t>& samples, std::size_t part) {
  rt::SilenceDither dither(rate);
  std::vector<std::int16_t> out;
  for (std::size_t start = 0; start < samples.size(); start += part) {
    dither.feed(std::span(samples).subspan(start, std::min(part, samples.size() - start)), out);
  }
  dither.finish(out);
  return out;
}

// A tone (with lone zeros, never at its ends) and runs of exact zeros: a long one at the start, one too short
// to dither, one just long enough, one at the end.
std::vector<std::int16_t> take_with_silences() {
  std::vector<std::int16_t> samples;
  auto tone = [&](std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) samples.push_back(std::int16_t(i % 7 == 3 ? 0 : 300 + int(i % 50)));
  };
  auto zeros = [&](std::size_t length) { samples.insert(samples.end(), length, 0); };
  zeros(shortest_silence * 30);
  // The tones' last indices, 900, 700 and 501, leave 4, 0 and 4 modulo 7, so none ends on a zero.
  // A length ending on remainder 3 would lengthen the run after it, and the run of 159 would then
  // qualify.
  tone(901);
  zeros(shortest_silence - 1);
  tone(701);
  zeros(shortest_silence);
  tone(502);
  zeros(shortest_silence * 4);
  return samples;
}

TEST(SilenceDitherTest, OnlyRunsOfExactSilenceAFrameShiftLongAreDitheredAndTheRestIsKept) {
  const auto samples = take_with_silences();
  const auto out = dithered_in_parts(samples, samples.size());
  ASSERT_EQ(out.size(), samples.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) {
      ASSERT_EQ(out[i], samples[i]) << "sample " << i;
      continue;
    }
    ASSERT_TRUE(out[i] == 0 || out[i] == 1) << "sample " << i;
    changed += out[i] != 0;
  }
  // The run one sample short, and the lone zeros of the tone, stay silent.
  const auto short_run = samples.begin() + shortest_silence * 30 + 901;
  EXPECT_TRUE(std::all_of(out.begin() + (short_run - samples.begin()),
                          out.begin() + (short_run - samples.begin()) + shortest_silence - 1,
                          [](std::int16_t sample) { return sample == 0; }));
  // The qualifying runs hold (30 + 1 + 4) * 160 = 5600 samples; a quarter is 1400, so 1120 to 1680
  // ones pass.
  const double expected = 0.25 * shortest_silence * 35;
  EXPECT_GT(changed, expected * 0.8);
  EXPECT_LT(changed, expected * 1.2);
}

TEST(SilenceDitherTest, TakeFedInPartsOfAnySizeIsDitheredAsFedWholeAndAgainAlike) {
  const auto samples = take_with_silences();
  const auto whole = dithered_in_parts(samples, samples.size());
  // Parts of 1 or 159 samples cannot hold a whole run of 160, so runs must be recognized across
  // feed() calls.
  for (std::size_t part : {std::size_t(1), shortest_silence - 1, std::size_t(267), std::size_t(800)}) {
    EXPECT_EQ(dithered_in_parts(samples, part), whole) << "in parts of " << part;
  }
  rt::SilenceDither reused(rate);
  std::vector<std::int16_t> first, second;
  reused.feed(samples, first);
  reused.finish(first);
  reused.feed(samples, second);
  reused.finish(second);
  EXPECT_EQ(second, first) << "a second take of the same samples";
}

}  // namespace
