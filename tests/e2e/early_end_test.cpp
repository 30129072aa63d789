// The app ended at an early moment of its start leaves nothing behind. Each moment is met in a process of
// its own whose exit the sanitizer build's leak checker inspects: a leak fails that exit, and so does a
// moment that was not reached.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ext/permissions/runtime_permissions.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/borrowed_book_school.h"

namespace {

struct early_moment {
  const char* what;
  bool stored_account;
  std::function<void(school::ServerSwitches&)> switch_server;
  std::function<void(e2e::app_driver&)> reach;
  std::vector<std::pair<std::string, int>> permissions = {};
};

class early_end : public borrowed_book_school {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    borrowed_book_school::SetUp();
    write_current_version_and_speech_unit();
    restart();
  }

  void TearDown() override {
    rt::RuntimePermissions::clear_answers();
    borrowed_book_school::TearDown();
  }

  // Runs the app to the moment, ends it, then ends the process as the program does.
  [[noreturn]] void end_at(const early_moment& moment) {
    const std::filesystem::path storage = moment.stored_account ? stored_account() : make_temporary_folder();
    moment.switch_server(server->switches());
    app::program_settings settings;
    settings.server = base();
    settings.storage = storage.string();
    settings.permissions = moment.permissions;
    {
      e2e::app_driver driver(settings);
      moment.reach(driver);
    }
    // A moment that was not reached fails too.
    if (HasFailure()) std::exit(2);
    server->switches().release_all();
    std::filesystem::remove_all(storage);
    TearDown();
    std::exit(0);
  }
};

TEST_F(early_end, TheAppEndedAtAnEarlyMomentLeaksNothing) {
  auto normal = [](school::ServerSwitches&) {};
  auto wait_for = [](const char* path) {
    return [path](e2e::app_driver& driver) { driver.until(path, 10); };
  };
  const early_moment moments[] = {
      {"before the first turn of the loop", false, normal, [](e2e::app_driver&) {}},
      {"at the login screen", false, normal, wait_for("login_var")},
      {"while the splash fades off the login screen", false, normal,
       [](e2e::app_driver& driver) {
         driver.until("login_var");
         driver.wait(3);
       }},
      {"at the permissions note", false, normal, wait_for("error_messages_var"),
       {{"onMicPermissionState", rt::RuntimePermissions::state_denied}}},
      {"while the automatic sign-in waits for the server", true,
       [](school::ServerSwitches& switches) { switches.stall("bookPlayAgain.php"); },
       [this](e2e::app_driver& driver) {
         driver.loop().pump_until([this] { return !server->requests().to("bookPlayAgain.php").empty(); });
       }},
      {"at the bookshelf while its logo downloads", true,
       [](school::ServerSwitches& switches) { switches.stall("files/logo/logo.png"); },
       wait_for("container_var.menu_0_class")},
  };
  for (const auto& moment : moments) {
    EXPECT_EXIT(end_at(moment), ::testing::ExitedWithCode(0), "") << moment.what;
  }
}

}  // namespace
