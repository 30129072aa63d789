#pragma once
// Storage that takes in data at a set rate, as a tablet's slow card does: while one is in scope, this
// program's writes to regular files go no faster than that, each waiting until the card has taken in what
// came before it and itself. The program's own `write` stands in front of the C library's, so the code
// under test runs unchanged.

namespace jobs_test {

class slow_storage {
 public:
  explicit slow_storage(double bytes_per_second);
  ~slow_storage();
  slow_storage(const slow_storage&) = delete;
  slow_storage& operator=(const slow_storage&) = delete;
};

}  // namespace jobs_test
