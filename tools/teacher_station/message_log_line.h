#pragma once
// How the station logs a received message: each member with its AMF3 type and value.

#include <string>

#include "runtime/socket/amf3_value.h"

namespace station {

// For example `command=string:"answer" correct=boolean:true quizID=integer:12`; a value that is not an
// object is shown alone, nested values in braces or brackets.
std::string message_log_line(const rt::Amf3Value& message);

}  // namespace station
