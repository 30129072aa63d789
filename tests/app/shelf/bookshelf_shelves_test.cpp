// The demo school's bookshelf as the pupil of level 2 meets it: tabs with their counters, the grid and its
// row labels, the lending marks, the tap rule and the drag, and a book downloaded while the shelf is open.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/misc_package/statics.h"
#include "tests/app/shelf/shelf_fixture.h"

namespace app_test {
namespace {

using bookshelf_shelves = shelf_fixture;

// The demo pupil's books by position on the lower shelf: 102 (index 5) is borrowed and on the device;
// 101 (index 0, returned), 3105 (index 9) and 104 (index 15) are borrowed without their folder; level 3
// (from index 25) is above her.
constexpr std::size_t borrowed_on_device = 5;
// Book 103, the second icon of row 1A: index 6 with five icons to a row is row 1, column 1. It is
// neither borrowed nor above her level, so the tests use it for taps and for the download.
constexpr std::size_t available = 6;
// Five books make a row, so index 25 opens the sixth row, 3A; every later index on this shelf
// belongs to level 3 too.
constexpr std::size_t above_her_level = 25;

// Together with borrowed_on_device these three indices make up the 4 that the lower tab counts.
bool borrowed_elsewhere(std::size_t k) {
  return k == 0 || k == 9 || k == 15;
}

// Reads labels by their numbered names from level_label_0 upwards and stops at the first number
// that has no clip. A gap in the numbering would therefore shorten the list, and comparing it with
// a full list checks the number of rows as well as their texts.
std::vector<std::string> row_labels(const app::menu_0_class::shelf_entry& entry) {
  std::vector<std::string> texts;
  for (std::size_t row = 0;; ++row) {
    auto label = entry.holder->get_child_as<rt::Clip>("level_label_" + std::to_string(row));
    if (!label) return texts;
    texts.push_back(text_of(*label, "label_var"));
  }
}

TEST_F(bookshelf_shelves, TabsFollowTheFileOrderAndCountOnlyBorrowedBooks) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& books = *bookshelf();
  ASSERT_EQ(books.pack_array_var.size(), 2u);
  EXPECT_EQ(text_of(*shelf(0).button, "label_var"), "Lower Primary");
  EXPECT_EQ(text_of(*shelf(1).button, "label_var"), "Upper Primary");
  // A shelf's naming joins its category with its tab position, counted from 0.
  EXPECT_EQ(shelf(0).naming, "lowerP_0");
  EXPECT_EQ(shelf(1).naming, "upperP_1");
  // One borrowed book on the device plus three without their folder; books that are merely
  // available are not counted.
  EXPECT_EQ(text_of(*shelf(0).button, "num_books_var"), "4");
  EXPECT_EQ(text_of(*shelf(1).button, "num_books_var"), "0");
  ASSERT_TRUE(books.audio_tab_var);
  EXPECT_EQ(text_of(*books.audio_tab_var, "num_books_var"), "16");
  EXPECT_EQ(text_of(*books.audio_tab_var, "label_var"), "Audio Player");
  EXPECT_LT(shelf(0).button->y(), shelf(1).button->y());
  EXPECT_LT(shelf(1).button->y(), books.audio_tab_var->y());
  // The pupil's own shelf opens, its tab raised.
  EXPECT_EQ(books.cat_chose, 0);
  EXPECT_TRUE(shelf(0).holder->visible());
  EXPECT_FALSE(shelf(1).holder->visible());
  EXPECT_TRUE(shelf(0).button->get_child_by_name("arrow_var")->visible());
  EXPECT_FALSE(shelf(1).button->get_child_by_name("arrow_var")->visible());
}

TEST_F(bookshelf_shelves, EveryBookCarriesTheMarkOfItsLendingState) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  const auto& lower = shelf(0).listing;
  // 35 and 30 books together are the school's 65.
  ASSERT_EQ(lower.size(), 35u);
  ASSERT_EQ(shelf(1).listing.size(), 30u);
  // The mark is the frame label of the dote_var clip inside the icon. The cast is unchecked, so
  // that child has to be a Clip.
  auto mark = [](const app::menu_0_class::book_entry& entry) {
    return std::static_pointer_cast<rt::Clip>(entry.button->get_child_by_name("dote_var"))->current_label();
  };
  for (std::size_t k = 0; k < lower.size(); ++k) {
    SCOPED_TRACE(k);
    // The borrowed indices 0, 5, 9 and 15 all lie below 25, so no index fits two branches. Index
    // 15 gives the undownloaded mark, 16 the available one and 25 the unavailable one.
    const std::string expected = k == borrowed_on_device ? app::statics::MARKER_TYPE_BORROWED
                                 : borrowed_elsewhere(k) ? app::statics::MARKER_TYPE_UNDOWNLOADED
                                 : k >= above_her_level  ? app::statics::MARKER_TYPE_UNAVALIABLE
                                                         : app::statics::MARKER_TYPE_AVALIABLE;
    EXPECT_EQ(mark(lower[k]), expected);
  }
  // The upper shelf starts at level 4, so a pupil of level 2 can have none of it.
  for (const auto& entry : shelf(1).listing) EXPECT_EQ(mark(entry), app::statics::MARKER_TYPE_UNAVALIABLE);
}

TEST_F(bookshelf_shelves, RowsAreLabelledFromTheirPositionWithTheStarterRowFirst) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  // 35 books fill seven rows. After the starter row each level takes two rows, A then B: row 3 is
  // 2A and row 6 is 3B.
  EXPECT_EQ(row_labels(shelf(0)), (std::vector<std::string>{"Starter", "1A", "1B", "2A", "2B", "3A", "3B"}));
  // Without a starter row, row r belongs to level 4 + r / 2, so row 5 is 6B.
  EXPECT_EQ(row_labels(shelf(1)), (std::vector<std::string>{"4A", "4B", "5A", "5B", "6A", "6B"}));
  EXPECT_EQ(shelf(0).holder->get_child_as<rt::Clip>("level_label_0")->current_label(), "frame_lowerP");
  EXPECT_EQ(shelf(1).holder->get_child_as<rt::Clip>("level_label_0")->current_label(), "frame_upperP");
}

TEST_F(bookshelf_shelves, WithoutTheStarterSettingTheLowerShelfStartsAtOneAWithTheUpperFrame) {
  // The setting is global. It is put back before the first assertion, because a failed ASSERT
  // leaves the test at once and would otherwise carry the changed setting into later tests. The
  // labels read afterwards still lack the starter row, so they were fixed while the shelf opened.
  app::statics::app_withStarter = false;
  const bool opened = open_bookshelf();
  app::statics::app_withStarter = true;
  ASSERT_TRUE(opened);
  // The same seven rows now count from level 1 at row 0, which brings row 6 to 4A.
  EXPECT_EQ(row_labels(shelf(0)), (std::vector<std::string>{"1A", "1B", "2A", "2B", "3A", "3B", "4A"}));
  EXPECT_EQ(shelf(0).holder->get_child_as<rt::Clip>("level_label_0")->current_label(), "frame_upperP");
}

TEST_F(bookshelf_shelves, IconsStandOnTheirGridWithTheirFrameAndTheirRowLabel) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  const auto& lower = shelf(0);
  const double w = lower.listing[0].button->width();
  const double h = lower.listing[0].button->height();
  // The spacing is measured in tenths of an icon's width, vertical gaps included.
  const double g = w / 10;
  for (std::size_t k = 0; k < lower.listing.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& icon = *lower.listing[k].button;
    const double column = double(k % 5);
    const double row = double(k / 5);
    // The left margin is 0.43 w and the column pitch 1.12 w. Index 7 is column 2 of row 1, so it
    // stands at x = 2.67 w and y = h + 0.5 w.
    EXPECT_NEAR(icon.x(), w / 4 + 1.8 * g + column * (w + 1.2 * g), 1e-6);
    EXPECT_NEAR(icon.y(), 3 * g + row * (h + 2 * g), 1e-6);
    // The entry keeps its frame as text, while the clip counts frames as numbers.
    EXPECT_EQ(icon.current_frame(), std::stoi(lower.listing[k].frame));
    // Only the first icon of a row has a label to compare with: index 10 goes with level_label_2.
    // The label fills the strip from 0 to w / 4, clear of the icon that starts at 0.43 w.
    if (k % 5 == 0) {
      auto label = lower.holder->get_child_as<rt::Clip>("level_label_" + std::to_string(k / 5));
      ASSERT_TRUE(label);
      EXPECT_NEAR(label->x(), 0, 1e-6);
      EXPECT_NEAR(label->y(), icon.y(), 1e-6);
      EXPECT_NEAR(label->width(), w / 4, 1e-6);
    }
  }
  // Starter books show frames 1 to 5, level 1 unit 1 frame 6.
  EXPECT_EQ(lower.listing[0].frame, "1");
  EXPECT_EQ(lower.listing[5].frame, "6");
  // The holder fills the book area's width, below the top bar.
  EXPECT_NEAR(lower.holder->x(), 128, 1e-6);
  // 128 + 1152 reaches the right edge of the 1280 px stage.
  EXPECT_NEAR(lower.holder->width(), 1152, 1e-6);
  EXPECT_NEAR(lower.holder->y(), app::statics::bar_height - app::statics::app_gap, 1e-6);
}

TEST_F(bookshelf_shelves, ATapUnderFourPixelsOpensTheBookAndAnythingElseOpensNothing) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  const auto& lower = shelf(0).listing;
  const rt::Point book = centre(*lower[available].button);
  const rt::Point next = centre(*lower[available + 1].button);
  // Neighbouring centres are 1.12 w apart, so the midpoint is 0.56 w from each, just past the half
  // width of 0.5 w where an icon ends.
  const rt::Point gap{(book.x + next.x) / 2, book.y};
  struct Case {
    const char* gesture;
    rt::Point press, release;
    std::optional<std::size_t> opened;
  };
  const Case cases[] = {
      {"3 px down", book, {book.x, book.y + 3}, available},
      {"4 px down", book, {book.x, book.y + 4}, std::nullopt},
      {"50 px sideways to the next book", {next.x - 50, next.y + 2}, next, available + 1},
      {"in the gap between two books", gap, gap, std::nullopt},
      {"released outside the shelf", book, {60, book.y}, std::nullopt},
  };
  // Vertical travel decides: 3 px still counts as a tap, 4 px does not, while 50 px sideways with
  // 2 px of height does. The book under the release point is the one opened. The release at x = 60
  // lies left of the shelf, which begins at 128.
  for (const auto& [gesture, press, release, opened] : cases) {
    SCOPED_TRACE(gesture);
    // The box and the held book of the previous case are cleared, so what is found after the
    // gesture was set by this gesture.
    container().destroy_p_box_function();
    container().held_bk_var = nullptr;
    press_and_release(press, release);
    EXPECT_EQ(bool(container().p_box_var), opened.has_value());
    if (!opened) continue;
    ASSERT_TRUE(container().held_bk_var);
    // An icon's index is also the book's index in its category's list; a tap relies on the two
    // orders agreeing.
    EXPECT_EQ(container().held_bk_var,
              hub->cat_data_array_var[0]->list(app::statics::CAT_BOOKS_STATIC)[*opened]);
    EXPECT_EQ(container().held_cat_var, hub->cat_data_array_var[0]);
    EXPECT_EQ(container().held_btn_var.lock(), lower[*opened].button);
  }
}

TEST_F(bookshelf_shelves, ADragScrollsWithinItsRange) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& lower = shelf(0);
  const double top = app::statics::bar_height - app::statics::app_gap;
  // Without a positive range the shelf could not move, and the checks below would say nothing
  // about scrolling.
  ASSERT_GT(lower.scroll, 0);
  const rt::Point start = centre(*lower.listing[10].button);
  // 3000 px is far more than the range, so the holder has to stop at its end.
  press_and_release(start, {start.x, start.y - 3000});
  EXPECT_NEAR(lower.holder->y(), top - std::trunc(lower.scroll), 1e-6);
  // The holder moves by whole pixels only. With a range of 412.6 it would move 412 and leave its
  // lower edge at 800.6, which is the fraction added here.
  EXPECT_NEAR(lower.holder->y() + lower.holder->height(), 800 + (lower.scroll - std::trunc(lower.scroll)),
              1e-6);
  EXPECT_FALSE(container().p_box_var);
  // The shelf has moved, so this press uses a fixed height on the stage instead of the icon's old
  // centre.
  press_and_release({start.x, 400}, {start.x, 4000});
  EXPECT_NEAR(lower.holder->y(), top, 1e-6);
  EXPECT_FALSE(container().p_box_var);
}

TEST_F(bookshelf_shelves, ABookDownloadedWhileTheShelfIsOpenIsMarkedAndCounted) {
  ASSERT_TRUE(open_bookshelf_and_wait());
  auto& books = *bookshelf();
  const auto& entry = shelf(0).listing[available];
  const rt::Point book = centre(*entry.button);
  press_and_release(book, book);
  ASSERT_TRUE(container().p_box_var);
  // A borrowed book without its folder is marked as undownloaded, so the folder has to exist
  // before the container handles the download.
  std::filesystem::create_directories(storage.root() / "v2_book_1_2");
  container().container_process_books_by_p_box_function(app::statics::TRANSACTION_TYPE_DOWNLOADED, "", "", "",
                                                        "");
  auto mark = std::static_pointer_cast<rt::Clip>(entry.button->get_child_by_name("dote_var"));
  EXPECT_EQ(mark->current_label(), app::statics::MARKER_TYPE_BORROWED);
  EXPECT_EQ(text_of(*shelf(0).button, "num_books_var"), "5");
  EXPECT_EQ(text_of(*books.audio_tab_var, "num_books_var"), "16");
  pugi::xml_document borrowed;
  loop->service<rt::fs::SyncedWriter>().flush();  // the file itself is read
  ASSERT_TRUE(borrowed.load_file((storage.root() / "xml/user_borrowed.xml").c_str()));
  // The tab with aid 0 is the lower shelf and 103 is the book at index 6. pugixml returns an empty
  // node when nothing matches, so a missing tab or book ends in a failed comparison and not in a
  // crash.
  auto stored = borrowed.document_element()
                    .find_child_by_attribute("tab", "aid", "0")
                    .find_child_by_attribute("book", "id", "103");
  EXPECT_STREQ(stored.attribute("downloaded").value(), "true");
}

}  // namespace
}  // namespace app_test
