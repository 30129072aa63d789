#pragma once
// A book of the account as the parsed borrowed-books document lists it, with the two positions that the
// bookshelf's download request takes.

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace app {

struct audio_borrowed_book {
  // The `aid` of its category's `tab` and its own `aid` within that category.
  std::string cat_id;
  int book_array_id = 0;
  bool can_borrow = false;
  // Borrowed by the account, its pack on the device ("downloaded" true): only its tracks are the account's,
  // whatever other children's packs brought into the shared "AUDIO".
  bool held = false;
  std::string level;
  int unit = 0;
  std::string title;

  // Categories in file order, books in file order within each.
  static std::vector<audio_borrowed_book> read_all_function(const pugi::xml_document* document);
};

}  // namespace app
