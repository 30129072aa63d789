#pragma once
// The texts the classroom link reads from the station's values and the account file.

#include <string>
#include <string_view>

#include "runtime/socket/amf3_value.h"

namespace app {

// A station value taken as text: a string as it is, a number in its shortest decimal form (12 for 12.0),
// true/false, "null", "undefined", "[object Object]" and an array's elements joined by ",".
std::string classroom_value_text(const rt::Amf3Value& value);

// `text` with its percent escapes decoded: "%" and two hex digits become the character of that code, "%u"
// and four hex digits that 16-bit unit (a lone surrogate becomes U+FFFD); every other character stays.
std::string percent_unescape(std::string_view text);

}  // namespace app
