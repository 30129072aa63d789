#include "tests/app/jobs/slow_storage.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using steady = std::chrono::steady_clock;

// 0 while no slow storage is in scope.
std::atomic<double> rate{0};
std::atomic<double> sync_seconds{0};
std::atomic<std::thread::id> owner;
std::atomic<int> owner_syncs{0};
std::atomic<int> all_syncs{0};
std::mutex card_mutex;
// When the card has taken in everything written so far.
steady::time_point card_done;
// A write waits only once the card is this far behind, so that many small files are not slowed by the cost
// of many short sleeps, which on a busy machine is far more than their bytes take.
constexpr std::chrono::milliseconds shortest_wait{2};

bool is_regular_file(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

void take_in(std::size_t bytes, double bytes_per_second) {
  steady::time_point done;
  {
    std::lock_guard lock(card_mutex);
    card_done = std::max(card_done, steady::now()) +
                std::chrono::duration_cast<steady::duration>(
                    std::chrono::duration<double>(static_cast<double>(bytes) / bytes_per_second));
    done = card_done;
  }
  if (done - steady::now() >= shortest_wait) std::this_thread::sleep_until(done);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  using write_function = ssize_t (*)(int, const void*, size_t);
  static const auto next_write = reinterpret_cast<write_function>(::dlsym(RTLD_NEXT, "write"));
  const double bytes_per_second = rate.load();
  if (bytes_per_second > 0 && is_regular_file(fd)) take_in(size, bytes_per_second);
  return next_write(fd, data, size);
}

namespace {

using sync_function = int (*)(int);

// A sync waits its time before the real one, as a card that is still taking in what was written.
int slow_sync(int fd, sync_function next) {
  const double seconds = sync_seconds.load();
  if (seconds > 0) {
    ++all_syncs;
    if (std::this_thread::get_id() == owner.load()) ++owner_syncs;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  return next(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = reinterpret_cast<sync_function>(::dlsym(RTLD_NEXT, "fsync"));
  return slow_sync(fd, next);
}

extern "C" int fdatasync(int fd) {
  static const auto next = reinterpret_cast<sync_function>(::dlsym(RTLD_NEXT, "fdatasync"));
  return slow_sync(fd, next);
}

namespace jobs_test {

slow_storage::slow_storage(double bytes_per_second, double seconds_per_sync) {
  owner = std::this_thread::get_id();
  owner_syncs = 0;
  all_syncs = 0;
  rate = bytes_per_second;
  sync_seconds = seconds_per_sync;
}

slow_storage::~slow_storage() {
  rate = 0;
  sync_seconds = 0;
}

int slow_storage::syncs_on_this_thread() const { return owner_syncs; }

int slow_storage::syncs() const { return all_syncs; }

}  // namespace jobs_test
