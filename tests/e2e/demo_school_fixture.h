#pragma once
// The demo school served on loopback with the packs of a few of its books, made here (a fresh clone has no
// generated packs), and a fresh storage folder for the app.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/program/app_session.h"
#include "tests/e2e/app_driver.h"
#include "tests/tools/school_server_fixture.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"

// Copies the demo school's data into `folder` and makes beside it the packs (and the worksheet media) of the
// books that `keep` chooses.
inline void make_demo_school(const std::filesystem::path& folder,
                             const std::function<bool(const content::DemoBook&)>& keep) {
  const std::filesystem::path demo = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
  for (const char* part : {"school.json", "accounts.json", "quizzes", "files/logo", "files/update"}) {
    std::filesystem::create_directories((folder / part).parent_path());
    std::filesystem::copy(demo / part, folder / part, std::filesystem::copy_options::recursive);
  }
  auto books = content::DemoBookList::read_file(content::DemoBookList::default_file());
  ASSERT_EQ(books.error, "");
  std::erase_if(books.books, [&](const content::DemoBook& book) { return !keep(book); });
  ASSERT_FALSE(books.books.empty());
  books = content::DemoBookList::as_listed(std::move(books.books), folder / "school.json");
  ASSERT_EQ(content::DemoSchoolMaker::make(books.books, folder / "files"), "");
}

class demo_school_fixture : public ::testing::Test {
 protected:
  // Makes the packs of the books whose unit key ("level_unit") is in `unit_keys` and serves the school.
  void serve(const std::set<std::string>& unit_keys) {
    serve_books([&](const content::DemoBook& book) { return unit_keys.contains(book.unit_key()); });
  }

  // Makes the packs of the books that `keep` chooses and serves the school.
  void serve_books(const std::function<bool(const content::DemoBook&)>& keep) {
    school_folder = SchoolServerFixture::make_temporary_folder();
    make_demo_school(school_folder, keep);
    if (::testing::Test::HasFatalFailure()) return;
    serve_folder(school_folder);
  }

  // Serves the school of `folder` on loopback, with a fresh storage folder for the app.
  void serve_folder(const std::filesystem::path& folder) {
    auto made = school::SchoolServer::from_folder(folder);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    storage = SchoolServerFixture::make_temporary_folder();
    settings.server = server->addresses().base();
    settings.storage = storage.string();
  }

  // Signs the demo pupil in on a fresh device; the bookshelf stands when it returns.
  static void sign_in_to_bookshelf(e2e::app_driver& driver) {
    driver.sign_in("pupil1", "reading");
    ASSERT_TRUE(driver.until("container_var.menu_0_class", 15));
    // The splash fades off the bookshelf once its logo is placed.
    ASSERT_TRUE(driver.until_bookshelf_logo());
    driver.wait(4.5);
  }

  // From the bookshelf: the book's preview box, Start, and the book's hub once it takes taps.
  static void open_book_hub(e2e::app_driver& driver, const std::string& book) {
    driver.tap(book);
    driver.wait(1);
    driver.tap("btn_start_var");
    ASSERT_TRUE(driver.until("menu_1_var.btn_say_var", 30));
    driver.wait(2.5);
  }

  // On the book's hub: Say, and the menu once the hub's overlay has faded off it.
  static void open_say(e2e::app_driver& driver) {
    driver.tap("menu_1_var.btn_say_var");
    driver.wait(1);
  }

  // A failed test leaves its storage for a look.
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(storage);
    server.reset();
    if (!school_folder.empty()) std::filesystem::remove_all(school_folder);
  }

  std::filesystem::path school_folder;
  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage;
  app::program_settings settings;
};
