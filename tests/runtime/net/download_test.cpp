/*
 * Downloads a 300 KiB body from the loopback server and checks the progress, bytes or failure that
 * come back, in memory and into a file. The server sends the first half at once and holds the
 * second until second_half is set, so a test can look at a download that is half done. The order
 * is to start, pump until progress shows, look, then set second_half or cancel, and run the loop
 * again to see the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/runtime/net/net_test_loop.h"

namespace {

struct Downloads : test::NetTestLoop {
  static constexpr std::size_t size = 300 * 1024;
  std::string payload;
  std::atomic<bool> second_half = false;

  Downloads() {
    // The pattern repeats every 251 bytes, which does not divide half the size, so a half sent
    // twice would show: byte 0 is 0, while byte 153,600 is 153,600 * 7 % 251 = 167.
    for (std::size_t i = 0; i < size; ++i) payload += static_cast<char>(i * 7 % 251);
    // Sent with a Content-Length, the second half only once the test lets it go, so progress is seen
    // part-way.
    server.server.Get("/pack.zip", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(size, "application/zip",
                                    [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // The provider is called again with the next offset until
                                      // all the bytes are out: the first call writes 153,600
                                      // bytes, and the second starts at size / 2 and waits here.
                                      if (offset >= size / 2) test::LoopbackServer::stall_until(second_half);
                                      sink.write(payload.data() + offset, std::min(length, size / 2));
                                      return true;
                                    });
    });
  }
  // Runs before the base class stops the server, so a test that ended early does not make the stop
  // wait for a stalled handler to give up.
  ~Downloads() override { second_half = true; }

  struct Seen {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    std::optional<std::vector<std::uint8_t>> bytes;
    std::optional<rt::NetFailure> failure;
    bool ended() const { return bytes || failure; }
  };

  // The handlers keep a reference to seen, so it must outlive the pending download; the tests
  // declare it first, so it is destroyed later.
  rt::DownloadEvents events_into(Seen& seen) {
    return {[&](std::uint64_t loaded, std::uint64_t total) { seen.progress.emplace_back(loaded, total); },
            [&](std::vector<std::uint8_t> bytes) { seen.bytes = std::move(bytes); },
            [&](const rt::NetFailure& failure) { seen.failure = failure; }};
  }
};

TEST_F(Downloads, ReportProgressTowardsTheAnnouncedTotalThenTheBytes) {
  Seen seen;
  auto pending = client.download(rt::WebRequest::get(server.url("/pack.zip")), events_into(seen));
  ASSERT_TRUE(pump_until([&] { return !seen.progress.empty() && seen.progress.back().first == size / 2; }));
  second_half = true;
  ASSERT_TRUE(pump_until([&] { return seen.ended(); }));
  ASSERT_TRUE(seen.bytes) << seen.failure->text;
  EXPECT_EQ(std::string(seen.bytes->begin(), seen.bytes->end()), payload);
  ASSERT_GE(seen.progress.size(), 2u);
  EXPECT_EQ(seen.progress.front().first, size / 2);
  for (std::size_t i = 0; i < seen.progress.size(); ++i) {
    EXPECT_EQ(seen.progress[i].second, size);
    if (i > 0) {
      EXPECT_GT(seen.progress[i].first, seen.progress[i - 1].first);
    }
  }
  EXPECT_EQ(seen.progress.back().first, size);
}

TEST_F(Downloads, IntoAFileAppearOnlyWhenWhole) {
  auto folder = std::filesystem::temp_directory_path() / ("rt_net_download_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  auto target = folder / "SR" / "unit.zip";
  Seen seen;
  auto pending = client.download(rt::WebRequest::get(server.url("/pack.zip")), events_into(seen), target);
  ASSERT_TRUE(pump_until([&] { return !seen.progress.empty(); }));
  EXPECT_FALSE(std::filesystem::exists(target));
  second_half = true;
  ASSERT_TRUE(pump_until([&] { return seen.ended(); }));
  ASSERT_TRUE(seen.bytes) << seen.failure->text;
  // With a target path the content goes to the file, and the bytes handler only marks the end with
  // an empty vector.
  EXPECT_TRUE(seen.bytes->empty());
  std::ifstream file(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), payload);
  // A single entry means that nothing used while downloading is left beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "SR"), {}), 1);
  std::filesystem::remove_all(folder);
}

TEST_F(Downloads, StoppedOrMissingDownloadsLeaveNoFile) {
  auto folder = std::filesystem::temp_directory_path() / ("rt_net_stopped_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  Seen stopped, missing;
  auto stopping = client.download(rt::WebRequest::get(server.url("/pack.zip")), events_into(stopped),
                                  folder / "stopped.zip");
  auto failing = client.download(rt::WebRequest::get(server.url("/nothing.zip")), events_into(missing),
                                 folder / "missing.zip");
  ASSERT_TRUE(pump_until([&] { return !stopped.progress.empty() && missing.ended(); }));
  stopping.cancel();
  // Gives a late handler the chance to run; after cancel neither the bytes nor the failure handler
  // may.
  loop.advance(1);
  EXPECT_FALSE(stopped.ended());
  ASSERT_TRUE(missing.failure);
  EXPECT_EQ(missing.failure->number, 404);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
