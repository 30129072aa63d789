#pragma once
// A status report of an extension context: a code word ("INITIALIZED", "ERROR", ...) and a level that
// carries its data.

#include <string>

namespace rt {

struct StatusEvent {
  std::string code;
  std::string level;
};

}  // namespace rt
