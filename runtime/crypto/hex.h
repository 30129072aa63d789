#pragma once
// Bytes written as two lower-case hexadecimal digits each, in order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rt {

std::string lower_hex(std::span<const std::uint8_t> bytes);

}  // namespace rt
