#pragma once
// The school server on a loopback port with two speech units and a book pack in its files, a manual-clock
// loop and a temporary storage root with a small application folder, for the speech requests, the pack
// and score loader and the book download launcher.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/fs/synced_writer.h"
#include "runtime/loop/loop.h"
#include "runtime/net/web_client.h"
#include "tests/app/jobs/status_log.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/app/run_until.h"
#include "tests/app/srdata/speech_files.h"
#include "tests/tools/school_server_fixture.h"

namespace srdata_test {

class speech_server_fixture : public SchoolServerFixture {
 public:
  static constexpr int pack_entries = 40;

  void SetUp() override {
    folder_ = make_temporary_folder();
    write_school(folder_);
    write_text(folder_ / "files/speech/units.json", units_json().dump(2));
    write_bytes(folder_ / "files/books/v2_book_1_1.zip", book_pack());
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
  }

  void TearDown() override {
    // The client's connections close before the server stops.
    loop.reset();
    SchoolServerFixture::TearDown();
  }

  // Book 101 is unit 1_1 and book 102 unit 3_2; both units have a word with id 11.
  static nlohmann::json units_json() {
    auto unit = [](const char* book, const char* key, const char* w1, const char* w2, const char* sentence) {
      std::string k = key;
      return nlohmann::json{
          {"book_id", book},
          {"unit_key", k},
          {"version", 2},
          {"words",
           {{"prefix", "w" + k + "_"},
            {"zip", "speech/w" + k + ".zip"},
            {"items", {{{"id", "11"}, {"text", w1}}, {{"id", k == "1_1" ? "12" : "32"}, {"text", w2}}}}}},
          {"sentences",
           {{"prefix", "s" + k},
            {"zip", "speech/s" + k + ".zip"},
            {"items", {{{"id", "51"}, {"text", sentence}}}}}}};
    };
    return {{"units",
             {unit("101", "1_1", "hen", "cat", "The red hen finds a grain."),
              unit("102", "3_2", "up", "away", "Up and away we go.")}}};
  }

  // The pack of book 101: its folder with many small pages and a read-aloud track.
  static rt::fs::Bytes book_pack(const std::string& folder = "v2_book_1_1") {
    std::vector<jobs_test::zip_item> items{{folder + "/reader_data.xml", "<reader/>"},
                                           {"AUDIO/(1_01)_Read_The Red Hen.mp3", "not really an mp3"}};
    for (int page = 2; page < pack_entries; ++page) {
      items.push_back({folder + "/page" + std::to_string(page) + ".txt", "page " + std::to_string(page)});
    }
    return jobs_test::make_zip(items);
  }

  static void write_bytes(const std::filesystem::path& path, const rt::fs::Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(rt::fs::write_bytes(path, bytes));
  }

  std::string scripts() const { return server->addresses().scripts(); }
  std::vector<school::RecordedRequest> requests_to(const std::string& script) const {
    return server->requests().to(script);
  }
  // Runs real I/O and the clock's due work until `done`, without moving the manual clock.
  bool pump_until(const std::function<bool()>& done) { return loop->pump_until(done); }
  // Runs real I/O and moves the clock one unzip burst at a time until `done`.
  bool run_until(const std::function<bool()>& done) {
    return app_test::run_until(*loop, done, 400 * 0.042, 0.042);
  }
  // Until every request has ended, the unzip bursts that follow have run and the saves have reported.
  void settle() {
    for (int tick = 0; tick < 200; ++tick) {
      loop->pump_until([this] { return loop->service<rt::WebClient>().transfers_under_way() == 0; });
      loop->advance(0.042);
    }
    // The saves given meanwhile are on disk and have reported.
    bool saved = false;
    loop->service<rt::fs::SyncedWriter>().after_writes([&] { saved = true; });
    loop->pump_until([&] { return saved; });
  }

  speech_storage files;
  std::unique_ptr<rt::Loop> loop = std::make_unique<rt::Loop>(std::make_unique<rt::ManualClock>());
};

inline std::multimap<std::string, std::string> fields(
    std::initializer_list<std::pair<const std::string, std::string>> list) {
  return std::multimap<std::string, std::string>(list);
}

}  // namespace srdata_test
