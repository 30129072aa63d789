#pragma once
// Bytes from the operating system's cryptographic random source (through OpenSSL), for identifiers that
// must not be guessed. Nothing when the source fails: callers never get predictable bytes instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rt {

std::optional<std::vector<std::uint8_t>> secure_random_bytes(std::size_t count);

}  // namespace rt
