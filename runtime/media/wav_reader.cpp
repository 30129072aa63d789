#include "runtime/media/wav_reader.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "runtime/fs/storage.h"
#include "runtime/media/resampler.h"

namespace rt {
namespace {

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_extensible = 0xFFFE;

std::uint32_t u32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t u16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

struct Format {
  int channel_count = 0;
  int rate = 0;
};

std::optional<Format> parse_format(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < 16) return std::nullopt;
  std::uint16_t tag = u16(chunk.data());
  // The extensible form names its real format in the first two bytes of its sub-format.
  if (tag == format_extensible && chunk.size() >= 26) tag = u16(chunk.data() + 24);
  Format format{u16(chunk.data() + 2), static_cast<int>(u32(chunk.data() + 4))};
  std::uint16_t bits = u16(chunk.data() + 14);
  if (tag != format_pcm || bits != 16 || format.channel_count < 1 || format.channel_count > 2 ||
      !Resampler::is_supported_rate(format.rate)) {
    return std::nullopt;
  }
  return format;
}

std::vector<std::int16_t> mono_samples(std::span<const std::uint8_t> data, int channel_count) {
  std::size_t frame_bytes = 2 * static_cast<std::size_t>(channel_count);
  std::vector<std::int16_t> samples(data.size() / frame_bytes);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::uint8_t* frame = data.data() + i * frame_bytes;
    int sum = 0;
    for (int channel = 0; channel < channel_count; ++channel)
      sum += static_cast<std::int16_t>(u16(frame + 2 * channel));
    samples[i] = static_cast<std::int16_t>(sum / channel_count);
  }
  return samples;
}

}  // namespace

std::optional<WavReader::Audio> WavReader::read(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || bytes.size() > max_bytes || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::optional<Format> format;
  std::optional<std::span<const std::uint8_t>> data;
  bool truncated = false;
  std::size_t at = 12;
  for (int chunk = 0; chunk < max_chunks && at + 8 <= bytes.size(); ++chunk) {
    std::size_t body = at + 8;
    // Writers that stream often leave the size open; a size past the end means "to the end".
    const std::size_t given = u32(bytes.data() + at + 4);
    std::size_t size = std::min<std::size_t>(given, bytes.size() - body);
    auto content = bytes.subspan(body, size);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) format = parse_format(content);
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      data = content;
      truncated = size < given;
    }
    at = body + size + (size & 1);
  }
  if (!format || !data) return std::nullopt;
  return Audio{format->rate, format->channel_count, mono_samples(*data, format->channel_count), truncated};
}

std::optional<WavReader::Audio> WavReader::read_file(const std::filesystem::path& file) {
  auto bytes = fs::read_bytes(file, max_bytes);
  if (!bytes) return std::nullopt;
  return read(*bytes);
}

}  // namespace rt
