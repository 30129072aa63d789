// Every class of the asset library that the game score list and the pop-score game ask for, with the
// children and frames they look up.

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(scores_art, TheScoreListsArtHasItsChildrenAndFrames) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // The first load error is printed only when the check fails, so front() is never called on an
  // empty list. A library that did not load would make each later check fail for the wrong reason.
  ASSERT_TRUE(library.load_errors().empty()) << library.load_errors().front();
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"bg_bottom_score_linkage", {}},
      {"score_bar_linkage",
       {"quiz_name_field_var", "quiz_type_field_var", "attempt_var", "percentage_var"}},
      {"score_bar_percentage_linkage", {"percentage_field_var"}},
      {"slider_vertical_bg_linkage", {}},
      {"pointer_linkage", {"label_var"}},
      {"pointer_label_linkage", {"index_var"}},
      {"divider_vertical_linkage", {}},
      {"divider_horizonal_linkage", {}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // Stops here when the class is missing, before its children are asked for. An entry with an
    // empty child list checks only that the class exists.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  // The bar colours are classes numbered from 1 to 10, with no number 0.
  for (int colour = 1; colour <= 10; ++colour) EXPECT_TRUE(library.has_class("att_ui.bar_color_" + std::to_string(colour)));
  // Frame counts are compared exactly, so a frame added to either clip fails here too.
  EXPECT_EQ(library.make_clip("pointer_linkage").clip->total_frames(), 4);
  EXPECT_EQ(library.make_clip("score_bar_percentage_linkage").clip->total_frames(), 3);
}

TEST(scores_art, EveryPopItemHasItsSizeItsLooksAndItsPointsClip) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  for (const char* name : {"fly_up", "fly_down", "fly_left", "fly_right", "run_left", "run_right", "bomb_left",
                           "bomb_right", "mystery_left_bomb", "mystery_right_bomb", "mystery_left_star",
                           "mystery_right_star"}) {
    SCOPED_TRACE(name);
    // The plain names become class names such as "common_ui.fly_up_class".
    auto item = library.make_clip(std::string("common_ui.") + name + "_class").clip;
    ASSERT_TRUE(item);
    ASSERT_GE(item->total_frames(), 3);
    // A clip's children depend on the frame it stands on: size_var is looked up on the first frame
    // and the points clip on the last, so the clip must be moved before each lookup.
    item->go_to_and_stop(1);
    EXPECT_TRUE(item->get_child_by_name("size_var"));
    item->go_to_and_stop(item->total_frames());
    auto points = item->get_child_as<rt::Clip>("points_container_var");
    ASSERT_TRUE(points);
    EXPECT_GE(points->total_frames(), 30);
    // The points text lies three levels down: points_container_var, then
    // points_field_container_var, then points_field_var. Each level is asserted before the next is
    // read through it.
    auto holder = points->get_child_as<rt::Container>("points_field_container_var");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->get_child_by_name("points_field_var"));
  }
}

}  // namespace
