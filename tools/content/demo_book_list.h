#pragma once
// Reads the demo books from their JSON text (tools/content/demo_books.json). Every name that becomes part of
// a file name is checked to be plain, so a typo cannot write outside the pack.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

class DemoBookList {
 public:
  struct Read {
    std::vector<DemoBook> books;
    std::string error;  // empty when the text was read whole
  };

  static std::filesystem::path default_file();
  static Read read_file(const std::filesystem::path& file);
  static Read read_text(const std::string& text);
  // The books as the school's data file lists them: a listed book of the same level and unit takes the
  // listing's id, pack name and title. Books it does not list, and a missing file, change nothing.
  static Read as_listed(std::vector<DemoBook> books, const std::filesystem::path& school_file);
};

}  // namespace content
