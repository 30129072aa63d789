#pragma once
// A test on the demo school, served on loopback with only the packs it opens, made here: a fresh clone has no
// generated packs. Pupils' storage is a fresh folder, kept when the test fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/program/app_session.h"
#include "tests/tools/school_server_fixture.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"

namespace e2e {

class demo_school_test : public ::testing::Test {
 protected:
  // Makes the packs of the books that `keep` chooses, and serves the school.
  void serve_demo_school(const std::function<bool(const content::DemoBook&)>& keep) {
    school_folder = SchoolServerFixture::make_temporary_folder();
    const std::filesystem::path demo = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
    for (const char* part : {"school.json", "accounts.json", "quizzes", "files/logo", "files/update"}) {
      std::filesystem::create_directories((school_folder / part).parent_path());
      std::filesystem::copy(demo / part, school_folder / part, std::filesystem::copy_options::recursive);
    }
    auto books = content::DemoBookList::read_file(content::DemoBookList::default_file());
    ASSERT_EQ(books.error, "");
    std::erase_if(books.books, [&](const content::DemoBook& book) { return !keep(book); });
    ASSERT_FALSE(books.books.empty());
    books = content::DemoBookList::as_listed(std::move(books.books), school_folder / "school.json");
    ASSERT_EQ(content::DemoSchoolMaker::make(books.books, school_folder / "files"), "");
    auto made = school::SchoolServer::from_folder(school_folder);
    ASSERT_TRUE(made.server) << made.error;
    server = std::move(made.server);
    ASSERT_TRUE(server->start("127.0.0.1", 0));
    storage = SchoolServerFixture::make_temporary_folder();
    settings.server = server->addresses().base();
    settings.storage = storage.string();
  }

  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(storage);
    server.reset();
    std::filesystem::remove_all(school_folder);
  }

  std::filesystem::path school_folder;
  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage;
  app::program_settings settings;
};

}  // namespace e2e
