#pragma once
// The demo books' page clips for the asset library (package "reader_books"): per book the clip
// "reader_clip_p_<level>_<unit>" whose first frame is the cover, then one frame per page showing its text
// with a keyword button "btn_<i>" for each key word i that the page uses, and last the end page. Every
// frame stops: the reader turns the pages.

#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

class BookClipDocument {
 public:
  static constexpr int page_width = 1024;
  static constexpr int page_height = 700;

  static std::string default_file();
  // The whole document as JSON text.
  static std::string of(const std::vector<DemoBook>& books);
  static std::string clip_name(const DemoBook& book);
};

}  // namespace content
