#pragma once
// The demo books' covers for the asset library (package "common_ui"): per shelf the icon art
// "<shelf>_menu_icons_linkage", the preview box's text art "p_box_<shelf>_text_linkage" and the song
// activities menu's bars "btn_<shelf>_songs_items" (with a last frame for the creative activity), each with
// one frame per book of the shelf in list order (the lower shelf "lowerP" holds levels 0 to 3, the upper shelf
// "upperP" levels 4 to 6, each by level, then unit). A book's frame number is its "bookmenu".

#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

class BookCoverDocument {
 public:
  static constexpr int cover_width = 300;
  static constexpr int cover_height = 400;

  static std::string default_file();
  // The whole document as JSON text.
  static std::string of(const std::vector<DemoBook>& books);
  // The books of a shelf ("lowerP" or "upperP") in frame order.
  static std::vector<DemoBook> shelf(const std::vector<DemoBook>& books, const std::string& shelf_name);
};

}  // namespace content
