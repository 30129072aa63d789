#pragma once
// Names stored with percent escapes, as the school's server writes them: "%XX" (two hexadecimal digits) and
// "%uXXXX" (four) stand for the character of that code, a "%uXXXX" pair of surrogates for the one character
// they make together. An escape that makes no valid character (a lone surrogate, a malformed escape, a
// code of 0) stays as written, and so does every other character.

#include <string>
#include <string_view>

namespace app {

std::string decode_percent_escapes(std::string_view text);

}  // namespace app
