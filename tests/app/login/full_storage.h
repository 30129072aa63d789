#pragma once
// Storage that takes no file larger than a few bytes, as a full disk does, while the guard lives: a write
// past the limit fails with "File too large". It holds for root too, where taking permissions away does not.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace app_test {

class full_storage {
 public:
  explicit full_storage(rlim_t largest_file = 16) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &earlier_), 0);
    // Without this the kernel ends the process at the first write past the limit.
    earlier_signal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit full = earlier_;
    full.rlim_cur = largest_file;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  }
  ~full_storage() {
    setrlimit(RLIMIT_FSIZE, &earlier_);
    signal(SIGXFSZ, earlier_signal_);
  }
  full_storage(const full_storage&) = delete;
  full_storage& operator=(const full_storage&) = delete;

 private:
  rlimit earlier_{};
  sighandler_t earlier_signal_ = SIG_DFL;
};

}  // namespace app_test
