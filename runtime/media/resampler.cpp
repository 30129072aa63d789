#include "runtime/media/resampler.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace rt {
namespace {

template <class Sample>
std::optional<std::vector<Sample>> convert(std::span<const Sample> samples, SDL_AudioFormat format,
                                           int channel_count, int from_rate, int to_rate) {
  if (!Resampler::is_supported_rate(from_rate) || !Resampler::is_supported_rate(to_rate) || channel_count < 1 ||
      channel_count > 2) {
    return std::nullopt;
  }
  if (from_rate == to_rate || samples.empty()) return std::vector<Sample>(samples.begin(), samples.end());
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channel_count), from_rate, format,
                        static_cast<Uint8>(channel_count), to_rate) < 0) {
    return std::nullopt;
  }
  std::size_t bytes = samples.size_bytes();
  if (bytes > static_cast<std::size_t>(INT_MAX) / static_cast<std::size_t>(cvt.len_mult)) return std::nullopt;
  std::vector<Sample> buffer((bytes * static_cast<std::size_t>(cvt.len_mult) + sizeof(Sample) - 1) /
                             sizeof(Sample));
  std::memcpy(buffer.data(), samples.data(), bytes);
  cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
  buffer.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(Sample));
  buffer.shrink_to_fit();
  return buffer;
}

}  // namespace

std::optional<std::vector<float>> Resampler::floats(std::span<const float> samples, int channel_count,
                                                    int from_rate, int to_rate) {
  return convert(samples, AUDIO_F32SYS, channel_count, from_rate, to_rate);
}

std::optional<std::vector<std::int16_t>> Resampler::mono16(std::span<const std::int16_t> samples, int from_rate,
                                                           int to_rate) {
  return convert(samples, AUDIO_S16SYS, 1, from_rate, to_rate);
}

}  // namespace rt
