// The start of the app as a child meets it: the program on a fresh device shows the login screen as the
// splash fades off it; a device with a stored account signs in by itself and shows the bookshelf.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "runtime/display/image.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"

namespace {

using hub_start = SchoolServerFixture;

struct colour {
  int r, g, b;
};

colour colour_at(const rt::Image& image, int x, int y) {
  std::uint32_t argb = image.pixel(x, y);
  return {int(argb >> 16 & 0xff), int(argb >> 8 & 0xff), int(argb & 0xff)};
}

bool near(colour a, colour b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Strictly between the two in every channel where they differ: a mix of both.
bool between(colour mixed, colour under, colour over) {
  auto inside = [](int value, int a, int b) { return a == b ? value == a : value > std::min(a, b) && value < std::max(a, b); };
  return inside(mixed.r, under.r, over.r) && inside(mixed.g, under.g, over.g) && inside(mixed.b, under.b, over.b);
}

constexpr colour splash_sky{0x5e, 0xc8, 0xf8};

std::shared_ptr<rt::Image> read_picture(const std::filesystem::path& file) {
  auto read = rt::Image::from_png_file(file);
  auto* image = std::get_if<std::shared_ptr<rt::Image>>(&read);
  return image ? *image : nullptr;
}

TEST_F(hub_start, TheProgramOnAFreshDeviceShowsTheLoginScreenAsTheSplashFadesOffIt) {
  auto folder = make_temporary_folder();
  auto script = folder / "script.txt";
  std::ofstream(script) << "until login_var 2\nwait 3\nsnapshot " << (folder / "at_3s.png").string()
                        << "\nwait 1.1\nsnapshot " << (folder / "at_4s.png").string() << "\nwait 1\n";
  std::string command = std::string(APP_BINARY) + " --headless --screen 1024x768 --server " + base() +
                        " --storage " + (folder / "storage").string() + " --script " + script.string() +
                        " --snapshot " + (folder / "at_5s.png").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto mid_fade = read_picture(folder / "at_3s.png");
  auto faded = read_picture(folder / "at_4s.png");
  auto later = read_picture(folder / "at_5s.png");
  ASSERT_TRUE(mid_fade && faded && later);
  const colour login_screen = colour_at(*later, 8, 8);
  // Gone by 4 s: nothing of the splash is left to fade.
  EXPECT_TRUE(near(colour_at(*faded, 8, 8), login_screen));
  EXPECT_FALSE(near(login_screen, splash_sky));
  EXPECT_TRUE(between(colour_at(*mid_fade, 8, 8), login_screen, splash_sky));
  std::filesystem::remove_all(folder);
}

TEST_F(hub_start, AStoredAccountSignsInByItselfAndTheBookshelfFadesTheSplash) {
  auto reply = post_form("bookPlayAgain.php", login_fields("pupil1"));
  auto storage = make_temporary_folder();
  auto account = app::xml_processing_class::craft_main_xml_function(*app::xml_processing_class::parse_function(reply));
  account->document_element().child("userData").attribute("userid").set_value("pupil1");
  std::filesystem::create_directories(storage / "xml");
  ASSERT_TRUE(account->save_file((storage / "xml/user_data.xml").c_str()));
  app::program_settings settings;
  settings.server = base();
  settings.storage = storage.string();
  {
    e2e::app_driver driver(settings);
    ASSERT_TRUE(driver.until("container_var", 10));
    EXPECT_FALSE(driver.find("login_var"));
    EXPECT_EQ(server->requests().to("bookPlayAgain.php").size(), 2u);
    driver.wait(4.1);
    EXPECT_FALSE(driver.find("splash_screen_var"));
  }
  std::filesystem::remove_all(storage);
}

}  // namespace
