// The sign-in as a script of the program, the way a demo or a tester runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/tools/school_server_fixture.h"

namespace {

using login_script = SchoolServerFixture;

TEST_F(login_script, TheProgramSignsInFromAScriptAndStoresTheAccount) {
  auto folder = make_temporary_folder();
  auto script = folder / "login.txt";
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the program starts. The 4.1 s wait outlasts the splash's fade, and each 0.5 s gives the
  // view time to slide for the keyboard, during which the input gate is closed.
  std::ofstream(script) << "until login_panel_var.username_field_var 30\n"
                           "wait 4.1\n"
                           "tap username_field_var\nwait 0.5\ntype pupil1\n"
                           "tap password_field_var\nwait 0.5\ntype reading\n"
                           "tap btn_login_var\n"
                           "until container_var 30\n";
  std::string command = std::string(APP_BINARY) + " --headless --server " + base() + " --storage " +
                        (folder / "storage").string() + " --script " + script.string() + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // The storage folder lies in this test's new temporary folder, so the account file can only come
  // from this run.
  EXPECT_TRUE(std::filesystem::exists(folder / "storage/xml/user_data.xml"));
  EXPECT_EQ(server->requests().to("bookLogin.php").size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
