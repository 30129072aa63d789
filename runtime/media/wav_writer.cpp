#include "runtime/media/wav_writer.h"

#include <limits>

namespace rt {
namespace {

void put_text(fs::Bytes& out, const char* text) { out.insert(out.end(), text, text + 4); }

void put_u32(fs::Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_u16(fs::Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

std::optional<fs::Bytes> WavWriter::encode(std::span<const std::int16_t> samples, int rate) {
  constexpr std::uint64_t header_after_size = 36;
  std::uint64_t data_bytes = 2 * static_cast<std::uint64_t>(samples.size());
  if (rate <= 0 || rate > 1000000 || data_bytes + header_after_size > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  fs::Bytes out;
  out.reserve(static_cast<std::size_t>(data_bytes + 44));
  put_text(out, "RIFF");
  put_u32(out, static_cast<std::uint32_t>(data_bytes + header_after_size));
  put_text(out, "WAVE");
  put_text(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, static_cast<std::uint32_t>(rate));
  put_u32(out, static_cast<std::uint32_t>(rate) * 2);  // bytes per second
  put_u16(out, 2);                                     // block alignment
  put_u16(out, 16);                                    // bits per sample
  put_text(out, "data");
  put_u32(out, static_cast<std::uint32_t>(data_bytes));
  for (std::int16_t sample : samples) put_u16(out, static_cast<std::uint16_t>(sample));
  return out;
}

}  // namespace rt
