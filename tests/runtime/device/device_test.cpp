#include "runtime/device/device.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "tests/runtime/device/browser_stand_in.h"

namespace {

struct DeviceTest : ::testing::Test {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  rt::Device& device = loop.service<rt::Device>();
};

TEST_F(DeviceTest, OperatingSystemTextIsTheSystemsUnlessASettingReplacesIt) {
  // The expected text joins four of the fields uname fills in and leaves out nodename, the
  // machine's network name.
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(device.os_text(), std::string(names.sysname) + " " + names.release + " " + names.version + " " +
                                  names.machine);
  rt::Device::Settings ios;
  ios.os_text = "iPhone OS 16.4";
  device.configure(ios);
  EXPECT_EQ(device.os_text(), "iPhone OS 16.4");
}

// Until settings say otherwise, the visible width equals the full width. The tablet then shows the
// two sizes apart: 1440 visible of 1536 in height.
TEST_F(DeviceTest, ScreenAndVersionComeFromTheSettings) {
  EXPECT_EQ(device.app_version(), "1.0.0");
  EXPECT_EQ(device.visible_bounds().width, device.full_screen_size().width);
  rt::Device::Settings tablet;
  tablet.screen = {2048, 1536};
  tablet.visible = rt::ScreenSize{2048, 1440};
  tablet.version = "1.0.3";
  device.configure(tablet);
  EXPECT_EQ(device.full_screen_size().width, 2048);
  EXPECT_EQ(device.full_screen_size().height, 1536);
  EXPECT_EQ(device.visible_bounds().height, 1440);
  EXPECT_EQ(device.app_version(), "1.0.3");
}

TEST_F(DeviceTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
  test::BrowserStandIn browser;
  // A running total, because wait_for counts every line written so far: the three good addresses
  // wait for 1, 2 and 3. Waiting for each before starting the next also keeps the lines in order.
  std::size_t given = 0;
  for (const char* good : {"http://school.example/update", "https://school.example/app?id=1&x=2#top",
                           "HTTPS://school.example/"}) {
    EXPECT_TRUE(device.open_in_browser(good)) << good;
    EXPECT_TRUE(browser.wait_for(loop, ++given)) << good;
  }
  // These cover other schemes, arguments that look like options, an address without a scheme, an
  // empty host, and a space or line break inside an address.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-x", "--help", "", "school.example/update",
                          "ftp://school.example/", "mailto:a@school.example", "http://", "https://a b/",
                          "https://school.example/\n-x", "data:text/html,hi"}) {
    EXPECT_FALSE(device.open_in_browser(bad)) << bad;
  }
  // The third address comes back with its scheme in lower case, so the browser gets a normalised
  // form and not the text as given.
  EXPECT_EQ(browser.opened(),
            (std::vector<std::string>{"http://school.example/update",
                                      "https://school.example/app?id=1&x=2#top", "https://school.example/"}));
}

TEST_F(DeviceTest, TheBrowserProgramGetsTheAddressAsItsOneArgumentWithoutAShell) {
  test::BrowserStandIn browser;
  const std::string address = "https://school.example/a;b$(touch${IFS}pwned)&c=`id`";
  ASSERT_TRUE(device.open_in_browser(address));
  ASSERT_TRUE(browser.wait_for(loop, 1));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{address});
  loop.advance(2);  // collects the finished program
}

TEST_F(DeviceTest, KeepAwakeIsKeptAndTurnsOffTheScreenSaverOfARunningVideoSystem) {
  device.set_keep_awake(true);
  EXPECT_TRUE(device.keep_awake());
  device.set_run_in_background(true);
  EXPECT_TRUE(device.runs_in_background());

  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // SDL turns the screen saver off when video starts unless this hint allows it. It is set before
  // the start so that the checks below see the device's doing and not SDL's default.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  device.set_keep_awake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  device.set_keep_awake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  EXPECT_FALSE(device.keep_awake());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DeviceTest, QuitAsksTheLoopToStop) {
  EXPECT_FALSE(device.quit_requested());
  device.quit();
  EXPECT_TRUE(device.quit_requested());
  EXPECT_TRUE(loop.quitting());
}

TEST_F(DeviceTest, SecureRandomBytes) {
  auto bytes = device.secure_random_bytes(16);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 16u);
}

}  // namespace
