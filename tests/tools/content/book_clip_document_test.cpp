#include "tools/content/book_clip_document.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"
#include "runtime/fs/storage.h"
#include "tools/content/built_in_sound_table.h"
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
        return std::find(words.begin(), words.end(), book.words[i].said) != words.end();
      });
      bool has_button =
          std::find(children.begin(), children.end(), "btn_" + std::to_string(i)) != children.end();
      EXPECT_EQ(has_button, said) << name << " keyword " << book.words[i].text;
    }
    EXPECT_TRUE(library.make_clip(name).clip) << name;
  }
}

// A listen button "btn_listen_<k>" stands on the page of extra sound k, which the library has as a built-in
// sound; a page with an instruction has "clip_instruction" (or its child "animatedMC") as a clip of several
// frames that plays, and the button "btn_play_clip".
TEST(BookClipDocument, ListenButtonsAndInstructionsStandOnTheirPagesWithWhatTheyPlay) {
  rt::AssetLibrary library(assets_folder);
  int listen_buttons = 0, instructions = 0;
  for (const auto& book : demo_books()) {
    auto made = library.make_clip("reader_books." + BookClipDocument::clip_name(book));
    ASSERT_TRUE(made.clip) << made.error;
    for (int page = 1; page <= static_cast<int>(book.pages.size()); ++page) {
      SCOPED_TRACE(book.unit_key() + " page " + std::to_string(page));
      made.clip->go_to_and_stop(page + 1);
      for (std::size_t k = 0; k < book.extra_sounds.size(); ++k) {
        bool here = book.extra_sounds[k].page == page;
        EXPECT_EQ(made.clip->get_child_by_name("btn_listen_" + std::to_string(k)) != nullptr, here) << k;
        EXPECT_TRUE(library.sound_file(BuiltInSoundTable::extra_sound_name(book, k))) << k;
        listen_buttons += here;
      }
      auto instruction = std::find_if(book.instructions.begin(), book.instructions.end(),
                                      [&](const Instruction& it) { return it.page == page; });
      auto holder = made.clip->get_child_as<rt::Clip>("clip_instruction");
      ASSERT_EQ(holder != nullptr, instruction != book.instructions.end());
      EXPECT_EQ(made.clip->get_child_by_name("btn_play_clip") != nullptr, holder != nullptr);
      if (!holder) continue;
      auto inner = holder->get_child_as<rt::Clip>("animatedMC");
      EXPECT_EQ(inner != nullptr, instruction->inner_animation);
      // It plays through to its last frame, where the reader stops it.
      auto animation = inner ? inner : holder;
      ASSERT_GT(animation->total_frames(), 1);
      animation->go_to_and_play(1);
      for (int frame = 1; frame < animation->total_frames(); ++frame) {
        animation->advance_to(frame / animation->frame_rate());
      }
      EXPECT_EQ(animation->current_frame(), animation->total_frames());
      ++instructions;
    }
  }
  EXPECT_GT(listen_buttons, 0);
  EXPECT_GT(instructions, 0);
}

}  // namespace
}  // namespace content
