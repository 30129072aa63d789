// The error note of every type as the program draws it at 1280x800 over the login screen, compared with
// the reference pictures kept beside this test: each type shows its own message.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/main.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/reference_picture.h"
#include "tests/tools/school_server_fixture.h"

namespace {

using Mode = school::ServerSwitches::RootMode;

class error_note_snapshot : public SchoolServerFixture {};

TEST_F(error_note_snapshot, EachTypeOfNoteLooksAsItsReference) {
  const auto storage = make_temporary_folder();
  app::program_settings settings;
  settings.server = base();
  settings.storage = storage.string();
  bool all_alike = true;
  {
    e2e::app_driver driver(settings);
    ASSERT_TRUE(driver.until("login_panel_var.username_field_var"));
    driver.wait(4.1);  // the splash fades off the login screen
    // A silent root keeps the connection note from turning into the stream note while it is looked at.
    server->switches().set_root_mode(Mode::silent);
    for (int type : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
      SCOPED_TRACE(type);
      const std::string name = "error_note_frame_error_" + std::to_string(type);
      app::main::instance->update_error_function(type);
      driver.wait(0.1);
      all_alike &= e2e::expect_like_reference(driver, name + "_1280x800.png", storage / (name + ".png"));
    }
  }
  server->switches().release_all();
  if (all_alike) std::filesystem::remove_all(storage);
}

}  // namespace
