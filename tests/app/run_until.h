#pragma once
// Runs a manual-clock loop until something holds: timers, time-outs, unzip bursts and the WAV microphone
// follow the clock, while replies, downloads and decoding take real time; so the loop turns for those a
// moment between small steps of the clock.

#include <functional>

#include "runtime/loop/loop.h"

namespace app_test {

// True once `done` holds; false when `longest` seconds of clock passed first, moved `step` at a time.
inline bool run_until(rt::Loop& loop, const std::function<bool()>& done, double longest = 60,
                      double step = 0.05) {
  for (double run = 0; run <= longest; run += step) {
    if (loop.pump_until(done, 0.02)) return true;
    loop.advance(step);
  }
  return done();
}

}  // namespace app_test
