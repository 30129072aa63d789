/*
 * Feeds argument and environment lists straight to the settings parser and checks the outcome. One
 * test follows accepted values into their fields; the other goes through inputs that must each
 * yield an error.
 */
#include <gtest/gtest.h>

#include "app/program/program_settings.h"

namespace {

TEST(ProgramSettings, FlagsWinOverTheEnvironment) {
  // Both ways of giving a value appear here, `--screen 1024x768` and `--run-for=1.5`. Storage is
  // named in both lists and the flag's /tmp/s beats /tmp/env, while PATH must pass without an
  // error.
  auto parse = app::parse_program_settings(
      {"--headless", "--screen", "1024x768", "--run-for=1.5", "--storage", "/tmp/s", "--camera", "qr.png",
       "--permissions", "onMicPermissionState=2&onPhonePermissionState=0"},
      {"APP_STORAGE=/tmp/env", "APP_SERVER=http://127.0.0.1:9/", "APP_VISIBLE=1024x700", "APP_RANDOM_SEED=42",
       "PATH=/bin"});
  ASSERT_FALSE(parse.error) << *parse.error;
  const auto& s = parse.settings;
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(s.screen.width, 1024);
  EXPECT_EQ(s.screen.height, 768);
  ASSERT_TRUE(s.visible);
  EXPECT_EQ(s.visible->height, 700);
  EXPECT_DOUBLE_EQ(*s.run_for, 1.5);
  EXPECT_EQ(s.storage, "/tmp/s");
  EXPECT_EQ(s.server, "http://127.0.0.1:9/");
  EXPECT_EQ(s.camera, "qr.png");
  EXPECT_EQ(s.random_seed, std::optional<std::uint64_t>(42));
  EXPECT_EQ(s.permissions, (std::vector<std::pair<std::string, int>>{{"onMicPermissionState", 2},
                                                                     {"onPhonePermissionState", 0}}));
}

TEST(ProgramSettings, RefusesWhatDoesNotFit) {
  // "0x10" has the right shape but a zero width, and "7x" begins with a valid number, so a partial
  // parse must not count.
  const std::vector<std::vector<std::string>> cases{
      {"--screen", "1024"}, {"--screen", "0x10"}, {"--run-for", "soon"}, {"--run-for", "nan"}, {"--colour", "red"}, {"--mic"}, {"x"},
      {"--random-seed", "-1"}, {"--random-seed", "7x"}, {"--permissions", "onMicPermissionState"},
      {"--permissions", "=2"}, {"--permissions", "onMicPermissionState=no"}};
  for (const auto& arguments : cases) {
    EXPECT_TRUE(app::parse_program_settings(arguments, {}).error) << arguments[0];
  }
}

}  // namespace
