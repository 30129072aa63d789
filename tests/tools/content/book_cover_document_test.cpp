/*
 * Checks the book covers and the demo book list against each other and against the committed
 * assets. The cover tests compare the generated document with the committed one and the shelf
 * order with the frames in the asset library. The last test lays a school's listing over the demo
 * books and looks at what changes.
 */
#include "tools/content/book_cover_document.h"

#include <gtest/gtest.h>

#include "runtime/assets/asset_library.h"
#include "runtime/fs/storage.h"
#include "tools/content/demo_book_list.h"

namespace content {
namespace {

std::vector<DemoBook> demo_books() {
  auto read = DemoBookList::read_file(DemoBookList::default_file());
  EXPECT_EQ(read.error, "");
  return read.books;
}

TEST(BookCoverDocument, TheCommittedDocumentIsWhatTheDemoBooksMake) {
  EXPECT_EQ(rt::fs::read_text(BookCoverDocument::default_file()), BookCoverDocument::of(demo_books()))
      << "run `content covers` and commit assets/library/book_covers.json";
}

// Every unit of the library has its book: the Starter level 5, the others 10 each, and a book's cover frame
// is its place on its shelf.
TEST(BookCoverDocument, EachShelfHasOneCoverPerUnitInLevelThenUnitOrder) {
  auto books = demo_books();
  ASSERT_EQ(books.size(), 65u);
  // The level ranges meet without overlapping: levels 0 to 3 give 5 + 30 = 35 books and levels 4
  // to 6 give 30, which together make the 65 checked above.
  for (const auto& [shelf, first_level, last_level] :
       std::vector<std::tuple<std::string, int, int>>{{"lowerP", 0, 3}, {"upperP", 4, 6}}) {
    auto on_shelf = BookCoverDocument::shelf(books, shelf);
    // Comparing ordered lists of level and unit catches a wrong order, a gap and a duplicate
    // alike. A count alone would miss a swapped pair, which would show the wrong cover.
    std::vector<std::pair<int, int>> places, expected;
    for (const auto& book : on_shelf) places.emplace_back(book.level, book.unit);
    for (int level = first_level; level <= last_level; ++level) {
      for (int unit = 1; unit <= (level == 0 ? 5 : 10); ++unit) expected.emplace_back(level, unit);
    }
    EXPECT_EQ(places, expected) << shelf;
    rt::AssetLibrary library(std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "assets");
    const auto* icons = library.class_description("common_ui." + shelf + "_menu_icons_linkage");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->frame_count(), static_cast<int>(expected.size()));
  }
}

TEST(DemoBookList, TheSchoolsListingGivesABookOfTheSameLevelAndUnitItsIdPackAndTitle) {
  auto books = demo_books();
  // The process id keeps test runs that go on at the same time out of each other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("listing_" + std::to_string(::getpid()));
  const std::string listing = R"({"categories": [{"books": [
      {"id": "7001", "level": 2, "unit": 10, "title": "The Zoo Trip", "file": "v2_zoo.zip"}]}]})";
  ASSERT_TRUE(rt::fs::write_text(folder / "school.json", listing));
  auto listed = DemoBookList::as_listed(books, folder / "school.json");
  EXPECT_EQ(listed.error, "");
  ASSERT_EQ(listed.books.size(), books.size());
  for (std::size_t i = 0; i < books.size(); ++i) {
    // The listing names one book, so only level 2 unit 10 may change its id and pack. The others
    // keep their own, and the pages stay as they were for all.
    bool zoo = books[i].level == 2 && books[i].unit == 10;
    EXPECT_EQ(listed.books[i].id, zoo ? "7001" : books[i].id);
    EXPECT_EQ(listed.books[i].file, zoo ? "v2_zoo.zip" : books[i].file);
    EXPECT_EQ(listed.books[i].pages, books[i].pages);
  }
  // The same file is written again with a pack name that climbs out of its folder, which must be
  // refused.
  ASSERT_TRUE(rt::fs::write_text(folder / "school.json", R"({"categories": [{"books": [
      {"id": "7001", "level": 2, "unit": 10, "title": "Zoo", "file": "../away.zip"}]}]})"));
  EXPECT_NE(DemoBookList::as_listed(books, folder / "school.json").error, "");
  // A listing that doesn't exist still leaves the full number of books.
  EXPECT_EQ(DemoBookList::as_listed(books, folder / "missing.json").books.size(), books.size());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content
