#pragma once
// MD5 of a text or of bytes, as 32 lower-case hexadecimal digits. Used to name files after their content
// (a sentence's voice file), never for security. Empty only when OpenSSL offers no MD5 (a FIPS-only build).

#include <string>
#include <string_view>

namespace rt {

std::string md5_hex(std::string_view data);

}  // namespace rt
