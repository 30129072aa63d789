// Downloads from the school server on loopback into a temporary storage root: into a folder, a list one
// after another, into memory; progress, the free-space test, the busy answer and failures.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "app/sr_manager_package/DownloadManager.h"
#include "runtime/loop/loop.h"
#include "tests/app/jobs/status_log.h"
#include "tests/app/login/full_storage.h"
#include "tests/app/temporary_storage_root.h"
#include "tests/runtime/fs/temp_folder.h"
#include "tools/school_server/school_server.h"

namespace {

using app::DownloadManager;
using jobs_test::status_log;

// Each test gets a running server over its own folder, an empty storage root and a manager whose
// reports are logged. The clock is manual, so time-outs pass only through advance(), while the
// network itself needs the loop to be pumped.
class DownloadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // All served files are written before from_folder() is given the folder and the server is
    // started.
    serve("school.json", R"({"school": {"id": "7", "name": "Test School", "code": "TEST7", "classes": []},
                            "app": {"latest_version": "1.0.0", "how_many": 5, "max_books": 3}, "categories": [], "worksheet_categories": [],
                            "worksheets": []})");
    serve("accounts.json", R"({"accounts": []})");
    serve("files/units/1_3.zip", "the unit's zip");
    serve("files/logo/school.png", "a logo");
    for (std::string name : {"a", "b", "c"}) serve("files/list/" + name + ".txt", "file " + name);
    // The size of exactly 5000 bytes matters: the free-space test sets its limits at 5000 and
    // 5001.
    serve("files/books/v2_book_1_1.zip", std::string(5000, 'p'));
    auto made = school::SchoolServer::from_folder(served.path());
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start());
  }
  // The override belongs to the whole program and not to the fixture, so it would carry over into
  // the next test.
  void TearDown() override { rt::fs::set_free_space_override(std::nullopt); }

  void serve(const std::string& relative, const std::string& text) {
    // A failed ASSERT in a helper like this returns from the helper only. The test is marked as
    // failed, but the calling function goes on.
    ASSERT_TRUE(rt::fs::write_text(served / relative, text));
  }
  std::string files() const { return server->addresses().files(); }
  std::string root() const { return storage.root().string() + "/"; }
  // Fits a log that has no ending yet. Once a job has ended, ended() stays true until new progress
  // arrives, so tests with several endings on one log wait for a count instead.
  void run_until_ended(const status_log& log) {
    ASSERT_TRUE(loop.pump_until([&] { return log.ended(); }));
  }
  // Gives the requested paths in the order the server recorded them, which shows both the order of
  // a list and that nothing was asked for.
  std::vector<std::string> fetched() const {
    std::vector<std::string> names;
    for (const auto& request : server->requests().all()) names.push_back(request.script);
    return names;
  }

  // Members are destroyed in reverse order, so the loop, declared first, outlives the manager and
  // the server.
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app_test::temporary_storage_root storage;
  test::TempFolder served;
  std::unique_ptr<school::SchoolServer> server;
  DownloadManager manager;
  // Must stay below the manager, because it is built from it and registers a listener on it.
  status_log log{manager};
};

TEST_F(DownloadManagerTest, StoresAFileUnderItsOwnNameOrTheNewOne) {
  // The address is a folder and the third argument names the file in it. The target folder does
  // not exist yet and is made by the download.
  manager.Download(files() + "units/", root() + "SR/app1/1_3/", "1_3.zip");
  run_until_ended(log);
  EXPECT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(log.progress().back(), 1.0);
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "SR/app1/1_3/1_3.zip"), "the unit's zip");

  DownloadManager logo;
  status_log logo_log(logo);
  // Here the address already names the file, so the third argument is empty, and the fourth gives
  // the name to store it under.
  logo.Download(files() + "logo/school.png", root(), "", "custom_logo.PNG");
  run_until_ended(logo_log);
  EXPECT_EQ(logo_log.last().type, "COMPLETE");
  EXPECT_EQ(*rt::fs::read_text(storage.root() / "custom_logo.PNG"), "a logo");
}

TEST_F(DownloadManagerTest, FetchesAListLastNameFirstWithProgressAcrossTheFiles) {
  manager.DownloadFiles(files() + "list/", root() + "lists/", {"a.txt", "b.txt", "c.txt"});
  run_until_ended(log);
  ASSERT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(log.endings(), 1);
  // The list is worked off from its end: c, then b, then a.
  EXPECT_EQ(fetched(),
            (std::vector<std::string>{"files/list/c.txt", "files/list/b.txt", "files/list/a.txt"}));
  for (std::string name : {"a", "b", "c"}) {
    EXPECT_EQ(*rt::fs::read_text(storage.root() / "lists" / (name + ".txt")), "file " + name);
  }
  auto progress = log.progress();
  // Progress covers the whole list, so it must not fall back when the next file begins.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Keeps only the reports made at the end of a file. With three files these are 1/3, 2/3 and 1,
  // each expected once; reports from within a file fall out. The comparison is exact, so the text
  // of a report must hold enough digits to give the same double back.
  std::vector<double> whole_files;
  std::copy_if(progress.begin(), progress.end(), std::back_inserter(whole_files),
               [](double fraction) { return fraction == 1.0 / 3 || fraction == 2.0 / 3 || fraction == 1.0; });
  EXPECT_EQ(whole_files, (std::vector<double>{1.0 / 3, 2.0 / 3, 1.0}));
}

TEST_F(DownloadManagerTest, AnEmptyListCompletesAtOnce) {
  manager.DownloadFiles(files(), root(), {});
  // The ending is reported inside the call, before the loop has run at all.
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.last().type, "COMPLETE");
}

TEST_F(DownloadManagerTest, FetchesIntoMemoryWithoutWritingAnything) {
  manager.DownloadByteArray(files() + "books/", "v2_book_1_1.zip");
  // The call only starts the job; the bytes arrive while the loop runs.
  EXPECT_TRUE(manager.donwloadedByteArray.empty());
  run_until_ended(log);
  ASSERT_EQ(log.last().type, "COMPLETE");
  EXPECT_EQ(manager.donwloadedByteArray, rt::fs::Bytes(5000, 'p'));
  EXPECT_EQ(log.progress().back(), 1.0);
  EXPECT_TRUE(rt::fs::list(storage.root()).empty());
}

TEST_F(DownloadManagerTest, AFileMustBeBelowTheFreeSpace) {
  struct boundary {
    std::uint64_t free;
    std::string outcome;
  };
  // A file of 5000 bytes needs more than 5000 free: equal is refused, one byte more is enough. The
  // refused round goes first, so that the file stored by the second cannot be mistaken for its
  // own.
  for (auto [free, outcome] : {boundary{5000, "ERROR"}, boundary{5001, "COMPLETE"}}) {
    rt::fs::set_free_space_override(free);
    // The same limit holds for both ways of downloading, although the bytes kept in memory never
    // touch the storage.
    for (bool into_memory : {false, true}) {
      DownloadManager sized;
      status_log sized_log(sized);
      if (into_memory) {
        sized.DownloadByteArray(files() + "books/", "v2_book_1_1.zip");
      } else {
        sized.Download(files() + "books/", root(), "v2_book_1_1.zip");
      }
      run_until_ended(sized_log);
      EXPECT_EQ(sized_log.last().type, outcome)
          << "free " << free << (into_memory ? " in memory" : " to a file");
      // A completed job reports code 0.
      EXPECT_EQ(sized_log.last().code, outcome == "ERROR" ? 203 : 0);
      EXPECT_EQ(sized_log.endings(), 1);
    }
    EXPECT_EQ(rt::fs::exists(storage.root() / "v2_book_1_1.zip"), outcome == "COMPLETE");
  }
}

TEST_F(DownloadManagerTest, ASecondJobOnABusyManagerIsAnsweredBusyWhileTheFirstCompletes) {
  manager.DownloadFiles(files() + "list/", root() + "lists/", {"a.txt", "b.txt", "c.txt"});
  manager.Download(files() + "units/", root(), "1_3.zip", "renamed.zip");
  manager.DownloadByteArray(files() + "books/", "v2_book_1_1.zip");
  // Both refusals are reported inside the calls, so they are already in the log before the first
  // job has sent anything.
  ASSERT_EQ(log.events.size(), 2u);
  for (const auto& event : log.events) {
    EXPECT_EQ(event.type, "ERROR");
    EXPECT_EQ(event.code, 10302);
  }
  // The log's last event is already an error, so ended() would be true at once. Three endings are
  // the two refusals and the completion of the list.
  ASSERT_TRUE(loop.pump_until([&] { return log.endings() == 3; }));
  EXPECT_EQ(log.last().type, "COMPLETE");
  // Just the three files of the list were requested; the refused jobs never reached the server.
  EXPECT_EQ(fetched().size(), 3u);
  EXPECT_TRUE(rt::fs::exists(storage.root() / "lists/a.txt")) << "the first job keeps its own names";
  EXPECT_FALSE(rt::fs::exists(storage.root() / "renamed.zip"));
}

// The space runs out while the file is being written: 4 of 14 bytes fit. The job must end with the
// same code as one refused for its size, and leave no partial file.
TEST_F(DownloadManagerTest, AFileGoesToStorageAsItArrivesAndAFullDiskIsTwoOhThree) {
  {
    app_test::full_storage full(4);  // the unit's zip holds 14 bytes
    manager.Download(files() + "units/", root(), "1_3.zip");
    // Has to finish inside the block, since the storage is full only while `full` exists.
    run_until_ended(log);
  }
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, 203);
  EXPECT_TRUE(rt::fs::list(storage.root()).empty());
}

// One request that cannot succeed, with the code expected for it: 101 when the server gives no
// file, 1 when the address itself cannot be used.
struct failure_case {
  std::string what;
  std::string url;  // appended to the server's files address unless it has a scheme
  int code;
};

TEST_F(DownloadManagerTest, AFailedRequestEndsTheJobWithItsCode) {
  for (const auto& [what, url, code] : {failure_case{"missing file", "units/none.zip", 101},
                                        failure_case{"nobody listening", "http://127.0.0.1:1/x.zip", 101},
                                        failure_case{"no such scheme", "nosuch://x/x.zip", 1}}) {
    DownloadManager failing;
    status_log failing_log(failing);
    // An entry without a scheme is put behind the server's address, so "units/none.zip" becomes a
    // missing file on a running server, while the other two are used as they stand.
    failing.Download(url.find("://") == std::string::npos ? files() + url : url, root(), "", "x.zip");
    run_until_ended(failing_log);
    ASSERT_EQ(failing_log.last().type, "ERROR") << what;
    EXPECT_EQ(failing_log.last().code, code) << what;
    // The two sides must agree: a 101 comes without text, and the code 1 comes with text that says
    // what went wrong.
    EXPECT_EQ(failing_log.last().data.empty(), code == 101) << what << ": " << failing_log.last().data;
    EXPECT_FALSE(rt::fs::exists(storage.root() / "x.zip")) << what;

    // The same manager is used again on purpose, to show that a failure does not leave it busy.
    failing.Download(files() + "units/", root(), "1_3.zip");
    // Waits for the second ending, because the first error alone already makes ended() true.
    ASSERT_TRUE(loop.pump_until([&] { return failing_log.endings() == 2; }));
    EXPECT_EQ(failing_log.last().type, "COMPLETE") << what << ": a failed job leaves the manager free";
  }
}

TEST_F(DownloadManagerTest, AServerThatStopsSendingFailsTheJobAfterTheIdleTimeOut) {
  server->switches().stall("files/units/1_3.zip");
  manager.Download(files() + "units/", root(), "1_3.zip");
  // The clock may move only once the request has arrived. After 59 silent seconds the job must
  // still be running, and at 61 it must have failed, which puts the limit between the two.
  ASSERT_TRUE(loop.pump_until([&] { return !server->requests().all().empty(); }));
  loop.advance(59);
  EXPECT_FALSE(log.ended());
  loop.advance(2);
  run_until_ended(log);
  EXPECT_EQ(log.last().type, "ERROR");
  EXPECT_EQ(log.last().code, 101);
  server->switches().clear();
}

TEST_F(DownloadManagerTest, ANameThatWouldLeaveTheFolderIsRefusedBeforeAnythingIsFetched) {
  // A step up, an absolute path, a step up hidden behind a folder, a backslash and an empty name
  // must all be refused.
  for (std::string name : {"../escape.txt", "/tmp/escape.txt", "a/../../escape.txt", "a\\b", ""}) {
    DownloadManager refusing;
    status_log refusals(refusing);
    refusing.Download(files() + "list/", root() + "unit/", name);
    // The refusal comes inside the call, so the loop is never pumped here.
    ASSERT_EQ(refusals.events.size(), 1u) << name;
    EXPECT_EQ(refusals.last().code, 1) << name;
    EXPECT_NE(refusals.last().data.find("refused"), std::string::npos) << refusals.last().data;
  }
  EXPECT_TRUE(fetched().empty());
  // The folder around the storage still has its single entry, so "../" wrote nothing beside the
  // root.
  EXPECT_EQ(rt::fs::list(storage.outside()).size(), 1u);
}

// A reply without an announced length, sent in chunks.
class UnannouncedReplyTest : public ::testing::Test {
 protected:
  // Three pieces of 1000 bytes make a reply of 3000, the figure the limits in the test are built
  // around.
  static constexpr std::size_t chunk = 1000;
  static constexpr std::size_t chunks = 3;

  void SetUp() override {
    http.Get("/stream", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [](std::size_t offset, httplib::DataSink& sink) {
                                              // The offset counts the bytes sent so far. The
                                              // provider is called at 0, 1000 and 2000 and sends a
                                              // piece each time; at 3000 it closes the reply.
                                              if (offset >= chunk * chunks) {
                                                sink.done();
                                              } else {
                                                std::string part(chunk, 'z');
                                                sink.write(part.data(), part.size());
                                              }
                                              // Returning false would cancel the reply, so true is
                                              // given after the last piece too.
                                              return true;
                                            });
    });
    // One request per connection, so stopping the server waits for no idle connection.
    http.set_keep_alive_max_count(1);
    // Binding happens on the test's thread, so the port is known before the server thread starts
    // and before any address is built from it.
    port = http.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { http.listen_after_bind(); });
  }
  void TearDown() override {
    // The stop must come before the join, because listen_after_bind() returns only when the server
    // is stopped.
    http.stop();
    thread.join();
    rt::fs::set_free_space_override(std::nullopt);
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  app_test::temporary_storage_root storage;
  httplib::Server http;
  std::thread thread;
  int port = 0;
};

TEST_F(UnannouncedReplyTest, IntoMemoryStopsOnceItsBytesPassTheFreeSpace) {
  // The reply is 3000 bytes long, so 2999 free must fail and 3001 must do. As no length is
  // announced, this can only show while the bytes come in.
  for (auto [free, outcome] : {std::pair<std::uint64_t, std::string>{chunk * chunks - 1, "ERROR"},
                               std::pair<std::uint64_t, std::string>{chunk * chunks + 1, "COMPLETE"}}) {
    rt::fs::set_free_space_override(free);
    DownloadManager manager;
    status_log log(manager);
    manager.DownloadByteArray("http://127.0.0.1:" + std::to_string(port) + "/", "stream");
    ASSERT_TRUE(loop.pump_until([&] { return log.ended(); }));
    EXPECT_EQ(log.last().type, outcome) << "free " << free;
    EXPECT_EQ(log.last().code, outcome == "ERROR" ? 203 : 0);
    // After a failure the bytes that had already arrived are given up, and the array is empty.
    EXPECT_EQ(manager.donwloadedByteArray.size(), outcome == "COMPLETE" ? chunk * chunks : 0u);
    EXPECT_EQ(log.endings(), 1);
  }
}

}  // namespace
