// Any bytes given to the WAV reader as a file: refused, or mono samples at a positive rate.

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/media/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto audio = rt::WavReader::read(std::span<const std::uint8_t>(data, size));
  if (audio && audio->rate <= 0) __builtin_trap();
  // Mono 16-bit samples cannot outnumber the bytes that carried them.
  if (audio && audio->samples.size() > size / 2) __builtin_trap();
  return 0;
}
