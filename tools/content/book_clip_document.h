#pragma once
// The demo books' page clips for the asset library (package "reader_books"): per book the clip
// "reader_clip_p_<level>_<unit>" whose first frame is the cover, then one frame per page showing its text
// with a keyword button "btn_<i>" for each key word i that the page says, the listen button "btn_listen_<k>"
// of each extra sound k of the page, and on a page with an instruction the animation "clip_instruction" and
// its button "btn_play_clip"; last the end page. Every page frame stops: the reader turns the pages.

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
