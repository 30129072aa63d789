#pragma once
// A status report of the recognizer extension as its wrapper dispatches it, under the event name
// "status": the report's code word and its level (the data: a text, or a code, "|&|" and a text).

#include <string>
#include <string_view>
#include <utility>

#include "runtime/display/event.h"

namespace app {

class PSRecognizerStatusEvent : public rt::Event {
 public:
  static constexpr std::string_view STATUS = "status";

  PSRecognizerStatusEvent(std::string code, std::string level)
      : rt::Event(STATUS), code(std::move(code)), level(std::move(level)) {}

  std::string code;
  std::string level;
};

}  // namespace app
