#pragma once
// Tests on the demo school with the pack of its first book, "Hello, Sam!" (level 0 unit 1), made once for
// the suite since a fresh clone has no generated packs: each test gets its own server on that school and
// its own storage, and the demo pupil's road from the login screen to the book's hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/program/app_session.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/tools/school_server_fixture.h"

namespace e2e {

class first_demo_book_test : public demo_school_fixture {
 protected:
  // The demo school's data copied, with the one pack and the worksheet media made beside it, once.
  static void SetUpTestSuite() {
    suite_school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(suite_school_folder, [](const content::DemoBook& book) { return book.unit_key() == "0_1"; });
  }

  static void TearDownTestSuite() { std::filesystem::remove_all(suite_school_folder); }

  void SetUp() override { serve_folder(suite_school_folder); }

  // Signs the demo pupil in by the login screen and opens the book's hub through its preview box.
  static void open_book_hub(app_driver& driver) {
    sign_in_to_bookshelf(driver);
    if (::testing::Test::HasFatalFailure()) return;
    demo_school_fixture::open_book_hub(driver, "book_0_0");
  }

  // Lets the loop's clock run until `done`, in steps of 0.05 s; false when `seconds` pass first.
  static bool wait_until(e2e::app_driver& driver, const std::function<bool()>& done, double seconds = 20) {
    for (int step = 0; step < seconds / 0.05; ++step) {
      if (done()) return true;
      driver.wait(0.05);
    }
    return done();
  }

  static bool input_open(e2e::app_driver& driver) {
    return wait_until(driver, [&] { return driver.stage().input_enabled(); });
  }

  static inline std::filesystem::path suite_school_folder;
};

}  // namespace e2e
