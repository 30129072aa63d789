#pragma once
// Storage that is slow as a tablet's cheap card is: while one is in scope, this program's writes to regular
// files go no faster than a set rate, each waiting until the card has taken in what came before it and
// itself, and each sync (fsync, fdatasync) takes a set time. The program's own `write`, `fsync` and
// `fdatasync` stand in front of the C library's, so the code under test runs unchanged.

#include <thread>

namespace jobs_test {

class slow_storage {
 public:
  // A rate of 0 takes writes at the speed of the real storage.
  explicit slow_storage(double bytes_per_second, double seconds_per_sync = 0);
  ~slow_storage();
  slow_storage(const slow_storage&) = delete;
  slow_storage& operator=(const slow_storage&) = delete;

  // How many syncs the thread that made this storage has waited for (in a test: the loop's thread).
  int syncs_on_this_thread() const;
  // How many syncs any thread has waited for.
  int syncs() const;
};

}  // namespace jobs_test
