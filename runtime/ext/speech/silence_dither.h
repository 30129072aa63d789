#pragma once
// Exact digital silence (a WAV microphone, a muted line) leaves the decoder's estimate of the room's noise
// nothing to hold on to, and words after it are lost. Runs of it (a frame shift or longer, which no real
// microphone gives) get PocketSphinx's own dither, a quarter's chance of 1 in each sample, drawn from a
// stream seeded by the take's samples before the run: the same samples give the same words whatever was
// decoded before, and a take with no such silence is decoded as it came. Fed piece by piece as the take is
// heard, it gives the same samples as fed whole.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace rt {

class SilenceDither {
 public:
  explicit SilenceDither(int rate);

  // Appends to `out` the samples that are settled: all but a run of zeros still too short to dither.
  void feed(std::span<const std::int16_t> samples, std::vector<std::int16_t>& out);
  // Appends the rest at the end of the take, and starts over for the next.
  void finish(std::vector<std::int16_t>& out);

 private:
  void settle(std::int16_t sample, std::vector<std::int16_t>& out);
  void start_dithering(std::vector<std::int16_t>& out);

  std::size_t shortest_silence_;
  // FNV-1a over the settled samples.
  std::uint64_t hash_;
  // Zeros held back while their run may still turn out too short.
  std::size_t held_zeros_ = 0;
  // Set while a run long enough goes on.
  std::optional<std::mt19937_64> random_;
};

}  // namespace rt
