// Unzipping on slow storage on the wall clock: the loop keeps turning while a pack is checked and written.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/sr_manager_package/ZipManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/slow_storage.h"
#include "tests/app/jobs/status_log.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::ZipManager;
using jobs_test::zip_item;

constexpr double tablet_card_bytes_per_second = 25e6;
constexpr double longest_allowed_gap_seconds = 0.1;

// The longest wall time between two frames of the loop, and between the last one and the end.
class frame_gaps {
 public:
  explicit frame_gaps(rt::Loop& loop) { loop.on_frame([this] { note(); }); }
  void note() {
    auto now = std::chrono::steady_clock::now();
    longest_ = std::max(longest_, std::chrono::duration<double>(now - last_).count());
    last_ = now;
  }
  double longest() { return note(), longest_; }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  double longest_ = 0;
};

struct slow_case {
  std::string what;
  std::function<std::vector<zip_item>()> items;
  friend void PrintTo(const slow_case& pack, std::ostream* out) { *out << pack.what; }
};

// Every content is cheap to pack and to inflate, so the time goes to the file system, as on a tablet.
std::vector<zip_item> three_large_entries() {
  std::string content(100 << 20, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  std::vector<zip_item> items;
  for (int i = 0; i < 3; ++i) items.push_back({"book1/large" + std::to_string(i) + ".bin", content});
  return items;
}

std::vector<zip_item> many_small_entries() {
  std::vector<zip_item> items;
  for (int i = 0; i < 32000; ++i) {
    items.push_back({"book1/page" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".txt",
                     "content of file " + std::to_string(i)});
  }
  return items;
}

// In memory where the system has such a folder: the only slowness of the storage is the one the test sets.
std::filesystem::path memory_folder() {
  const std::filesystem::path shared_memory = "/dev/shm";
  return rt::fs::is_directory(shared_memory) ? shared_memory : std::filesystem::temp_directory_path();
}

class SlowStorageUnzipTest : public ::testing::TestWithParam<slow_case> {
 protected:
  rt::Loop loop{std::make_unique<rt::RealClock>()};
  app_test::temporary_storage_root storage{memory_folder()};
  ZipManager manager{{"book1/"}};
  jobs_test::status_log log{manager};
};

TEST_P(SlowStorageUnzipTest, TheLoopTurnsEveryHundredMillisecondsAndThePackComesOutWhole) {
  const auto items = GetParam().items();
  ASSERT_TRUE(rt::fs::write_bytes(storage.root() / "pack.zip", jobs_test::make_zip(items)));
  frame_gaps gaps(loop);
  {
    jobs_test::slow_storage card(tablet_card_bytes_per_second);
    gaps.note();
    manager.UnzipFile((storage.root() / "pack.zip").string(), storage.root().string() + "/", true);
    ASSERT_TRUE(loop.pump_until([&] { return log.ended(); }, 600));
  }
  EXPECT_LT(gaps.longest(), longest_allowed_gap_seconds);
  ASSERT_EQ(log.last().type, "COMPLETE") << log.last().data;
  EXPECT_EQ(log.progress().size(), items.size());
  for (const auto& item : items) {
    ASSERT_TRUE(rt::fs::read_text(storage.root() / item.name) == item.content) << item.name;
  }
  EXPECT_EQ(rt::fs::list(storage.root()), std::vector<rt::fs::Path>{storage.root() / "book1"})
      << "the zip is gone and nothing is left beside the book";
}

INSTANTIATE_TEST_SUITE_P(Packs, SlowStorageUnzipTest,
                         ::testing::Values(slow_case{"three_entries_of_100_MiB", three_large_entries},
                                           slow_case{"32000_small_entries", many_small_entries}),
                         [](const auto& info) { return info.param.what; });

}  // namespace
