#pragma once
// AAC-LC audio in an MPEG-4 container, as the AAC recorder writes it and the AAC player reads it: 16-bit
// mono samples in, 16-bit mono samples out. Over libavcodec and libavformat, which print nothing, in a module
// loaded on the first write or read (see AacCodec).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace rt {

class AacFile {
 public:
  // Ten minutes at 44,100 Hz: a file that decodes to more is refused.
  static constexpr std::size_t max_samples = 600 * 44100;

  // Writes the whole file at `file` (replacing it); false when encoding or writing fails.
  static bool write(const std::filesystem::path& file, std::span<const std::int16_t> samples, int rate);
  // The file's first audio stream, mixed to mono at `rate`; nothing when it is no such file.
  static std::optional<std::vector<std::int16_t>> read(const std::filesystem::path& file, int rate);
};

}  // namespace rt
