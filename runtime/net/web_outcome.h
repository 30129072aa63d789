#pragma once
// How a text request ended: the reply, or a failure.

#include <optional>
#include <string>

#include "runtime/net/net_failure.h"

namespace rt {

struct WebOutcome {
  std::string reply;                  // the reply read as text; empty on failure
  std::optional<NetFailure> failure;  // set when the request failed
  bool failed() const { return failure.has_value(); }
};

}  // namespace rt
