// A book pack that goes wrong on its way, driven as a child meets it: a pack cut short, a pack the unpacker
// refuses, a speech-score request that fails after the unpack, and a downloaded book whose document is
// damaged or rooted elsewhere. Each ends on a note with no book folder and no downloaded mark, also after a restart, and the
// book's next Start downloads it whole.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "app/error_package/error_container_class.h"
#include "app/main.h"
#include "app/misc_package/statics.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/borrowed_book_school.h"
#include "tests/e2e/trickled_replies.h"

namespace {

const std::string pack_file = "files/books/v2_book_1_1.zip";

class book_pack_failure_road : public borrowed_book_school {
 protected:
  void SetUp() override {
    borrowed_book_school::SetUp();
    serve_pack(whole_pack());
    storage_ = stored_account();
    settings_.server = base();
    settings_.storage = storage_.string();
  }

  void TearDown() override {
    std::filesystem::remove_all(storage_);
    borrowed_book_school::TearDown();
  }

  // A picture of noise makes the pack long enough to arrive in many pieces.
  static std::vector<jobs_test::zip_item> whole_pack(std::size_t picture_bytes = 256 * 1024) {
    std::string picture(picture_bytes, '\0');
    std::mt19937 random(7);
    for (char& byte : picture) byte = static_cast<char>(random());
    return {{book_folder + "/reader_data.xml", "<reader><readerSet><words/></readerSet></reader>"},
            {book_folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
            {book_folder + "/pic/cover.png", picture}};
  }

  static std::string text_of(const rt::fs::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

  // The server reads its files at each request, so the pack can change between two taps.
  void serve_pack_bytes(const std::string& bytes) { write_text(folder_ / pack_file, bytes); }

  // The app started on the stored account, on its bookshelf.
  std::unique_ptr<e2e::app_driver> start_app() {
    auto driver = std::make_unique<e2e::app_driver>(settings_);
    EXPECT_TRUE(driver->until("container_var.menu_0_class", 10));
    driver->wait(4.5);
    return driver;
  }

  static bool note_shown() {
    return app::main::instance && app::main::instance->error_var && app::main::instance->error_var->shown();
  }

  // Waits for the book hub or a note, moving the clock on as the unpacking needs; `step` runs each turn.
  static void wait_for_an_end(e2e::app_driver& driver, const std::function<void()>& step = {}) {
    for (int turn = 0; turn < 2000 && !driver.find("menu_1_var") && !note_shown(); ++turn) {
      if (step) step();
      driver.wait(0.021);
    }
  }

  static std::string mark(e2e::app_driver& driver) {
    auto dot = std::dynamic_pointer_cast<rt::Clip>(driver.find("book_0_0.dote_var"));
    return dot ? dot->current_label() : "(no mark)";
  }

  // Taps the book; a book not on the device shows its preview box, whose Start fetches it.
  static void open_book(e2e::app_driver& driver) {
    driver.tap("book_0_0");
    if (!driver.find("p_box_var.panel_var")) return;
    auto buttons =
        std::dynamic_pointer_cast<rt::Clip>(driver.find("p_box_var.panel_var.button_container_var"));
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->current_label(), app::statics::TRANSACTION_INTERFACE_START);
    driver.tap("btn_start_var");
  }

  bool book_on_device() const { return std::filesystem::exists(storage_ / book_folder); }
  bool marked_downloaded() const {
    e2e::finish_saves();
    std::ifstream in(storage_ / "xml/user_borrowed.xml", std::ios::binary);
    std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return stored.find("downloaded=\"true\"") != std::string::npos;
  }

  // The note is up and neither the book nor its mark is on the device; after a restart the book is
  // offered for download, and Start brings it whole.
  void expect_offered_again_and_downloaded_whole(std::unique_ptr<e2e::app_driver> driver) {
    EXPECT_TRUE(note_shown());
    EXPECT_FALSE(driver->find("menu_1_var"));
    EXPECT_FALSE(book_on_device());
    EXPECT_FALSE(marked_downloaded());
    driver.reset();
    server->switches().clear();

    driver = start_app();
    EXPECT_FALSE(book_on_device());
    EXPECT_FALSE(marked_downloaded());
    EXPECT_EQ(mark(*driver), app::statics::MARKER_TYPE_UNDOWNLOADED);
    ASSERT_FALSE(note_shown());
    driver->tap("book_0_0");
    ASSERT_TRUE(driver->find("p_box_var.panel_var"));
    driver->tap("btn_start_var");
    wait_for_an_end(*driver);
    ASSERT_TRUE(driver->find("menu_1_var"));
    EXPECT_FALSE(note_shown());
    EXPECT_TRUE(std::filesystem::exists(storage_ / book_folder / "pic/cover.png"));
    EXPECT_TRUE(marked_downloaded());
  }

  std::filesystem::path storage_;
  app::program_settings settings_;
};

struct broken_pack {
  std::string what;
  std::function<void()> break_it;
  std::function<void()> mend_it;  // before the restart
};

TEST_F(book_pack_failure_road, APackThatFailsOnItsWayLeavesNoBookNorMarkAndDownloadsWholeLater) {
  const std::string whole = text_of(jobs_test::make_zip(whole_pack()));
  auto foreign = whole_pack();
  foreign.push_back({"xml/user_data.xml", "<account/>"});
  const std::vector<broken_pack> cases{
      {"the server closes mid-body", [&] { server->switches().cut_short(pack_file, whole.size() / 2); }, {}},
      {"the server serves a pack cut short", [&] { serve_pack_bytes(whole.substr(0, whole.size() / 2)); },
       [&] { serve_pack_bytes(whole); }},
      {"the pack has an entry outside its folder",
       [&] { serve_pack_bytes(text_of(jobs_test::make_zip(foreign))); }, [&] { serve_pack_bytes(whole); }}};
  for (const auto& [what, break_it, mend_it] : cases) {
    SCOPED_TRACE(what);
    auto driver = start_app();
    break_it();
    open_book(*driver);
    wait_for_an_end(*driver);
    if (mend_it) mend_it();
    expect_offered_again_and_downloaded_whole(std::move(driver));
    std::filesystem::remove_all(storage_ / book_folder);
  }
}

struct paced_pack {
  std::string what;
  std::size_t bytes_per_step;
  double step_seconds;
  bool completes;
};

// A pack that trickles a byte every 20 s ends on the note as a silent one does, 60 s after its last 1 KiB;
// one that comes slowly but for real, at 50 KB/s for more than a minute, opens the book.
TEST_F(book_pack_failure_road, APackThatTricklesEndsOnTheNoteAndOneAtFiftyKilobytesASecondOpens) {
  const std::string slow_pack = text_of(jobs_test::make_zip(whole_pack(3500 * 1000)));
  const std::vector<paced_pack> cases{{"a byte every 20 s", 1, 20, false}, {"50 KB/s", 50000, 1, true}};
  for (const auto& [what, bytes_per_step, step_seconds, completes] : cases) {
    SCOPED_TRACE(what);
    serve_pack_bytes(slow_pack);
    auto driver = start_app();
    server->switches().trickle(pack_file);
    open_book(*driver);
    auto seconds = e2e::trickle_until(*driver, server->switches(), bytes_per_step, step_seconds, 100,
                                      [&] { return driver->find("menu_1_var") || note_shown(); });
    ASSERT_TRUE(seconds) << "neither the hub nor a note after 100 s";
    EXPECT_EQ(note_shown(), !completes);
    EXPECT_EQ(book_on_device(), completes);
    EXPECT_EQ(marked_downloaded(), completes);
    if (completes) {
      EXPECT_GT(*seconds, 60) << "the pack took more than one idle window";
    } else {
      EXPECT_NEAR(*seconds, 60, 1);
    }
    driver.reset();
    server->switches().clear();
    std::filesystem::remove_all(storage_ / book_folder);
  }
}

TEST_F(book_pack_failure_road, AScoreRequestThatFailsAfterTheUnpackLeavesNoBookNorMark) {
  auto driver = start_app();
  server->switches().stall("getSpeechWords.php");
  open_book(*driver);
  bool failed_the_scores = false;
  wait_for_an_end(*driver, [&] {
    if (failed_the_scores || !book_on_device()) return;
    // The book stands whole before its scores fail.
    server->switches().answer_http_status("getSpeechWords.php", 500);
    server->switches().stall("getSpeechWords.php", {});
    failed_the_scores = true;
  });
  ASSERT_TRUE(failed_the_scores);
  expect_offered_again_and_downloaded_whole(std::move(driver));
}

TEST_F(book_pack_failure_road, ADownloadedBookWithADamagedDocumentIsOfferedAgainAndDownloadsWhole) {
  const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> damages{
      {"empty", [](const auto& document) { write_text(document, ""); }},
      {"truncated", [](const auto& document) { write_text(document, "<reader><readerSet><wor"); }},
      {"nested too deeply",
       [](const auto& document) {
         std::string nested;
         for (int depth = 0; depth < 500; ++depth) nested = "<n>" + nested + "</n>";
         write_text(document, "<reader>" + nested + "</reader>");
       }},
      {"a folder", [](const auto& document) { std::filesystem::create_directories(document); }}};
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    std::filesystem::remove_all(storage_ / book_folder);
    write_text(storage_ / book_folder / "theme_song_data.xml",
               "<themeSong><video>song.json</video></themeSong>");
    damage(storage_ / book_folder / "reader_data.xml");
    auto driver = start_app();
    EXPECT_TRUE(marked_downloaded());
    EXPECT_EQ(mark(*driver), app::statics::MARKER_TYPE_BORROWED);
    open_book(*driver);
    wait_for_an_end(*driver);
    expect_offered_again_and_downloaded_whole(std::move(driver));
  }
}

TEST_F(book_pack_failure_road, ADownloadedBookWithADocumentRootedElsewhereIsOfferedAgainAndDownloadsWhole) {
  const std::vector<std::pair<std::string, std::string>> whole{
      {"reader_data.xml", "<reader><readerSet><words/></readerSet></reader>"},
      {"theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
      {"conver/xml/101_0.xml", "<conversation><title>Hello</title></conversation>"},
      {"song_writing_data.xml", "<song><songTitle>Hen</songTitle></song>"}};
  for (const auto& spoiled : whole) {
    const std::string& rooted_elsewhere = spoiled.first;
    SCOPED_TRACE(rooted_elsewhere);
    std::filesystem::remove_all(storage_ / book_folder);
    for (const auto& [document, text] : whole) {
      write_text(storage_ / book_folder / document, document == rooted_elsewhere ? "<nothing/>" : text);
    }
    auto driver = start_app();
    EXPECT_EQ(mark(*driver), app::statics::MARKER_TYPE_BORROWED);
    open_book(*driver);
    wait_for_an_end(*driver);
    expect_offered_again_and_downloaded_whole(std::move(driver));
  }
}

}  // namespace
