/*
 * Draws 16 random bytes, fixes six of their bits and cuts the hex text into dashed groups.
 */
#include "runtime/crypto/uuid.h"

#include "runtime/crypto/hex.h"
#include "runtime/crypto/secure_random.h"

namespace rt {

std::optional<std::string> uuid_v4() {
  auto bytes = secure_random_bytes(16);
  if (!bytes) return std::nullopt;
  auto& b = *bytes;
  // Keeps the low four bits: 0xab becomes 0x4b, so the third group begins with 4.
  b[6] = (b[6] & 0x0f) | 0x40;  // version 4
  b[8] = (b[8] & 0x3f) | 0x80;  // the RFC 4122 variant
  std::string hex = lower_hex(b);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace rt
