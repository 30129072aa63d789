// A book pack downloaded from the school server on loopback and unpacked through LevelPackLoadingManager:
// the most heap held at once while a 96 MB pack comes in and is unpacked, against a 4 MB pack of the same
// 1 MB entries in the same run (target: at most 4 MB more), so that a pack's size never shows in memory.
// Every allocation through operator new is counted, the server's included.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>

#include "app/sr_manager_package/LevelPackLoadingManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/runtime/fs/temp_folder.h"
#include "tools/school_server/school_server.h"

namespace {

std::atomic<std::size_t> heap_in_use{0};
std::atomic<std::size_t> heap_peak{0};

void* counted(void* block) {
  if (!block) return nullptr;
  auto now = heap_in_use.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  auto peak = heap_peak.load();
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
  }
  return block;
}

// Kept out of line: inlined into a container's deallocation, it shows the compiler free() on a block from
// operator new, which it takes for a mismatch, not knowing that this operator new is malloc.
[[gnu::noinline]] void uncounted(void* block) {
  if (!block) return;
  heap_in_use.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = counted(std::malloc(std::max<std::size_t>(size, 1)))) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return counted(std::malloc(std::max<std::size_t>(size, 1)));
}
void operator delete(void* block) noexcept {
  uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
  uncounted(block);
}

namespace {

constexpr std::size_t entry_bytes = 1 << 20;
constexpr int small_entries = 4;
constexpr int large_entries = 96;
constexpr double target_extra_mb = 4;

std::string pack_name(int entries) {
  return "v2_book_" + std::to_string(entries);
}

// The demo school's accounts and shelves, serving two packs of incompressible 1 MB entries.
class pack_server {
 public:
  pack_server() {
    const std::filesystem::path demo = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
    std::filesystem::copy(demo, data.path(), std::filesystem::copy_options::recursive);
    for (int entries : {small_entries, large_entries}) write_pack(entries);
    auto made = school::SchoolServer::from_folder(data.path());
    server = std::move(made.server);
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
  }

  std::unique_ptr<school::SchoolServer> server;

 private:
  void write_pack(int entries) {
    std::mt19937 random(7);
    std::vector<jobs_test::zip_item> items;
    for (int i = 0; i < entries; ++i) {
      std::string content(entry_bytes, '\0');
      for (char& byte : content) byte = static_cast<char>(random());
      items.push_back({pack_name(entries) + "/pic/" + std::to_string(i) + ".png", std::move(content)});
    }
    auto pack = data / "files/books" / (pack_name(entries) + ".zip");
    std::filesystem::create_directories(pack.parent_path());
    if (!rt::fs::write_bytes(pack, jobs_test::make_zip(items, false))) std::abort();
  }

  test::TempFolder data;
};

pack_server& school_server() {
  static pack_server made;
  return made;
}

// The most heap held above what was held before, while the pack of `entries` is fetched and unpacked.
double peak_mb_while_fetching(benchmark::State& state, int entries) {
  test::TempFolder storage;
  rt::fs::set_storage_root(storage.path());
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app::LevelPackLoadingManager manager;
  bool ended = false;
  bool failed = false;
  manager.add_status_listener([&](const app::ManagerEvent& event) {
    ended = ended || event.METype() != app::ManagerEvent::TYPE_ON_PROGRESS;
    failed = failed || event.METype() == app::ManagerEvent::TYPE_ERROR;
  });
  const std::size_t before = heap_in_use.load();
  heap_peak.store(before);
  manager.LoadLevelPack(school_server().server->addresses().book_packs(), pack_name(entries) + ".zip", 1,
                        pack_name(entries));
  while (!ended) {
    loop.pump_until([&] { return ended; }, 0.02);
    loop.advance(0.042);
  }
  const double peak = static_cast<double>(heap_peak.load() - before) / (1 << 20);
  if (failed) state.SkipWithError("the pack did not download");
  rt::fs::set_storage_root({});
  return peak;
}

void BM_PeakHeapOfALargePackAgainstASmallOne(benchmark::State& state) {
  school_server();
  double small_mb = 0;
  double large_mb = 0;
  for (auto _ : state) {
    small_mb = std::max(small_mb, peak_mb_while_fetching(state, small_entries));
    large_mb = std::max(large_mb, peak_mb_while_fetching(state, large_entries));
  }
  state.counters["small_pack_mb"] = small_entries * entry_bytes / double(1 << 20);
  state.counters["large_pack_mb"] = large_entries * entry_bytes / double(1 << 20);
  state.counters["small_peak_mb"] = small_mb;
  state.counters["large_peak_mb"] = large_mb;
  state.counters["extra_mb"] = large_mb - small_mb;
  state.counters["target_extra_mb"] = target_extra_mb;
}

}  // namespace

BENCHMARK(BM_PeakHeapOfALargePackAgainstASmallOne)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
