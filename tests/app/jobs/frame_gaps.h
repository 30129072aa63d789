#pragma once
// The longest wall time between two frames of a loop, and between the last one and the end.

#include <algorithm>
#include <chrono>

#include "runtime/loop/loop.h"

namespace jobs_test {

class frame_gaps {
 public:
  explicit frame_gaps(rt::Loop& loop) : loop_(loop), listener_(loop.on_frame([this] { note(); })) {}
  ~frame_gaps() { loop_.remove_frame_listener(listener_); }
  frame_gaps(const frame_gaps&) = delete;
  frame_gaps& operator=(const frame_gaps&) = delete;

  void note() {
    auto now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }
  double longest() { return note(), longest_; }

 private:
  rt::Loop& loop_;
  rt::Loop::Id listener_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  double longest_ = 0;
};

}  // namespace jobs_test
