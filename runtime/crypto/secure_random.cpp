/*
 * Fills a vector through RAND_bytes, which takes an int length, hence the upper bound; a count of
 * zero gives an empty vector, not nullopt.
 */
#include "runtime/crypto/secure_random.h"

#include <openssl/rand.h>

#include <limits>

namespace rt {

std::optional<std::vector<std::uint8_t>> secure_random_bytes(std::size_t count) {
  if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  std::vector<std::uint8_t> bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
  return bytes;
}

}  // namespace rt
