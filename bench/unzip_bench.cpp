// Unpacking a 20 MB book pack of 500 entries through ZipManager, with the 42 ms pacing taken out by a manual
// clock, against the `unzip` command on the same file in the same iterations (target: at least 0.8 of its
// speed); and the main-thread time of one 32-entry burst against the 16 ms of a 60 Hz frame.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs ZipManager's ticks back to back until the unzip has ended.
class PacedUnzip {
 public:
  PacedUnzip() {
    rt::fs::remove_all(pack().target());
    manager.add_status_listener([this](const app::ManagerEvent& event) {
      ended = event.METype() != app::ManagerEvent::TYPE_ON_PROGRESS;
      failed = event.METype() == app::ManagerEvent::TYPE_ERROR;
    });
  }
  void start() { manager.UnzipFile(pack().zip().string(), pack().target().string() + "/"); }
  void tick() { loop.advance(app::ZipManager::BURST_INTERVAL_SECONDS); }
  void run_to_end() {
    while (!ended) tick();
  }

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
  state.counters["target_speed"] = 0.8;
}

// The first burst also opens the archive and checks all its entries; a later one only writes.
void BM_OneBurstOf32Entries(benchmark::State& state) {
  const bool first = state.range(0) == 0;
  for (auto _ : state) {
    state.PauseTiming();
    PacedUnzip unzip;
    if (!first) unzip.start();
    state.ResumeTiming();
    if (first) {
      unzip.start();
    } else {
      unzip.tick();
    }
    state.PauseTiming();
    unzip.run_to_end();
    if (unzip.failed) state.SkipWithError("ZipManager failed");
    state.ResumeTiming();
  }
  state.SetLabel(first ? "first burst" : "later burst");
  state.counters["budget_ms"] = frame_budget_ms;
}

}  // namespace

BENCHMARK(BM_UnpackPack_ZipManagerAgainstUnzipCommand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK(BM_OneBurstOf32Entries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
