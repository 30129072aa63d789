/*
 * Feeds argument lists to ServerOptions::parse and checks its two outcomes: filled options, or no
 * options together with a non-empty error text. The accepted list is followed one step further,
 * through apply_to into a ServerSwitches object, so the settings are checked both as parsed and as
 * the switches report them.
 */
#include "tools/school_server/server_options.h"

#include <gtest/gtest.h>

namespace {

using school::ServerOptions;

TEST(ServerOptions, ReadsEveryOption) {
  auto parsed = ServerOptions::parse({"--data", "demo", "--bind", "0.0.0.0", "--port", "8123", "--base",
                                      "/school/", "--silent-root", "--stall", "bookLogin.php=70", "--answer",
                                      "primary_getQXML.php=INVALIDDATA", "--http-status", "/=500"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const auto& options = *parsed.options;
  EXPECT_EQ(options.data_folder, "demo");
  EXPECT_EQ(options.bind_address, "0.0.0.0");
  EXPECT_EQ(options.port, 8123);
  EXPECT_EQ(options.base_path, "/school/");
  EXPECT_EQ(options.root_mode, school::ServerSwitches::RootMode::silent);
  ASSERT_EQ(options.stalls.size(), 1u);
  // The time after the equals sign is given in seconds and kept in milliseconds, so 70 becomes
  // 70000.
  EXPECT_EQ(options.stalls[0],
            std::make_pair(std::string("bookLogin.php"), std::chrono::milliseconds(70000)));
  EXPECT_EQ(options.status_words[0],
            std::make_pair(std::string("primary_getQXML.php"), std::string("INVALIDDATA")));
  EXPECT_EQ(options.http_statuses[0], std::make_pair(std::string("/"), 500));

  school::ServerSwitches switches;
  options.apply_to(switches);
  EXPECT_EQ(switches.root_mode(), school::ServerSwitches::RootMode::silent);
  EXPECT_EQ(switches.status_word_for("primary_getQXML.php"), "INVALIDDATA");
  EXPECT_EQ(switches.http_status_for("/"), 500);
}

TEST(ServerOptions, RefusesWhatItCannotUse) {
  // The lists fail in turn for a missing --data (the first two), a port above 65535, an option
  // without its value, a stall without a time, a time that is no number, an HTTP status below 100
  // and an unknown option.
  const std::vector<std::string> bad[] = {
      {},
      {"--port", "1"},
      {"--data", "demo", "--port", "70000"},
      {"--data", "demo", "--port"},
      {"--data", "demo", "--stall", "bookLogin.php"},
      {"--data", "demo", "--stall", "bookLogin.php=soon"},
      {"--data", "demo", "--http-status", "/=99"},
      {"--data", "demo", "--loud"},
  };
  for (const auto& arguments : bad) {
    auto parsed = ServerOptions::parse(arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_FALSE(parsed.error.empty());
  }
}

}  // namespace
