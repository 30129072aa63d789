// The reader driven as a child meets it: the borrowed book fetched from the school, Read on its hub, the
// loading bar, the book sliding in, the title read aloud, the modes offered only then, read to me, home back
// to the cover, and home again back to the hub.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/main.h"
#include "app/misc_package/loading.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/reader_package/read_to_me_class.h"
#include "app/reader_package/reader_prischool_class.h"
#include "runtime/assets/asset_library.h"
#include "tests/app/jobs/zip_maker.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"

namespace {

using app::reader_prischool_class;

class reader_road : public SchoolServerFixture {
 protected:
  // The test school's pupil has borrowed book 101 (level 1 unit 1), which is not on the device.
  static inline const std::string book_folder = "v2_book_1_1";
  static constexpr double title_seconds = 0.8;

  void SetUp() override {
    SchoolServerFixture::SetUp();
    auto school = school_json();
    school["app"]["latest_version"] = "1.0.0";
    school["app"]["force_update"] = false;
    write_text(folder_ / "school.json", school.dump(2));
    nlohmann::json part = {
        {"prefix", "w1_1_"}, {"zip", "speech/w1_1.zip"}, {"items", {{{"id", 10101}, {"text", "hen"}}}}};
    nlohmann::json unit = {
        {"book_id", "101"}, {"unit_key", "1_1"}, {"version", 1}, {"words", part}, {"sentences", part}};
    write_text(folder_ / "files/speech/units.json", nlohmann::json{{"units", {unit}}}.dump(2));
    serve_pack();
    server.reset();
    auto made = school::SchoolServer::from_folder(folder_);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    storage_ = make_temporary_folder();
    auto reply = post_form("bookPlayAgain.php", login_fields("pupil1"));
    auto account =
        app::xml_processing_class::craft_main_xml_function(*app::xml_processing_class::parse_function(reply));
    ASSERT_TRUE(account);
    account->document_element().child("userData").attribute("userid").set_value("pupil1");
    std::filesystem::create_directories(storage_ / "xml");
    ASSERT_TRUE(account->save_file((storage_ / "xml/user_data.xml").c_str()));
  }

  void TearDown() override {
    std::filesystem::remove_all(storage_);
    SchoolServerFixture::TearDown();
  }

  // The demo clip of the book with a narration per frame but the last, a word sound and a word picture.
  void serve_pack() {
    rt::AssetLibrary library(rt::AssetLibrary::default_folder());
    auto clip = library.make_clip("reader_books.reader_clip_p_1_1").clip;
    ASSERT_TRUE(clip);
    frames_ = clip->total_frames();
    const auto made = folder_ / "made";
    std::filesystem::create_directories(made);
    const auto tone = [&](const std::string& name, double seconds) {
      const auto wav = made / (name + ".wav");
      const auto mp3 = made / name;
      const std::string command = "sox -D -n -r 44100 -c 1 -b 16 '" + wav.string() + "' synth " +
                                  std::to_string(seconds) + " sine 440 && lame --quiet -b 64 '" +
                                  wav.string() + "' '" + mp3.string() + "'";
      EXPECT_EQ(std::system(command.c_str()), 0) << command;
      std::ifstream in(mp3, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::ifstream picture(rt::AssetLibrary::default_folder() / "library/pictures/sample_star.png",
                          std::ios::binary);
    std::vector<jobs_test::zip_item> pack{
        {book_folder + "/reader_data.xml",
         R"(<reader><readerSet><words><word sound="hen" picture="hen" meaning="a bird">hen</word>)"
         R"(<word sound="egg">egg</word></words></readerSet></reader>)"},
        {book_folder + "/theme_song_data.xml", "<themeSong><video>song.json</video></themeSong>"},
        {book_folder + "/vo/hen.mp3", tone("hen.mp3", 0.4)},
        {book_folder + "/vo/egg.mp3", tone("egg.mp3", 0.4)},
        {book_folder + "/pic/hen.png",
         std::string(std::istreambuf_iterator<char>(picture), std::istreambuf_iterator<char>())},
        {book_folder + "/vo/p0.mp3", tone("p0.mp3", title_seconds)}};
    const auto page = tone("page.mp3", 1);
    for (int k = 1; k + 1 < frames_; ++k)
      pack.push_back({book_folder + "/vo/p" + std::to_string(k) + ".mp3", page});
    auto bytes = jobs_test::make_zip(pack);
    write_text(folder_ / "files/books" / (book_folder + ".zip"), std::string(bytes.begin(), bytes.end()));
  }

  std::filesystem::path storage_;
  int frames_ = 0;
};

TEST_F(reader_road, ReadSlidesTheBookInAfterItsFilesReadsTheTitleThenOffersTheModesAndHomeLeadsBack) {
  app::program_settings settings;
  settings.server = base();
  settings.storage = storage_.string();
  e2e::app_driver driver(settings);
  ASSERT_TRUE(driver.until("container_var.menu_0_class", 10));
  driver.wait(4.5);
  driver.tap("book_0_0");
  driver.tap("btn_start_var");
  ASSERT_TRUE(driver.until("menu_1_var.btn_read_var", 20));
  driver.wait(1);
  driver.tap("menu_1_var.btn_read_var");
  ASSERT_TRUE(driver.until("reader_prischool_class", 2));
  auto reader = std::dynamic_pointer_cast<reader_prischool_class>(driver.find("reader_prischool_class"));
  ASSERT_TRUE(reader);
  auto& loop = driver.loop();
  auto overlay =
      std::dynamic_pointer_cast<app::loading>(app::main::instance->get_child_by_name("loading_var"));
  ASSERT_TRUE(overlay);

  // Frame by frame: when loading completed, when input opened, when the book began to move and came to rest.
  double completed = -1, input_open = -1, moving = -1, resting = -1, taps = -1;
  const double above = reader->reader_clip_var->y();
  double previous_y = above;
  for (int step = 0; step < 600 && taps < 0; ++step) {
    driver.wait(loop.frame_interval());
    const double now = loop.now();
    const double y = reader->reader_clip_var->y();
    if (completed < 0 && !reader->page_vo_array_var.empty()) completed = now;
    if (completed >= 0 && input_open < 0 && driver.stage().input_enabled()) {
      input_open = now;
      EXPECT_NEAR(overlay->bar_fill_var->width(), overlay->full_length_var, 0.5) << "the bar reached the end";
    }
    if (moving < 0 && y != above) moving = now;
    if (moving >= 0 && resting < 0 && y == previous_y) resting = now;
    if (completed >= 0 && resting < 0 && !reader->taking_taps()) {
      // A tap before the book has read its title does nothing.
      driver.tap("reader_prischool_class.btn_read_to_me");
      EXPECT_FALSE(reader->book_mode_var);
    }
    if (reader->taking_taps()) taps = now;
    previous_y = y;
  }
  ASSERT_GE(completed, 0);
  EXPECT_EQ(reader->page_vo_array_var.size(), std::size_t(frames_ - 1));
  ASSERT_EQ(reader->dictionary_package_array_var.size(), 2u);
  EXPECT_TRUE(reader->dictionary_package_array_var[0].picture);
  EXPECT_FALSE(reader->dictionary_package_array_var[1].picture);
  const double frame = loop.frame_interval() + 1e-6;
  EXPECT_NEAR(input_open - completed, reader_prischool_class::overlay_stop_delay_seconds, frame);
  EXPECT_NEAR(moving - completed, reader_prischool_class::slide_delay_seconds, frame);
  EXPECT_NEAR(resting - moving, reader_prischool_class::slide_seconds, 2 * frame);
  EXPECT_NEAR(taps - resting, title_seconds + reader_prischool_class::bar_slide_seconds, 3 * frame);

  driver.tap("reader_prischool_class.btn_read_to_me");
  ASSERT_TRUE(std::dynamic_pointer_cast<app::read_to_me_class>(reader->book_mode_var));
  EXPECT_EQ(reader->reader_clip_var->current_frame(), 2);
  driver.wait(0.5);
  driver.tap("reader_prischool_class.silver_bar_var.btn_home_var");
  EXPECT_FALSE(reader->book_mode_var);
  EXPECT_EQ(reader->reader_clip_var->current_frame(), 1);
  EXPECT_TRUE(driver.find("reader_prischool_class.btn_read_by_myself"));

  driver.tap("reader_prischool_class.silver_bar_var.btn_home_var");
  EXPECT_FALSE(driver.find("reader_prischool_class"));
  EXPECT_FALSE(reader->parent());
  driver.wait(0.5);
  driver.tap("menu_1_var.btn_read_var");
  EXPECT_TRUE(driver.until("reader_prischool_class", 2)) << "the hub opens the reader again";
}

}  // namespace
