// Unpacking a 20 MB book pack of 500 entries through ZipManager, with the 42 ms pacing taken out by a manual
// clock, against the `unzip` command on the same file in the same iterations (target: at least 2 times its
// speed); the main-thread time of each 32-entry burst, the first too, against 8 ms; and the longest
// burst on a pack of a few large entries, which the byte bound of a burst keeps below the 50 ms of a frame.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/sr_manager_package/ZipManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/runtime/fs/temp_folder.h"

extern char** environ;

namespace {

constexpr int pack_entries = 500;
constexpr std::size_t entry_bytes = 40 * 1024;
constexpr double frame_budget_ms = 1000.0 / 60;

// Half noise and half text per entry, as a pack of pictures, sounds and XML documents compresses.
class BookPack {
 public:
  BookPack() {
    std::mt19937 random(7);
    std::vector<jobs_test::zip_item> items;
    for (int i = 0; i < pack_entries; ++i) {
      std::string content(entry_bytes / 2, '\0');
      for (char& byte : content) byte = static_cast<char>(random());
      while (content.size() < entry_bytes)
        content += "<page number=\"" + std::to_string(i) + "\">Once upon a time</page>\n";
      content.resize(entry_bytes);
      items.push_back(
          {"book1/part" + std::to_string(i / 50) + "/entry" + std::to_string(i) + ".bin", content});
    }
    rt::fs::write_bytes(zip(), jobs_test::make_zip(items));
  }

  rt::fs::Path zip() const { return folder / "v2_book_1_1.zip"; }
  rt::fs::Path target() const { return folder / "unpacked"; }

 private:
  test::TempFolder folder;
};

const BookPack& pack() {
  static BookPack made;
  return made;
}

// 6 entries of 64 MiB of noise, stored as pictures and sounds mostly are: 384 MiB, below the unpacker's
// caps, and a burst's worth many times over in each entry.
class LargeEntryPack {
 public:
  static constexpr int entries = 6;
  static constexpr std::size_t entry_bytes = std::size_t{64} << 20;

  LargeEntryPack() {
    std::mt19937 random(11);
    rt::fs::Bytes noise(entry_bytes);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    rt::fs::write_bytes(noise_file(), noise);
    int error = 0;
    zip_t* archive = zip_open(zip().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int i = 0; i < entries; ++i) {
      zip_source_t* content = zip_source_file(archive, noise_file().c_str(), 0, -1);
      zip_int64_t index =
          zip_file_add(archive, ("book1/large" + std::to_string(i) + ".bin").c_str(), content, 0);
      zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    zip_close(archive);
  }

  rt::fs::Path zip() const { return folder / "v2_book_1_2.zip"; }
  rt::fs::Path target() const { return folder / "unpacked"; }

 private:
  rt::fs::Path noise_file() const { return folder / "noise.bin"; }

  test::TempFolder folder;
};

const LargeEntryPack& large_pack() {
  static LargeEntryPack made;
  return made;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs ZipManager's ticks back to back until the unzip has ended.
class PacedUnzip {
 public:
  PacedUnzip(rt::fs::Path zip = pack().zip(), rt::fs::Path target = pack().target())
      : zip(std::move(zip)), target(std::move(target)) {
    rt::fs::remove_all(this->target);
    manager.add_status_listener([this](const app::ManagerEvent& event) {
      ended = event.METype() != app::ManagerEvent::TYPE_ON_PROGRESS;
      failed = event.METype() == app::ManagerEvent::TYPE_ERROR;
    });
  }
  void start() { manager.UnzipFile(zip.string(), target.string() + "/"); }
  void tick() { loop.advance(app::ZipManager::BURST_INTERVAL_SECONDS); }
  void run_to_end() {
    while (!ended) tick();
  }

  rt::fs::Path zip;
  rt::fs::Path target;
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app::ZipManager manager{{"book1/"}};
  bool ended = false;
  bool failed = false;
};

double unpack_with_manager(benchmark::State& state) {
  PacedUnzip unzip;
  auto start = std::chrono::steady_clock::now();
  unzip.start();
  unzip.run_to_end();
  double seconds = seconds_since(start);
  if (unzip.failed) state.SkipWithError("ZipManager failed");
  return seconds;
}

double unpack_with_unzip_command(benchmark::State& state) {
  rt::fs::remove_all(pack().target());
  std::vector<std::string> words{"unzip", "-q", "-o", pack().zip().string(), "-d", pack().target().string()};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = 0;
  if (posix_spawnp(&child, "unzip", nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("the unzip command failed");
  }
  return seconds_since(start);
}

void BM_UnpackPack_ZipManagerAgainstUnzipCommand(benchmark::State& state) {
  double manager_seconds = 0;
  double unzip_seconds = 0;
  for (auto _ : state) {
    double manager = unpack_with_manager(state);
    unzip_seconds += unpack_with_unzip_command(state);
    manager_seconds += manager;
    state.SetIterationTime(manager);
  }
  auto iterations = static_cast<double>(state.iterations());
  state.counters["manager_ms"] = manager_seconds / iterations * 1000;
  state.counters["unzip_ms"] = unzip_seconds / iterations * 1000;
  state.counters["speed_vs_unzip"] = unzip_seconds / manager_seconds;
  state.counters["target_speed"] = 2;
}

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct BurstTime {
  double wall = 0;
  double own = 0;
};

// One turn of the loop: its wall time and the main thread's own time in it.
template <class Turn>
BurstTime timed(Turn turn) {
  auto start = std::chrono::steady_clock::now();
  double own_start = thread_cpu_seconds();
  turn();
  return {seconds_since(start), thread_cpu_seconds() - own_start};
}

// Every burst of the 500-entry pack, each 32 entries: the first (in the turn that the opened archive is
// posted back in), against the longest of the later ones and the 8 ms that each may take at most; the call
// that starts the unzip, and the wait for the worker that opens and checks the archive until that burst.
void BM_EveryBurstOf32Entries(benchmark::State& state) {
  constexpr double budget_ms = 8;
  double start_ms = 0;
  double opening_ms = 0;
  double first_ms = 0;
  double first_own_ms = 0;
  double later_ms = 0;
  double later_own_ms = 0;
  for (auto _ : state) {
    PacedUnzip unzip;
    std::size_t written = 0;
    unzip.manager.add_status_listener([&](const app::ManagerEvent&) { ++written; });
    start_ms = std::max(start_ms, timed([&] { unzip.start(); }).wall * 1000);
    // Without moving the clock, so that the turn runs the posted first burst alone and not the next too.
    BurstTime first;
    auto opening = std::chrono::steady_clock::now();
    while (written == 0) first = timed([&] { unzip.loop.advance(0); });
    opening_ms = std::max(opening_ms, (seconds_since(opening) - first.wall) * 1000);
    first_ms = std::max(first_ms, first.wall * 1000);
    first_own_ms = std::max(first_own_ms, first.own * 1000);
    while (!unzip.ended) {
      auto later = timed([&] { unzip.tick(); });
      later_ms = std::max(later_ms, later.wall * 1000);
      later_own_ms = std::max(later_own_ms, later.own * 1000);
    }
    if (unzip.failed) state.SkipWithError("ZipManager failed");
  }
  state.counters["start_ms"] = start_ms;
  state.counters["opening_ms"] = opening_ms;
  state.counters["first_burst_ms"] = first_ms;
  state.counters["first_burst_own_ms"] = first_own_ms;
  state.counters["longest_later_burst_ms"] = later_ms;
  state.counters["longest_later_burst_own_ms"] = later_own_ms;
  state.counters["budget_ms"] = budget_ms;
}

// Every burst of the unpack is timed, the first (which also opens and checks the archive) included: its
// wall time, and the main thread's own time in it, which leaves out waits for a disk that other programs
// keep busy (a burst may then block in a write for a while, as any write does).
void BM_LongestBurstOnAPackOfLargeEntries(benchmark::State& state) {
  double longest = 0;
  double longest_own = 0;
  std::size_t bursts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PacedUnzip unzip(large_pack().zip(), large_pack().target());
    state.ResumeTiming();
    for (bursts = 0; bursts == 0 || !unzip.ended; ++bursts) {
      auto start = std::chrono::steady_clock::now();
      double own_start = thread_cpu_seconds();
      if (bursts == 0) {
        unzip.start();
      } else {
        unzip.tick();
      }
      longest_own = std::max(longest_own, thread_cpu_seconds() - own_start);
      longest = std::max(longest, seconds_since(start));
    }
    if (unzip.failed) state.SkipWithError("ZipManager failed");
  }
  state.counters["longest_burst_ms"] = longest * 1000;
  state.counters["longest_burst_own_ms"] = longest_own * 1000;
  state.counters["bursts"] = static_cast<double>(bursts);
  state.counters["budget_ms"] = 50;
}

}  // namespace

BENCHMARK(BM_UnpackPack_ZipManagerAgainstUnzipCommand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK(BM_EveryBurstOf32Entries)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LongestBurstOnAPackOfLargeEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
