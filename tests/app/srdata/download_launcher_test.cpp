// The book download launcher in the started app against the school server: the loading overlay's bar
// over download and unpack, the book folder and the unit's scores, one continuation, the connection note
// with the job's code, and no book folder before the last entry is written.

#include <gtest/gtest.h>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/misc_package/progress_overlay.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/preloader_main.h"
#include "app/sr_manager_package/LevelPackLoadingKeeper.h"
#include "runtime/device/device.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/ext/permissions/runtime_permissions.h"
#include "tests/app/srdata/speech_server_fixture.h"

namespace {

using app::statics;
using app::zip_processing_v2_class;

// Runs the real app on a stage and starts a download the way the app does, then watches it from
// outside. At the start and at each report of the job, sample() notes the bar, whether the book
// counts as downloaded and whether staged files exist. The tests read these records afterwards,
// because the states in between are gone once the job has ended.
class DownloadLauncherTest : public srdata_test::speech_server_fixture {
 protected:
  // The web server address is a static that outlives the test, so the earlier one is kept for
  // TearDown. It is replaced before the app starts, while the user's data can only be set
  // afterwards, when the hub exists.
  void SetUp() override {
    speech_server_fixture::SetUp();
    earlier_webserver = statics::app_webserver();
    statics::set_app_webserver(base());
    rt::RuntimePermissions::clear_answers();
    start_app();
    hub->user_data_obj_var = {{statics::LOCAL_USERID_STATIC, std::string("pupil1")},
                              {statics::LOCAL_STUDID_STATIC, std::string("1001")},
                              {statics::LOCAL_USERTYPE_STATIC, std::string("student")},
                              {statics::LOCAL_STUDTEACH_STATIC, std::string("S")},
                              {statics::LOCAL_BOOK_ADD_STATIC, server->addresses().book_packs()}};
  }

  // The stage was built on the loop, so it goes before the base fixture is torn down.
  void TearDown() override {
    stage.reset();
    speech_server_fixture::TearDown();
    statics::set_app_webserver(earlier_webserver);
    rt::RuntimePermissions::clear_answers();
  }

  // The app is ready once the hub has its network_var; only then is the overlay looked up by its
  // name on the stage.
  void start_app() {
    rt::Device::Settings device;
    device.os_text = "Linux 6.1.0 aarch64";
    device.screen = {1024, 768};
    loop->service<rt::Device>().configure(device);
    stage = std::make_shared<rt::Stage>(*loop, 1024, 768);
    stage->add_child(std::make_shared<app::preloader_main>());
    hub = app::main::instance;
    ASSERT_TRUE(loop->pump_until([this] { return hub && hub->network_var; }, 5));
    loading = std::dynamic_pointer_cast<app::progress_overlay>(stage->find_by_name("loading_var"));
    ASSERT_TRUE(loading);
  }

  // The bar is looked at after each of the job's reports has reached the launcher.
  void download() {
    zip_processing_v2_class::download_prim_function(std::nullopt, nullptr, book, true,
                                                    [this] { ++continued; });
    // Catches the bar before the first report, which is where the test of the bar expects 0.
    sample();
    // The keeper holds the job while it runs, the newest last. It is empty when the book's folder
    // already stands, and then there is nothing to listen to.
    const auto& kept = loop->service<app::LevelPackLoadingKeeper>().Kept();
    if (!kept.empty()) kept.back()->add_status_listener([this](const app::ManagerEvent&) { sample(); });
  }

  bool run_until_continued() {
    return run_until([this] { return continued > 0; });
  }

  // The bar's fill and whether the book counts as downloaded.
  void sample() {
    // Without a fill or a full length there is no fraction to note, and the length check also
    // keeps the division from zero. The recorded values run from 0 to 1.
    if (loading->bar_fill_var && loading->full_length_var > 0) {
      bar.push_back(loading->bar_fill_var->width() / loading->full_length_var);
    }
    available.push_back(zip_processing_v2_class::check_avaliability_function("v2_book_1_1.zip", ""));
    // Stays true once set, as the staged files are gone by the end.
    partly_unpacked = partly_unpacked || staged_files() > 0;
  }

  // The files and folders in the hidden folders of the storage root, where an unpack stages what it writes.
  std::size_t staged_files() const {
    std::size_t count = 0;
    for (const auto& entry : rt::fs::list(files.storage.root())) {
      if (entry.filename().string().starts_with(".")) count += rt::fs::list_recursive(entry).size();
    }
    return count;
  }

  bool error_note_shown() const { return hub->error_var->shown(); }

  // A missing field gives a text that no code equals, so the comparison fails with a readable
  // message.
  std::string error_note_code() const {
    auto code = std::dynamic_pointer_cast<rt::TextField>(hub->error_var->find_by_name("error_id_var"));
    return code ? code->text() : "(no code field)";
  }

  // Level 1 and unit 1 make the unit name 1_1 in the score file, and the zip's name without its
  // ending is the book folder.
  app::record_ptr book = std::make_shared<app::record>(
      app::record{{statics::BOOKS_ID_STATICS, std::string("101")},
                  {statics::BOOKS_LEVEL_STATICS, std::string("1")},
                  {statics::BOOKS_UNIT_STATICS, std::string("1")},
                  {statics::BOOKS_FILENAME_STATICS, std::string("v2_book_1_1.zip")}});
  std::shared_ptr<rt::Stage> stage;
  app::main* hub = nullptr;
  std::shared_ptr<app::progress_overlay> loading;
  int continued = 0;
  std::vector<double> bar;
  std::vector<bool> available;
  bool partly_unpacked = false;
  std::string earlier_webserver;
};

TEST_F(DownloadLauncherTest, AMissingBookFillsOneBarAppearsWithItsScoresAndContinuesOnce) {
  download();
  ASSERT_TRUE(run_until_continued());
  // Lets everything still under way finish, so that a second continuation would be counted.
  settle();
  EXPECT_EQ(continued, 1);
  ASSERT_FALSE(bar.empty());
  EXPECT_NEAR(bar.front(), 0, 1e-9);
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](double f) { return f > 0 && f <= 0.5; }));
  EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](double f) { return f > 0.5 && f < 1; }));
  EXPECT_NEAR(bar.back(), 1, 1e-9);
  EXPECT_TRUE(rt::fs::is_directory(files.storage.root() / "v2_book_1_1"));
  auto scores = files.text(files.score_file());
  EXPECT_NE(scores.find("<wordList unitName=\"1_1\">"), std::string::npos) << scores;
  EXPECT_NE(scores.find("<sentenceList unitName=\"1_1\">"), std::string::npos) << scores;
  EXPECT_FALSE(error_note_shown());
}

TEST_F(DownloadLauncherTest, ABookWhoseFolderExistsFetchesNothingAndContinuesAtOnce) {
  // An empty folder is enough: its existence alone counts as downloaded.
  ASSERT_TRUE(rt::fs::create_folders(files.storage.root() / "v2_book_1_1"));
  download();
  // Checked before the loop runs again, so the continuation must come from within the call.
  EXPECT_EQ(continued, 1);
  settle();
  EXPECT_TRUE(requests_to("files/books/v2_book_1_1.zip").empty());
  EXPECT_TRUE(requests_to("getSpeechWords.php").empty());
}

TEST_F(DownloadLauncherTest, WithTheServerSilentTheConnectionNoteShowsCodeOneOhOne) {
  // Both the pack and the scores fail, so neither job can hide the failure of the other.
  server->switches().answer_http_status("files/books/v2_book_1_1.zip", 503);
  server->switches().answer_http_status("getSpeechWords.php", 503);
  download();
  ASSERT_TRUE(run_until([&] { return error_note_shown(); }));
  settle();
  // The connection note, which becomes the stream note once the root answers the one re-test it asks for.
  EXPECT_EQ(requests_to("/").size(), 1u);
  EXPECT_EQ(hub->error_var->error_type_var, statics::ERROR_TYPE_STREAM);
  // The code of the job stays although the type of the note has changed.
  EXPECT_EQ(error_note_code(), "101");
  EXPECT_EQ(continued, 0);
}

TEST_F(DownloadLauncherTest, NoFolderCountsAsDownloadedBeforeTheLastEntryIsWritten) {
  download();
  ASSERT_TRUE(run_until_continued());
  // Shows that at least one sample fell in the middle of the unpack. Without it the checks below
  // could pass without having seen an unfinished book.
  EXPECT_TRUE(partly_unpacked);
  auto first_available = std::find(available.begin(), available.end(), true);
  ASSERT_NE(first_available, available.end());
  EXPECT_TRUE(std::none_of(available.begin(), first_available, [](bool a) { return a; }));
  // Once the book counts as downloaded it must not disappear again.
  EXPECT_TRUE(std::all_of(first_available, available.end(), [](bool a) { return a; }));
  // The staging folders are emptied or removed when the book is in place.
  EXPECT_EQ(staged_files(), 0u);
}

}  // namespace
