#pragma once
// Tests on the demo school with the pack of its first book, "Hello, Sam!" (level 0 unit 1), made once for
// the suite since a fresh clone has no generated packs: each test gets its own server on that school and
// its own storage, and the demo pupil's road from the login screen to the book's hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/program/app_session.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/tools/school_server_fixture.h"

namespace e2e {

class first_demo_book_test : public ::testing::Test {
 protected:
  // The demo school's data copied, with the one pack and the worksheet media made beside it.
  static void SetUpTestSuite() {
    school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(school_folder, {"0_1"});
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(school_folder); }

  void SetUp() override {
    auto made = school::SchoolServer::from_folder(school_folder);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    storage = SchoolServerFixture::make_temporary_folder();
    settings.server = server->addresses().base();
    settings.storage = storage.string();
  }

  // A failed test leaves its storage for a look.
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(storage);
    server.reset();
  }

  // Signs the demo pupil in by the login screen and opens the book's hub through its preview box.
  static void open_book_hub(app_driver& driver) {
    driver.sign_in("pupil1", "reading");
    ASSERT_TRUE(driver.until("container_var.menu_0_class", 15));
    // The splash fades off the bookshelf once its logo is placed.
    ASSERT_TRUE(driver.until_bookshelf_logo());
    driver.wait(4.5);
    driver.tap("book_0_0");
    driver.wait(1);
    driver.tap("btn_start_var");
    ASSERT_TRUE(driver.until("menu_1_var", 30));
    driver.wait(2.5);
  }

  static inline std::filesystem::path school_folder;
  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage;
  app::program_settings settings;
};

}  // namespace e2e
