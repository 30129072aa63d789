// The demo school's bookshelf as the program draws it at 1280x800, compared with the reference picture
// kept beside this test: a change in the look of the shelf shows here.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/misc_package/xml_processing_class.h"
#include "runtime/display/image.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"

namespace {

const std::filesystem::path reference = BOOKCLUB_SOURCE_DIR "/tests/e2e/shelf_bookshelf_1280x800.png";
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

TEST(shelf_snapshot, TheDemoSchoolsBookshelfLooksAsItsReference) {
  auto made = school::SchoolServer::from_folder(BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school");
  ASSERT_TRUE(made.server) << made.error;
  ASSERT_TRUE(made.server->start("127.0.0.1", 0));
  const std::string base = made.server->addresses().base();
  auto storage = SchoolServerFixture::make_temporary_folder();
  {
    httplib::Client client("127.0.0.1", made.server->port());
    const auto fields = SchoolServerFixture::login_fields("pupil1");
    httplib::Params login(fields.begin(), fields.end());
    auto reply = SchoolServerFixture::reply_of(client.Post("/tablet/php/bookclub/bookPlayAgain.php", login));
    auto account =
        app::xml_processing_class::craft_main_xml_function(*app::xml_processing_class::parse_function(reply));
    ASSERT_TRUE(account);
    account->document_element().child("userData").attribute("userid").set_value("pupil1");
    std::filesystem::create_directories(storage / "xml");
    std::filesystem::create_directories(storage / "v2_book_1_1");
    ASSERT_TRUE(account->save_file((storage / "xml/user_data.xml").c_str()));
  }
  app::program_settings settings;
  settings.server = base;
  settings.storage = storage.string();
  bool alike = false;
  {
    e2e::app_driver driver(settings);
    ASSERT_TRUE(driver.until("container_var.menu_0_class.logo_var", 10));
    driver.wait(4.5);
    auto drawn_file = storage / "bookshelf.png";
    driver.snapshot(drawn_file);
    auto drawn = rt::Image::from_png_file(drawn_file);
    auto expected = rt::Image::from_png_file(reference);
    auto* drawn_image = std::get_if<std::shared_ptr<rt::Image>>(&drawn);
    auto* expected_image = std::get_if<std::shared_ptr<rt::Image>>(&expected);
    ASSERT_TRUE(drawn_image && expected_image) << "no picture at " << reference;
    ASSERT_EQ((*drawn_image)->width(), (*expected_image)->width());
    ASSERT_EQ((*drawn_image)->height(), (*expected_image)->height());
    const long unlike = unlike_pixels(**drawn_image, **expected_image);
    alike = unlike <= long(unlike_share * 1280 * 800);
    EXPECT_TRUE(alike) << unlike << " pixels differ; the picture drawn is kept at " << drawn_file;
  }
  if (alike) std::filesystem::remove_all(storage);
}

}  // namespace
