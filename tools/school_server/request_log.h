#pragma once
// The last requests the server received, oldest first, so tests can check from the server's side what each
// operation sent. Thread-safe.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

#include "tools/school_server/recorded_request.h"

namespace school {

class RequestLog {
 public:
  explicit RequestLog(std::size_t capacity = 256) : capacity_(capacity) {}

  void add(RecordedRequest request);
  std::vector<RecordedRequest> all() const;
  std::vector<RecordedRequest> to(std::string_view script) const;
  void clear();

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<RecordedRequest> requests_;
};

}  // namespace school
