/*
 * Looks up each byte's high half, then its low half, so 0x0a gives "0a"; no bytes give an empty
 * string.
 */
#include "runtime/crypto/hex.h"

namespace rt {

std::string lower_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 0x0f];
  }
  return hex;
}

}  // namespace rt
