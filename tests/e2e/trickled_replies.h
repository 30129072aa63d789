#pragma once
// Drives a school server whose replies trickle (ServerSwitches::trickle) on the app's manual clock: each
// step lets every trickled reply send a few bytes more, then lets a step of the clock pass, frame by frame.

#include <functional>
#include <optional>

#include "tests/e2e/app_driver.h"
#include "tools/school_server/server_switches.h"

namespace e2e {

// The seconds of the app's clock until `ended` holds; none when `limit` seconds pass first.
inline std::optional<double> trickle_until(app_driver& driver, school::ServerSwitches& switches,
                                           std::size_t bytes_per_step, double step_seconds, double limit,
                                           const std::function<bool()>& ended) {
  const double start = driver.loop().now();
  double next_step = start;
  while (!ended()) {
    const double now = driver.loop().now();
    if (now - start >= limit) return std::nullopt;
    if (now >= next_step - 1e-9) {
      switches.let_trickle(bytes_per_step);
      next_step += step_seconds;
    }
    driver.wait(driver.loop().frame_interval());
  }
  return driver.loop().now() - start;
}

}  // namespace e2e
