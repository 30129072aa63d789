#pragma once
// Cuts a byte stream into AMF3 values: the stream has no framing of its own, so bytes are kept until a value
// is complete, and every complete value of a chunk is handed out in order. A value that cannot be decoded,
// or unfinished bytes past the buffer limit, make the stream broken for good.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/socket/amf3_decoder.h"
#include "runtime/socket/amf3_value.h"

namespace rt {

class Amf3StreamDecoder {
 public:
  static constexpr std::size_t default_buffer_limit = 64 * 1024;

  explicit Amf3StreamDecoder(std::size_t buffer_limit = default_buffer_limit)
      : buffer_limit_(buffer_limit), decoder_(buffer_limit) {}

  // The values completed by these bytes; none once the stream is broken.
  std::vector<Amf3Value> append(std::span<const std::uint8_t> bytes);
  bool broken() const { return broken_; }
  std::size_t buffered() const { return buffer_.size(); }

 private:
  std::size_t buffer_limit_;
  Amf3Decoder decoder_;
  std::vector<std::uint8_t> buffer_;
  bool broken_ = false;
};

}  // namespace rt
