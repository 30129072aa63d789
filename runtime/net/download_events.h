#pragma once
// What a streamed byte download reports, in this order: progress as bytes arrive, then exactly one of
// completion and error (none after it was stopped).

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/net/net_failure.h"

namespace rt {

struct DownloadEvents {
  // Bytes received so far and the total the server announced (Content-Length; 0 when unknown).
  std::function<void(std::uint64_t loaded, std::uint64_t total)> on_progress;
  // The whole body; empty when the download went into a file.
  std::function<void(std::vector<std::uint8_t> bytes)> on_complete;
  std::function<void(const NetFailure& failure)> on_error;
};

}  // namespace rt
