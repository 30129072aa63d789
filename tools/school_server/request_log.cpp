/*
 * Keeps a bounded queue of requests behind one mutex; readers get copies, which stay valid while
 * new requests push old ones out.
 */
#include "tools/school_server/request_log.h"

namespace school {

void RequestLog::add(RecordedRequest request) {
  std::lock_guard lock(mutex_);
  // Added first, then trimmed from the front: with a capacity of 256, the 257th request drops the
  // oldest.
  requests_.push_back(std::move(request));
  while (requests_.size() > capacity_) requests_.pop_front();
}

std::vector<RecordedRequest> RequestLog::all() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

std::vector<RecordedRequest> RequestLog::to(std::string_view script) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> found;
  for (const auto& request : requests_) {
    if (request.script == script) found.push_back(request);
  }
  return found;
}

void RequestLog::clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace school
