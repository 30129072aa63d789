#pragma once
// Where a Microphone's samples come from: the capture device or a WAV file.

#include <cstdint>
#include <vector>

namespace rt {

class CaptureSource {
 public:
  virtual ~CaptureSource() = default;
  // The mono 16-bit samples captured since the last call, up to `now` on the loop's clock.
  virtual std::vector<std::int16_t> take(double now) = 0;
};

}  // namespace rt
