// What the bookshelf places after it has shown (the school logo, downloaded after the sign-in) lies beneath
// whatever the child has opened over it meanwhile: the audio player opened at once keeps its filter tabs.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/audio_playlist_package/playlist_class_v2.h"
#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "runtime/display/bitmap.h"
#include "runtime/render/renderer.h"
#include "tests/app/tap_middle.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"

namespace {

const std::string logo_file = "files/logo/logo.png";

class bookshelf_late_art : public SchoolServerFixture {
 protected:
  void SetUp() override {
    SchoolServerFixture::SetUp();
    write_current_version_and_speech_unit();
    // A wide logo, as a school's name in letters is: it spans the middle of the top bar.
    ASSERT_FALSE(rt::Renderer(400, 80, 0x3366cc).write_png(folder_ / logo_file));
    restart();
  }
};

app::menu_0_class& bookshelf() {
  return *app::main::instance->container_var->menu_0_var;
}

std::vector<rt::PixelColor> pixels_of(e2e::app_driver& driver, const rt::Rect& region) {
  const rt::Renderer& drawn = driver.picture();
  std::vector<rt::PixelColor> pixels;
  for (int y = int(region.y); y < int(region.y + region.height); ++y) {
    for (int x = int(region.x); x < int(region.x + region.width); ++x) pixels.push_back(drawn.pixel(x, y));
  }
  return pixels;
}

TEST_F(bookshelf_late_art, TheAudioPlayerOpenedAtOnceAfterSignInStaysAboveTheSchoolLogoThatComesLater) {
  server->switches().stall(logo_file);
  app::program_settings settings;
  settings.server = base();
  e2e::app_driver driver(settings);
  driver.sign_in("pupil1", "reading");
  ASSERT_TRUE(driver.until("container_var.menu_0_class", 10));
  driver.tap("audio_tab_var");
  driver.wait(0.6);  // the loading overlay fades off the player
  ASSERT_TRUE(bookshelf().playlist_var);
  auto& player = *bookshelf().playlist_var;
  ASSERT_FALSE(bookshelf().logo_var) << "the logo came before the player";
  const rt::Rect strip = player.filter_var->bounds_in(nullptr);
  const auto tabs_before = pixels_of(driver, strip);

  server->switches().clear();
  ASSERT_TRUE(driver.loop().pump_until([] { return bool(bookshelf().logo_var); }));
  ASSERT_TRUE(std::dynamic_pointer_cast<rt::Bitmap>(bookshelf().logo_var)) << "the school's own logo";
  driver.wait(0.1);
  EXPECT_TRUE(pixels_of(driver, strip) == tabs_before);
  app_test::tap_middle(driver.stage(), *player.filter_var->get_child_by_name("Music"));
  ASSERT_TRUE(player.get_current_container_function());
  EXPECT_EQ(player.get_current_container_function()->name, "Music");
}

}  // namespace
