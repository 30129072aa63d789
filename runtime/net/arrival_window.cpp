#include "runtime/net/arrival_window.h"

namespace rt {

ArrivalWindow::ArrivalWindow(double seconds, double start_time) : seconds_(seconds) {
  recent_.push_back({start_time, 0});
}

void ArrivalWindow::add(std::uint64_t bytes, double time) {
  if (bytes == 0) return;
  total_ += bytes;
  recent_.push_back({time, total_});
  // A window that starts after an arrival whose total is within `least_bytes` of the whole is short.
  while (recent_.front().total + least_bytes <= total_) recent_.pop_front();
}

double ArrivalWindow::deadline() const {
  return recent_.front().time + seconds_;
}

}  // namespace rt
