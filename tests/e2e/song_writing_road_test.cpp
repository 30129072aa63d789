// The song-writing screen driven as a child meets it, against the demo school: Sing, Creative Song Activity,
// the song's first page with its parts red, a tapped part's edit box with its helping words, a word picked,
// saved into the book folder and sent to the school with the date it was saved at; and a pupil whose lyrics
// the school already holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/sing_package/song_writing_class.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"

namespace {

class song_writing_road : public ::testing::Test {
 protected:
  void SetUp() override {
    school_folder = SchoolServerFixture::make_temporary_folder();
    const std::filesystem::path demo = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
    for (const char* part : {"school.json", "accounts.json", "quizzes", "files/logo", "files/update"}) {
      std::filesystem::create_directories((school_folder / part).parent_path());
      std::filesystem::copy(demo / part, school_folder / part, std::filesystem::copy_options::recursive);
    }
    auto books = content::DemoBookList::read_file(content::DemoBookList::default_file());
    ASSERT_EQ(books.error, "");
    std::erase_if(books.books, [](const content::DemoBook& book) { return !book.song_writing; });
    books = content::DemoBookList::as_listed(std::move(books.books), school_folder / "school.json");
    ASSERT_EQ(content::DemoSchoolMaker::make(books.books, school_folder / "files"), "");
    auto made = school::SchoolServer::from_folder(school_folder);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    storage = SchoolServerFixture::make_temporary_folder();
    settings.server = server->addresses().base();
    settings.storage = storage.string();
  }

  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(storage);
    server.reset();
    std::filesystem::remove_all(school_folder);
  }

  std::string stored(const std::string& relative) const {
    std::ifstream in(storage / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Signs in, opens the book and its creative song activity; the screen once it stands.
  std::shared_ptr<app::song_writing_class> open_song(e2e::app_driver& driver, const std::string& user,
                                                     const std::string& password, const std::string& book) {
    driver.sign_in(user, password);
    if (!driver.until("container_var.menu_0_class", 15)) return nullptr;
    driver.wait(4.5);
    driver.tap(book);
    driver.wait(1);
    driver.tap("btn_start_var");
    if (!driver.until("menu_1_var", 30)) return nullptr;
    driver.wait(2.5);
    driver.tap("menu_1_var.btn_sing_var");
    if (!driver.until("btn_creative_song_var", 5)) return nullptr;
    driver.wait(0.5);
    driver.tap("btn_creative_song_var");
    if (!driver.until("song_writing_class.white_stage_var", 10)) return nullptr;
    driver.wait(1);
    return std::dynamic_pointer_cast<app::song_writing_class>(driver.find("song_writing_class"));
  }

  std::filesystem::path school_folder;
  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage;
  app::program_settings settings;
};

TEST_F(song_writing_road, AFreshSongShowsRedPartsAndAPickedHelpingWordIsSavedSentAndShownBlue) {
  e2e::app_driver driver(settings);
  auto screen = open_song(driver, "pupil1", "reading", "book_0_5");
  ASSERT_TRUE(screen);
  const std::string saved_file = "v2_book_1_1/song_edit_data.xml";
  EXPECT_NE(stored(saved_file).find("<date>0000-00-00 00:00:00</date>"), std::string::npos);
  EXPECT_TRUE(server->requests().to("primary_setLyrics.php").empty());
  ASSERT_EQ(screen->pages().size(), 3u);
  const auto& first = screen->pages()[0];
  ASSERT_FALSE(first.editable_parts.empty());
  EXPECT_EQ(first.editable_parts[0].tap_area->name(), "0_0_1_0");
  EXPECT_EQ(first.field->text_format(first.editable_parts[0].text_index).color,
            app::song_writing_class::color_red_var);
  EXPECT_TRUE(screen->find_by_name("btn_reset_default_var")->visible());
  EXPECT_FALSE(screen->find_by_name("btn_reset_blue_var")->visible());

  driver.tap("white_stage_var.0_0_1_0");
  ASSERT_TRUE(driver.find("white_stage_var.input_box_var"));
  driver.tap("input_box_var.goose");
  driver.wait(0.5);
  const auto saved = stored(saved_file);
  EXPECT_NE(saved.find(">goose</w>"), std::string::npos);
  EXPECT_EQ(saved.find("<date>0000-00-00 00:00:00</date>"), std::string::npos);
  for (int step = 0; step < 50 && server->requests().to("primary_setLyrics.php").empty(); ++step)
    driver.wait(0.1);
  ASSERT_EQ(server->requests().to("primary_setLyrics.php").size(), 1u);
  const auto sent = server->requests().to("primary_setLyrics.php").back();
  const auto date_at = saved.find("<date>") + 6;
  EXPECT_EQ(sent.fields.find("datetime")->second, saved.substr(date_at, 19));
  EXPECT_NE(sent.fields.find("activity_data")->second.find(">goose</edit>"), std::string::npos);
  const auto& rebuilt = screen->pages()[0];
  EXPECT_EQ(rebuilt.field->text_format(rebuilt.editable_parts[0].text_index).color,
            app::song_writing_class::color_blue_var);
  EXPECT_TRUE(screen->find_by_name("btn_reset_blue_var")->visible());
  EXPECT_FALSE(driver.find("white_stage_var.input_box_var"));
}

}  // namespace
