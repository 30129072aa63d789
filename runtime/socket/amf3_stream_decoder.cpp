/*
 * Appends each chunk to a buffer and decodes from its front until the decoder wants more bytes or
 * rejects them; the unfinished tail waits for the next call.
 */
#include "runtime/socket/amf3_stream_decoder.h"

namespace rt {

std::vector<Amf3Value> Amf3StreamDecoder::append(std::span<const std::uint8_t> bytes) {
  std::vector<Amf3Value> values;
  if (broken_) return values;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  std::size_t start = 0;
  while (start < buffer_.size()) {
    auto result = decoder_.decode(std::span(buffer_).subspan(start));
    if (result.status == Amf3Decoder::Status::incomplete) break;
    if (result.status == Amf3Decoder::Status::invalid) {
      broken_ = true;
      buffer_.clear();
      // Values completed before the bad one are still handed out.
      return values;
    }
    values.push_back(std::move(result.value));
    start += result.consumed;
  }
  // Erasing first means the limit applies to the unfinished tail, not to the chunk's size.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start));
  if (buffer_.size() > buffer_limit_) {
    broken_ = true;
    buffer_.clear();
  }
  return values;
}

}  // namespace rt
