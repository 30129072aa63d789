/*
 * Hashes in one call and encodes just the bytes that `length` reports, since the buffer is sized
 * for the longest digest.
 */
#include "runtime/crypto/md5.h"

#include <openssl/evp.h>

#include <array>

#include "runtime/crypto/hex.h"

namespace rt {

std::string md5_hex(std::string_view data) {
  std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
  return lower_hex(std::span(digest.data(), length));
}

}  // namespace rt
