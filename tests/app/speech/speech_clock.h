#pragma once
// Runs a manual-clock loop for the speech tests: the WAV microphone, time-outs and unzip bursts follow
// the clock, while replies, downloads and decoding take real time; so the loop turns for those a moment
// between small steps of the clock.

#include <functional>

#include "runtime/loop/loop.h"

namespace speech_test {

inline constexpr double clock_step_seconds = 0.05;

// True once `done` holds; false when `longest` seconds of clock passed first.
inline bool run_until(rt::Loop& loop, const std::function<bool()>& done, double longest = 60) {
  for (double run = 0; run <= longest; run += clock_step_seconds) {
    if (loop.pump_until(done, 0.01)) return true;
    loop.advance(clock_step_seconds);
  }
  return done();
}

}  // namespace speech_test
