// Every class of the asset library that the bookshelf, its side menu and its badge ask for, with the
// children and frame labels they look up.

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The table pairs each class with the children looked up in it; an empty list checks only that the
// class exists. The two side menu panels differ by btn_performance_chart alone, so a button added
// to one is normally needed in the other.
TEST(bookshelf_art, EveryClassTheBookshelfAsksForHasItsChildrenAndFrames) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Checked before the table, so that a library that failed to load is reported by its own first
  // error and not as a missing class.
  ASSERT_TRUE(library.load_errors().empty()) << library.load_errors().front();
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"menu_0_bg_linkage", {}},
      {"common_ui.menu_0_tabs_linkage", {"grey_patch_var", "arrow_var", "num_books_var", "label_var"}},
      {"common_ui.btn_lowerP_menu_icons_linkage", {}},
      {"common_ui.btn_upperP_menu_icons_linkage", {}},
      {"menu_0_bookmark_linkage", {}},
      {"menu_0_levels_linkage", {"label_var"}},
      {"menu_0_dynamic_btn_text_linkage", {}},
      {"update_reminder_linkage", {"update_text_var"}},
      {"menu_label_linkage", {}},
      {"btn_level_short_linkage", {"labling_text_var"}},
      {"btn_sem_linkage", {"labling_text_var"}},
      {"graphless_side_menu_with_iplay_linkage",
       {"btn_quiz_score", "btn_performance_chart", "btn_category_chart", "btn_book_chart", "btn_iplay",
        "btn_switchuser", "btn_menu", "btn_shield_var"}},
      {"graphless_side_menu_without_performance_chart_linkage",
       {"btn_quiz_score", "btn_category_chart", "btn_book_chart", "btn_iplay", "btn_switchuser", "btn_menu",
        "btn_shield_var"}},
      {"side_menu_button_linkage", {"label_var"}},
      {"pop_score_ui_linkage", {"pop_score_text_var"}},
      {"black_screen_linkage", {}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // A missing class ends the test here, while a missing child is only noted and the rest are
    // still checked.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  // Makes a fresh clip for each count, so the class must exist by now; the loop above has asserted
  // that for the names passed in.
  auto frames = [&](const std::string& name) { return library.make_clip(name).clip->total_frames(); };
  // A tab per category id up to the audio player's frame 5, an icon per "bookmenu" of each shelf.
  EXPECT_GE(frames("common_ui.menu_0_tabs_linkage"), 5);
  // The icon counts are exact, unlike the tabs' lower bound: 35 for the lower shelf and 30 for the
  // upper. A new icon frame means changing the number here.
  EXPECT_EQ(frames("common_ui.btn_lowerP_menu_icons_linkage"), 35);
  EXPECT_EQ(frames("common_ui.btn_upperP_menu_icons_linkage"), 30);
  EXPECT_EQ(frames("btn_level_short_linkage"), 2);
  EXPECT_EQ(frames("pop_score_ui_linkage"), 2);
  // Labels are compared as a whole list, so their order counts as well as their spelling. The side
  // menu's buttons are told apart by these labels.
  EXPECT_EQ(library.frame_labels("side_menu_label_linkage"),
            (std::vector<std::string>{"frame_game_score", "frame_chart_category", "frame_chart_book",
                                      "frame_performance", "frame_iplay", "frame_switchuser", "frame_home"}));
  auto panel = library.make_clip("graphless_side_menu_with_iplay_linkage").clip;
  // The shield needs both frames: one for a running check of the server and one for a failed
  // check.
  EXPECT_EQ(panel->get_child_as<rt::Clip>("btn_shield_var")->total_frames(), 2);
  // The spelling "avaliable" is the label's own; correcting it here alone would break the match
  // with the art.
  EXPECT_EQ(library.frame_labels("menu_0_bookmark_linkage"),
            (std::vector<std::string>{"frame_avaliable", "frame_borrowed", "frame_undownloaded",
                                      "frame_unavaliable"}));
  EXPECT_EQ(library.frame_labels("menu_0_levels_linkage"),
            (std::vector<std::string>{"frame_lowerP", "frame_upperP"}));
}

}  // namespace
