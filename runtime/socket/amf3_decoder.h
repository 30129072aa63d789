#pragma once
// Reads one AMF3 value from the start of a byte buffer, with fresh string, trait and object reference
// tables. Bytes come from outside, so everything is bounded: nesting depth (of what references paste as
// well), the bytes one value may span (every length and count is checked against it), the number of values
// it makes and the bytes they take written out in full (references copy), and every reference index. Externalizable traits, XML and byte arrays are refused; typed objects become
// plain member maps. A value cut short is "incomplete", so a stream can wait for more bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/socket/amf3_value.h"

namespace rt {

class Amf3Decoder {
 public:
  enum class Status { complete, incomplete, invalid };
  struct Result {
    Status status = Status::invalid;
    Amf3Value value;
    std::size_t consumed = 0;  // bytes of the value when complete
  };

  static constexpr int max_depth = 8;
  static constexpr std::size_t default_max_bytes = 64 * 1024;
  static constexpr std::size_t max_values = 16 * 1024;
  // What references may paste in, as a multiple of the bytes read: room for a peer that names members by
  // reference, none for one that makes a few KiB into hundreds of MB.
  static constexpr std::size_t max_expansion = 16;

  explicit Amf3Decoder(std::size_t max_bytes = default_max_bytes) : max_bytes_(max_bytes) {}

  Result decode(std::span<const std::uint8_t> bytes) const;

 private:
  std::size_t max_bytes_;
};

}  // namespace rt
