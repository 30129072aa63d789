#pragma once
// The slow-transfer rule of one transfer: it must bring at least `least_bytes` in every `seconds` window of
// the loop's clock from its start. A server that sends nothing, or a byte now and then, breaks it alike.

#include <cstdint>
#include <deque>

namespace rt {

class ArrivalWindow {
 public:
  static constexpr std::uint64_t least_bytes = 1024;

  ArrivalWindow(double seconds, double start_time);

  void add(std::uint64_t bytes, double time);
  // The time at which the rule breaks unless more bytes arrive first.
  double deadline() const;

 private:
  struct Arrival {
    double time;
    std::uint64_t total;  // bytes that had arrived once this one had
  };

  double seconds_;
  std::uint64_t total_ = 0;
  // The arrivals that brought the last `least_bytes` (and the start while fewer came): only they can still
  // begin a window that falls short.
  std::deque<Arrival> recent_;
};

}  // namespace rt
