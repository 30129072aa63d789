#pragma once
// RIFF WAVE files of 16-bit PCM mono samples (44,100 Hz for song recordings).

#include <cstdint>
#include <optional>
#include <span>

#include "runtime/fs/storage.h"

namespace rt {

class WavWriter {
 public:
  // The whole file: the 44-byte header, then the samples little-endian. Nothing when the samples do not
  // fit the format's 32-bit sizes.
  static std::optional<fs::Bytes> encode(std::span<const std::int16_t> samples, int rate = 44100);
};

}  // namespace rt
