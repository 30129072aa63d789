#pragma once
// MP3 bytes to float frames at 44,100 Hz (mono as mono, so a mono clip takes half the room), with the
// encoder's delay and padding trimmed, so a clip of N samples decodes to N frames. Decoding is bounded and
// fails as a value.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt {

class Mp3Decoder {
 public:
  struct Result {
    std::vector<float> frames;  // interleaved left, right when stereo
    int channel_count = 2;      // 1 when every part of the stream is mono
    std::string error;          // empty when decoding succeeded
    bool ok() const { return error.empty(); }
  };

  static constexpr std::size_t max_input_bytes = 64u << 20;
  static constexpr std::size_t max_seconds = 15 * 60;

  // `cancelled`, when given, is polled between frames so a worker can give up early.
  static Result decode(std::span<const std::uint8_t> bytes, const std::atomic<bool>* cancelled = nullptr);
};

}  // namespace rt
