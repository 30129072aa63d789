#pragma once
// Makes the demo school's served files from the demo books: the book packs in "books/", in "speech/" the
// speech unit zips and their description "units.json" (the unit lists the speech scripts answer with), and
// in "media/" the pictures and sounds of the worksheets that the school.json beside the files folder lists.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

class DemoSchoolMaker {
 public:
  static std::filesystem::path default_folder();

  // Empty on success, else the first fault.
  static std::string make(const std::vector<DemoBook>& books, const std::filesystem::path& files_folder);
};

}  // namespace content
