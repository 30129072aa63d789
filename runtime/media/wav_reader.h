#pragma once
// A small reader of RIFF WAVE files of 16-bit PCM (mono, or stereo mixed down to mono), for a WAV file
// standing in for the microphone. Bounded: a file larger than max_bytes, or with too many chunks, is refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace rt {

class WavReader {
 public:
  struct Audio {
    int rate = 0;
    int channel_count = 0;  // in the file; the samples are mono
    std::vector<std::int16_t> samples;
    bool truncated = false;  // the data chunk ends before the size it gives
  };

  static constexpr std::size_t max_bytes = 64u << 20;
  static constexpr int max_chunks = 64;

  static std::optional<Audio> read(std::span<const std::uint8_t> bytes);
  static std::optional<Audio> read_file(const std::filesystem::path& file);
};

}  // namespace rt
