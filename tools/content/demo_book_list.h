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
};

}  // namespace content
