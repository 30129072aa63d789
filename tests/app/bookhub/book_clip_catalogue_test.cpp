// The two book-clip catalogues and the art the preview box and the book hub look up.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/book_log_lower_p.h"
#include "app/book_log_upper_p.h"
#include "app/misc_package/statics.h"
#include "app/reader_package/reader_prischool_class.h"
#include "runtime/assets/asset_library.h"

namespace {

using app::statics;

// Checks the catalogues of book clips against the names built from level and unit, and then
// against the asset library that has to supply those clips and the surrounding menu art. The
// catalogues and the reader must spell a clip's name alike, since the name is the only link
// between a book and its art. The library tests look the names up in the default asset folder, so
// they also fail when art is absent or lacks a child or frame.
bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Numbers are written without padding, so level 2 unit 10 ends in "_2_10" and level 3 unit 7 in
// "_3_7".
std::string clip(int level, int unit) {
  return "reader_books.reader_clip_p_" + std::to_string(level) + "_" + std::to_string(unit);
}

// The lower catalogue has 5 starter clips and 3 levels of 10, which makes 35. The upper has 3
// levels of 10, and together they make 65.
TEST(book_clip_catalogue, TheCataloguesNameThe65ClipsInListOrder) {
  std::vector<std::string> expected;
  for (int unit = 1; unit <= 5; ++unit) expected.push_back(clip(0, unit));
  for (int level = 1; level <= 3; ++level) {
    for (int unit = 1; unit <= 10; ++unit) expected.push_back(clip(level, unit));
  }
  EXPECT_EQ(app::book_log_lower_p::clip_names(), expected);
  expected.clear();
  for (int level = 4; level <= 6; ++level) {
    for (int unit = 1; unit <= 10; ++unit) expected.push_back(clip(level, unit));
  }
  EXPECT_EQ(app::book_log_upper_p::clip_names(), expected);

  auto lower = app::book_log_lower_p::clip_names();
  EXPECT_FALSE(holds(lower, clip(0, 6)));
  // Unit 10 has to follow unit 9. Sorting the names as text would put "_2_10" before "_2_9" and
  // break the list order.
  auto nine = std::find(lower.begin(), lower.end(), "reader_books.reader_clip_p_2_9");
  ASSERT_NE(nine, lower.end());
  EXPECT_EQ(*(nine + 1), "reader_books.reader_clip_p_2_10");
}

// Three frames are the least a book can have: a cover, one page and an end page.
TEST(book_clip_catalogue, EveryClipIsInTheLibraryWithACoverPagesAndAnEndPage) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  auto names = app::book_log_lower_p::clip_names();
  for (const auto& name : app::book_log_upper_p::clip_names()) names.push_back(name);
  ASSERT_EQ(names.size(), 65u);
  for (const auto& name : names) {
    const auto* description = library.class_description(name);
    // Ends the test on an unknown class, since the frame count on the next line needs the
    // description.
    ASSERT_NE(description, nullptr) << name;
    EXPECT_GE(description->frame_count(), 3) << name;
  }
  EXPECT_FALSE(library.has_class(clip(0, 6)));
}

// Level and unit are read as numbers, so "03" and "07" give the clip of 3 and 7, and "10" keeps
// both digits. A level that is not a number gives an empty name, not a guess.
TEST(book_clip_catalogue, TheReaderNamesABooksClipByItsWholeLevelAndUnit) {
  const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases{
      {{"2", "10"}, clip(2, 10)}, {{"0", "3"}, clip(0, 3)}, {{"03", "07"}, clip(3, 7)}, {{"x", "1"}, ""}};
  for (const auto& [level_unit, name] : cases) {
    app::book_record book{{statics::BOOKS_LEVEL_STATICS, level_unit.first},
                          {statics::BOOKS_UNIT_STATICS, level_unit.second}};
    EXPECT_EQ(app::reader_prischool_class::book_clip_name_function(book), name);
  }
}

TEST(book_clip_catalogue, ThePreviewBoxAndHubArtHasTheChildrenAndFramesTheyLookUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Load errors are ignored unless their text mentions "book_", so faults in other art do not fail
  // this test.
  for (const auto& fault : library.load_errors()) {
    EXPECT_EQ(fault.find("book_"), std::string::npos) << fault;
  }
  // The counts equal the lengths of the two catalogues, so each shelf's icon and text art has as
  // many frames as it has books.
  for (const auto& [shelf, books] :
       std::vector<std::pair<std::string, int>>{{"lowerP", 35}, {"upperP", 30}}) {
    SCOPED_TRACE(shelf);
    const auto panel = "common_ui.p_box_" + shelf + "_linkage";
    for (const auto* child : {"icon_var", "p_text_var", "btn_close_var", "button_container_var"}) {
      EXPECT_TRUE(holds(library.child_names(panel), child)) << child;
    }
    ASSERT_TRUE(library.class_description("common_ui." + shelf + "_menu_icons_linkage"));
    EXPECT_EQ(library.class_description("common_ui." + shelf + "_menu_icons_linkage")->frame_count(), books);
    EXPECT_EQ(library.class_description("common_ui.p_box_" + shelf + "_text_linkage")->frame_count(), books);
  }
  // The preview box's button art shows a state by frame label, so the art must carry each of these
  // constants as a label.
  auto frames = library.frame_labels("common_ui.p_box_buttons_linkage");
  for (const auto& label :
       {statics::TRANSACTION_INTERFACE_START, statics::TRANSACTION_INTERFACE_BKC_ADDTITLE,
        statics::TRANSACTION_INTERFACE_BKC_MAXBOOK, statics::TRANSACTION_INTERFACE_BKC_UNAVALIABLEFORLEVEL,
        statics::TRANSACTION_INTERFACE_BKC_BEFOREINTERVAL}) {
    EXPECT_TRUE(holds(frames, label)) << label;
  }
  auto buttons = library.child_names("common_ui.p_box_buttons_linkage");
  EXPECT_TRUE(holds(buttons, "btn_start_var"));
  EXPECT_TRUE(holds(buttons, "btn_add_title_var"));
  for (const auto* art :
       {"common_ui.menu_0_bg_linkage", "common_ui.btn_read_linkage", "common_ui.btn_sing_linkage",
        "common_ui.btn_play_linkage", "common_ui.btn_say_linkage", "common_ui.btn_green_back_linkage"}) {
    EXPECT_TRUE(library.has_class(art)) << art;
  }
  ASSERT_TRUE(library.class_description("common_ui.btn_shield_linkage"));
  // One frame for the resting shield and one for a check under way; the hub's shield test relies
  // on both.
  EXPECT_EQ(library.class_description("common_ui.btn_shield_linkage")->frame_count(), 2);
}

}  // namespace
