// The demo pupil opens a borrowed book of the demo school, turns to a page in read to me and opens the
// dictionary card of a key word on it. Both pictures, drawn at 1280x800, are compared with the references
// kept beside this test: a change in the look of the reader, its modes or the card shows here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/reader_package/reader_prischool_class.h"
#include "runtime/display/image.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"

namespace {

constexpr int channel_tolerance = 24;
// Text edges may fall a pixel apart with another pango; nothing more.
constexpr double unlike_share = 0.005;

int channel(std::uint32_t argb, int shift) {
  return int(argb >> shift & 0xff);
}

// How many pixels differ from the reference by more than the tolerance in any channel.
long unlike_pixels(const rt::Image& drawn, const rt::Image& expected) {
  long unlike = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const std::uint32_t a = drawn.pixel(x, y);
      const std::uint32_t b = expected.pixel(x, y);
      for (int shift : {0, 8, 16}) {
        if (std::abs(channel(a, shift) - channel(b, shift)) > channel_tolerance) {
          ++unlike;
          break;
        }
      }
    }
  }
  return unlike;
}

class reader_snapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school");
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    storage = SchoolServerFixture::make_temporary_folder();
    settings.server = server->addresses().base();
    settings.storage = storage.string();
  }

  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(storage);
  }

  // Draws the stage into the storage folder and compares it with the reference of that name.
  void expect_like_reference(e2e::app_driver& driver, const std::string& name) {
    const std::filesystem::path reference = BOOKCLUB_SOURCE_DIR "/tests/e2e/" + name;
    const auto drawn_file = storage / name;
    driver.snapshot(drawn_file);
    auto drawn = rt::Image::from_png_file(drawn_file);
    auto expected = rt::Image::from_png_file(reference);
    auto* drawn_image = std::get_if<std::shared_ptr<rt::Image>>(&drawn);
    auto* expected_image = std::get_if<std::shared_ptr<rt::Image>>(&expected);
    ASSERT_TRUE(drawn_image) << "nothing drawn at " << drawn_file;
    ASSERT_TRUE(expected_image) << "no reference at " << reference << "; the picture drawn is kept at "
                                << drawn_file;
    ASSERT_EQ((*drawn_image)->width(), (*expected_image)->width());
    ASSERT_EQ((*drawn_image)->height(), (*expected_image)->height());
    const long unlike = unlike_pixels(**drawn_image, **expected_image);
    EXPECT_LE(unlike, long(unlike_share * (*drawn_image)->width() * (*drawn_image)->height()))
        << unlike << " pixels differ from " << reference << "; the picture drawn is kept at " << drawn_file;
  }

  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage;
  app::program_settings settings;
};

TEST_F(reader_snapshot, APageReadToMeAndAnOpenDictionaryCardLookAsTheirReferences) {
  e2e::app_driver driver(settings);
  ASSERT_TRUE(driver.until("login_panel_var.username_field_var", 10));
  driver.wait(4.1);
  // Each field brings up the on-screen keyboard, and the view slides up for it.
  driver.tap("username_field_var");
  driver.wait(0.5);
  driver.type("pupil1");
  driver.tap("password_field_var");
  driver.wait(0.5);
  driver.type("reading");
  driver.tap("btn_login_var");
  ASSERT_TRUE(driver.until("container_var.menu_0_class", 15));
  driver.wait(4.5);
  driver.tap("book_0_0");
  driver.wait(1);
  driver.tap("btn_start_var");
  ASSERT_TRUE(driver.until("menu_1_var", 30));
  driver.wait(2.5);
  driver.tap("menu_1_var.btn_read_var");
  ASSERT_TRUE(driver.until("reader_prischool_class", 5));
  auto reader = std::dynamic_pointer_cast<app::reader_prischool_class>(driver.find("reader_prischool_class"));
  ASSERT_TRUE(reader);
  // The mode buttons take taps once the book has slid in, the title has been read and the bar stands.
  for (int step = 0; step < 40 && !reader->book_mode_var; ++step) {
    driver.wait(0.5);
    if (driver.find("btn_read_to_me")) driver.tap("btn_read_to_me");
  }
  ASSERT_TRUE(reader->book_mode_var);
  // Page 3 of this book carries a key word and a listen button.
  driver.wait(0.5);
  driver.tap("silver_bar_var.btn_next_var");
  driver.wait(0.5);
  expect_like_reference(driver, "reader_read_to_me_1280x800.png");

  driver.tap("reader_clip_var.btn_0");
  ASSERT_TRUE(driver.until("dictionary_page_class.box_var", 1));
  auto word = std::dynamic_pointer_cast<rt::TextField>(driver.find("box_var.word_textfield_var"));
  ASSERT_TRUE(word);
  EXPECT_EQ(word->text(), "ball");
  driver.wait(0.5);
  expect_like_reference(driver, "reader_dictionary_card_1280x800.png");
}

}  // namespace
