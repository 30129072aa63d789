#include "tools/content/book_clip_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"
#include "runtime/fs/storage.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/sentence_words.h"

namespace content {
namespace {

const std::filesystem::path assets_folder = std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "assets";

std::vector<DemoBook> demo_books() {
  auto read = DemoBookList::read_file(DemoBookList::default_file());
  EXPECT_EQ(read.error, "");
  return read.books;
}

TEST(BookClipDocument, TheCommittedDocumentIsWhatTheDemoBooksMake) {
  EXPECT_EQ(rt::fs::read_text(BookClipDocument::default_file()), BookClipDocument::of(demo_books()))
      << "run `content clips` and commit assets/library/reader_books.json";
}

// The reader needs the cover, one frame per narrated page and the end page, and finds keyword i of the
// reader data as the button "btn_<i>" on the pages that say it.
TEST(BookClipDocument, EachBookClipJoinsTheLibraryWithItsPagesAndKeywordButtons) {
  rt::AssetLibrary library(assets_folder);
  for (const auto& error : library.load_errors())
    EXPECT_EQ(error.find("reader_books"), std::string::npos) << error;
  for (const auto& book : demo_books()) {
    auto name = "reader_books." + BookClipDocument::clip_name(book);
    const auto* description = library.class_description(name);
    ASSERT_NE(description, nullptr) << name;
    EXPECT_EQ(description->frame_count(), static_cast<int>(book.pages.size()) + 2) << name;
    auto children = library.child_names(name);
    for (std::size_t i = 0; i < book.words.size(); ++i) {
      bool said = std::any_of(book.pages.begin(), book.pages.end(), [&](const std::string& page) {
        auto words = SentenceWords::of(page);
        return std::find(words.begin(), words.end(), book.words[i].text) != words.end();
      });
      bool has_button =
          std::find(children.begin(), children.end(), "btn_" + std::to_string(i)) != children.end();
      EXPECT_EQ(has_button, said) << name << " keyword " << book.words[i].text;
    }
    EXPECT_TRUE(library.make_clip(name).clip) << name;
  }
}

}  // namespace
}  // namespace content
