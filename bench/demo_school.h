#pragma once
// A temporary folder, and the demo school copied into one with the packs of the books a benchmark needs.
// Aborts when the school cannot be made.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"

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
