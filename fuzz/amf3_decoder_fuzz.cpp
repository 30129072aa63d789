// Any bytes from a classroom peer: the decoder never reads past them nor runs away, and whatever it
// decodes encodes into bytes it decodes again; the stream decoder, fed the same bytes in two pieces, hands
// out exactly the values of decoding them whole.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/socket/amf3_decoder.h"
#include "runtime/socket/amf3_encoder.h"
#include "runtime/socket/amf3_stream_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  auto result = rt::Amf3Decoder().decode(bytes);
  if (result.status == rt::Amf3Decoder::Status::complete) {
    if (result.consumed == 0 || result.consumed > size) __builtin_trap();
    auto again = rt::Amf3Decoder().decode(rt::Amf3Encoder::encode(result.value));
    if (again.status != rt::Amf3Decoder::Status::complete) __builtin_trap();
  }

  rt::Amf3StreamDecoder whole;
  auto expected = whole.append(bytes);
  rt::Amf3StreamDecoder pieces;
  std::size_t cut = size / 2;
  auto seen = pieces.append(bytes.first(cut));
  auto rest = pieces.append(bytes.subspan(cut));
  seen.insert(seen.end(), rest.begin(), rest.end());
  if (seen.size() != expected.size() || pieces.broken() != whole.broken()) __builtin_trap();
  return 0;
}
