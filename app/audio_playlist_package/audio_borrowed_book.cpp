/*
 * Flattens the category tabs of the borrowed-books document into one list of books, copying the
 * texts out so that the result does not depend on the document.
 */
#include "app/audio_playlist_package/audio_borrowed_book.h"

#include "app/misc_package/whole_number.h"

namespace app {
namespace {

int number_of(const pugi::xml_node& node, const char* attribute) {
  // A missing attribute reads as "" and, like other text that is no whole number, ends as -1.
  return int(read_whole_number(node.attribute(attribute).value()).value_or(-1));
}

}  // namespace

std::vector<audio_borrowed_book> audio_borrowed_book::read_all_function(const pugi::xml_document* document) {
  std::vector<audio_borrowed_book> books;
  if (!document) return books;
  for (const auto& tab : document->document_element().children("tab")) {
    for (const auto& book : tab.children("book")) {
      // The values must stay in the order in which the struct declares its fields.
      books.push_back({tab.attribute("aid").value(), number_of(book, "aid"),
                       std::string_view(book.attribute("canBorrow").value()) == "1",
                       std::string_view(book.attribute("downloaded").value()) == "true",
                       book.attribute("level").value(), number_of(book, "unit"), book.text().get()});
    }
  }
  return books;
}

}  // namespace app
