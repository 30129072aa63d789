#pragma once
// The whole app for a benchmark: the demo school with the packs of the books it needs, served on a loopback
// port, and the app signed in as the demo pupil, headless on a manual clock, driven by a script runner.
// Aborts when any of it cannot be made.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/program/app_session.h"
#include "bench/stored_pupil_account.h"
#include "runtime/script/script_runner.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"
#include "tools/school_server/school_server.h"

inline std::filesystem::path temporary_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench_XXXXXX").string();
  return mkdtemp(pattern.data());
}

inline std::filesystem::path demo_school_folder(const std::function<bool(const content::DemoBook&)>& keep) {
  const auto folder = temporary_folder();
  const std::filesystem::path demo = BOOKCLUB_SOURCE_DIR "/tools/school_server/demo_school";
  for (const char* part : {"school.json", "accounts.json", "quizzes", "files/logo", "files/update"}) {
    std::filesystem::create_directories((folder / part).parent_path());
    std::filesystem::copy(demo / part, folder / part, std::filesystem::copy_options::recursive);
  }
  auto books = content::DemoBookList::read_file(content::DemoBookList::default_file());
  std::erase_if(books.books, [&](const content::DemoBook& book) { return !keep(book); });
  books = content::DemoBookList::as_listed(std::move(books.books), folder / "school.json");
  if (!books.error.empty() || !content::DemoSchoolMaker::make(books.books, folder / "files").empty())
    std::abort();
  return folder;
}

inline std::filesystem::path changed(std::filesystem::path folder,
                                     const std::function<void(const std::filesystem::path&)>& change) {
  if (change) change(folder);
  return folder;
}

struct signed_in_app {
  // `change_school`, when given, rewrites files of the school folder before the server reads it.
  explicit signed_in_app(const std::function<bool(const content::DemoBook&)>& keep,
                         const std::function<void(const std::filesystem::path&)>& change_school = {})
      : school_folder(changed(demo_school_folder(keep), change_school)),
        server(school::SchoolServer::from_folder(school_folder).server) {
    if (!server || !server->start("127.0.0.1", 0)) std::abort();
    store_pupil_account(server->port(), storage);
    app::program_settings settings;
    settings.headless = true;
    settings.server = server->addresses().base();
    settings.storage = storage.string();
    session = std::make_unique<app::app_session>(settings, std::make_unique<rt::ManualClock>());
    runner = std::make_unique<rt::ScriptRunner>(session->stage(), [](const std::string&) { return false; });
  }
  ~signed_in_app() {
    runner.reset();
    session.reset();
    server.reset();
    std::filesystem::remove_all(storage);
    std::filesystem::remove_all(school_folder);
  }
  signed_in_app(const signed_in_app&) = delete;
  signed_in_app& operator=(const signed_in_app&) = delete;

  // Waits for the control, lets the screen settle for `settle` seconds and taps it.
  void walk(const std::string& path, double settle) {
    if (runner->until(path, 30)) std::abort();
    runner->wait(settle);
    tap(path);
  }

  void tap(const std::string& path) {
    if (runner->tap(path)) std::abort();
  }

  std::filesystem::path school_folder;
  std::unique_ptr<school::SchoolServer> server;
  std::filesystem::path storage = temporary_folder();
  std::unique_ptr<app::app_session> session;
  std::unique_ptr<rt::ScriptRunner> runner;
};
