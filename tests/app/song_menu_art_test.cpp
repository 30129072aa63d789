/*
 * Checks the asset library against what the song screens look up in it, loading the library from
 * its default folder. Each class must exist and hold the named children. Frame totals are then
 * read from clips made of those classes, so a mismatch in the art shows up here, not on a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"
#include "runtime/display/clip.h"

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The song activities menu's bars have a frame for every book of the shelf's icons and one more for the
// creative activity; the theme-song switch has its two states.
TEST(song_menu_art, EveryClassTheSongScreensAskForHasTheChildrenAndFramesTheyLookUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Comparing with an empty list, not just testing for emptiness, makes a failure print every load
  // error.
  EXPECT_EQ(library.load_errors(), std::vector<std::string>{});
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"menu_0_bg_linkage", {}},
      {"side_panel_thick_linkage", {"btn_green_back_var", "icon_position_marker", "activity_tag_var"}},
      {"common_ui.btn_lowerP_songs_items", {"item_name_field"}},
      {"common_ui.btn_upperP_songs_items", {"item_name_field"}},
      {"common_ui.btn_green_back_linkage", {}},
      {"common_ui.bg_grain_link", {}},
      {"song_case_switch_linkage", {}},
      {"phonics_assets.bg_theme_song", {}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // A missing class ends the test, while a missing child is only noted, so one run lists all
    // that a class lacks.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  for (const char* shelf : {"lowerP", "upperP"}) {
    const auto icons = library.make_clip(std::string("common_ui.btn_") + shelf + "_menu_icons_linkage").clip;
    const auto bars = library.make_clip(std::string("common_ui.btn_") + shelf + "_songs_items").clip;
    ASSERT_TRUE(icons && bars);
    // With 12 icon frames, for example, the bars need exactly 13.
    EXPECT_EQ(bars->total_frames(), icons->total_frames() + 1) << shelf;
  }
  EXPECT_EQ(library.make_clip("song_case_switch_linkage").clip->total_frames(), 2);
  EXPECT_GT(library.make_clip("phonics_assets.bg_theme_song").clip->total_frames(), 1);
}

}  // namespace
