/*
 * Changes the sample rate of a whole buffer, with one template serving both float and 16-bit
 * samples. The float entry moves its input through, while the 16-bit one copies its span first,
 * because the conversion overwrites the buffer it works in.
 */
#include "runtime/media/resampler.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace rt {
namespace {

// `Sample` must be the type that `format` names, since sizes in bytes are worked out from it.
template <class Sample>
std::optional<std::vector<Sample>> convert(std::vector<Sample> samples, SDL_AudioFormat format, int channel_count,
                                           int from_rate, int to_rate) {
  if (!Resampler::is_supported_rate(from_rate) || !Resampler::is_supported_rate(to_rate) || channel_count < 1 ||
      channel_count > 2) {
    return std::nullopt;
  }
  if (from_rate == to_rate || samples.empty()) return samples;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channel_count), from_rate, format,
                        static_cast<Uint8>(channel_count), to_rate) < 0) {
    return std::nullopt;
  }
  std::size_t bytes = samples.size() * sizeof(Sample);
  // SDL counts bytes in an int. Dividing the limit avoids an overflow in the product: with a
  // len_mult of 4, up to 536,870,911 bytes pass.
  if (bytes > static_cast<std::size_t>(INT_MAX) / static_cast<std::size_t>(cvt.len_mult)) return std::nullopt;
  // SDL converts in place, in len_mult times the input's room: the input's own buffer grows to it, so that
  // a long sound is not held twice while it converts.
  samples.resize((bytes * static_cast<std::size_t>(cvt.len_mult) + sizeof(Sample) - 1) / sizeof(Sample));
  // Set only after the resize, which may have moved the storage.
  cvt.buf = reinterpret_cast<Uint8*>(samples.data());
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
  // len_cvt is the number of bytes SDL produced; the rest was working room and is given back.
  samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(Sample));
  samples.shrink_to_fit();
  return samples;
}

}  // namespace

std::optional<std::vector<float>> Resampler::floats(std::vector<float> samples, int channel_count, int from_rate,
                                                    int to_rate) {
  return convert(std::move(samples), AUDIO_F32SYS, channel_count, from_rate, to_rate);
}

std::optional<std::vector<std::int16_t>> Resampler::mono16(std::span<const std::int16_t> samples, int from_rate,
                                                           int to_rate) {
  return convert(std::vector<std::int16_t>(samples.begin(), samples.end()), AUDIO_S16SYS, 1, from_rate, to_rate);
}

}  // namespace rt
