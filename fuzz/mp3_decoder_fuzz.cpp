// Any bytes given to the MP3 decoder as a file: it fails as a value or gives whole stereo frames.

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/media/mp3_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto result = rt::Mp3Decoder::decode(std::span<const std::uint8_t>(data, size));
  if (result.ok() && result.frames.size() % 2 != 0) __builtin_trap();
  if (!result.ok() && !result.frames.empty()) __builtin_trap();
  return 0;
}
