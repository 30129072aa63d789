#pragma once
// A random (version 4) UUID in its text form: 32 lower-case hexadecimal digits in groups of 8-4-4-4-12,
// with the version and variant bits set. Nothing when the secure random source fails.

#include <optional>
#include <string>

namespace rt {

std::optional<std::string> uuid_v4();

}  // namespace rt
