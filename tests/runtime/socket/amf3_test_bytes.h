#pragma once
// AMF3 bytes that a station could send and no encoder of ours writes: values nested deep, or pasted deep or
// large through references.

#include <cstdint>
#include <vector>

#include "runtime/socket/amf3_encoder.h"

namespace amf3_test {

using Bytes = std::vector<std::uint8_t>;

// `depth` arrays, each the one element of the one around it, the innermost holding null.
inline Bytes nested_arrays(int depth) {
  Bytes bytes;
  for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
  bytes.push_back(0x01);
  return bytes;
}

inline void append_u29(Bytes& bytes, std::uint32_t value) {
  auto encoded = rt::Amf3Encoder::encode(rt::Amf3Value::of(static_cast<std::int32_t>(value)));
  bytes.insert(bytes.end(), encoded.begin() + 1, encoded.end());  // without the integer marker
}

// A list of `count` elements: nested_arrays(`literal`), then elements of `literal` arrays around a reference
// to the element before: each element is deeper than the one before, though none written out passes the
// bound.
inline Bytes levels_through_references(int count, int literal) {
  Bytes bytes{0x09};
  append_u29(bytes, static_cast<std::uint32_t>(count << 1) | 1);
  bytes.push_back(0x01);
  auto first = nested_arrays(literal);
  bytes.insert(bytes.end(), first.begin(), first.end());
  for (int element = 1; element < count; ++element) {
    for (int i = 0; i < literal; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
    bytes.push_back(0x09);
    append_u29(bytes, static_cast<std::uint32_t>((1 + (element - 1) * literal) << 1));  // the element before
  }
  return bytes;
}

// A list of one string of `length` bytes and `references` references to it.
inline Bytes string_and_references(std::uint32_t length, std::uint32_t references) {
  Bytes bytes{0x09};
  append_u29(bytes, ((references + 1) << 1) | 1);
  bytes.insert(bytes.end(), {0x01, 0x06});
  append_u29(bytes, (length << 1) | 1);
  bytes.insert(bytes.end(), length, 'x');
  for (std::uint32_t i = 0; i < references; ++i) bytes.insert(bytes.end(), {0x06, 0x00});
  return bytes;
}

// [A, second] with A seven arrays deep (table index 1).
inline Bytes seven_deep_then(const Bytes& second) {
  Bytes bytes{0x09, 0x05, 0x01};
  auto deep = nested_arrays(7);
  bytes.insert(bytes.end(), deep.begin(), deep.end());
  bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

}  // namespace amf3_test
