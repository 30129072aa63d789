#pragma once
// Where the app's time comes from: the wall clock, or a clock that only moves when a test moves it.

#include <chrono>

namespace rt {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made.
  virtual double now() const = 0;
  virtual bool is_manual() const = 0;
};

class RealClock final : public Clock {
 public:
  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  bool is_manual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Moved only by Loop::advance, so that every timer, tween and time-out is exact in tests.
class ManualClock final : public Clock {
 public:
  double now() const override { return now_; }
  bool is_manual() const override { return true; }
  void set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace rt
