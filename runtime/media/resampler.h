#pragma once
// Sample-rate conversion of whole buffers. SDL's whole-buffer converter is used rather than its streams:
// the streams of this SDL release drop part of the last chunk, which would shorten every converted sound.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt {

class Resampler {
 public:
  // Interleaved float samples of `channel_count` channels, from one rate to another, converted in their own
  // buffer. The result holds exactly frames x to / from frames; nothing when the rates are out of range or
  // the buffer too large.
  static std::optional<std::vector<float>> floats(std::vector<float> samples, int channel_count, int from_rate,
                                                  int to_rate);
  // Mono 16-bit samples, from one rate to another.
  static std::optional<std::vector<std::int16_t>> mono16(std::span<const std::int16_t> samples, int from_rate,
                                                         int to_rate);

  static bool is_supported_rate(int rate) { return rate >= min_rate && rate <= max_rate; }

  static constexpr int min_rate = 4000;
  static constexpr int max_rate = 192000;
};

}  // namespace rt
