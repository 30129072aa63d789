#pragma once
// The `ManagerEvent` code of a failed speech request: 1 when the platform refused to set the request up
// (an address it cannot use), else the network code the caller names (101 for lists, 102 for uploads).

#include <cstdint>

#include "runtime/net/net_failure.h"

namespace app {

class SRRequestFailure {
 public:
  SRRequestFailure() = delete;

  static std::int32_t CodeOf(const rt::NetFailure& failure, std::int32_t networkCode);
};

}  // namespace app
