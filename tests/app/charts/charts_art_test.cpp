// Every class of the asset library that the performance, category and book charts, the bar graph and the
// certificate ask for, with the children and frame labels they look up.

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"

namespace {

using strings = std::vector<std::string>;

// Matches the whole name, so a child whose name merely contains the wanted one does not count.
bool holds(const strings& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A missing class, child or frame label is reported here by name, rather than showing up as a
// failed lookup inside some chart.
TEST(charts_art, EveryClassTheChartsAskForHasItsChildrenAndFrames) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  ASSERT_TRUE(library.load_errors().empty()) << library.load_errors().front();
  const strings marks{"no_attempt_var", "try_again_var", "good_effort_var", "well_done_var"};
  // Class names with the children looked up in them. An empty list means that the class itself
  // must exist and nothing more is asked of it.
  const std::vector<std::pair<std::string, strings>> classes{
      {"bg_bottom_score_linkage", {}},
      {"btn_sem_linkage", {"labling_text_var"}},
      {"btn_certificate_linkage", {"grade_var"}},
      {"grading_symbol_linkage", {}},
      {"category_list_bar_thick_linkage",
       {"category_name_field_var", "no_attempt_var", "try_again_var", "good_effort_var", "well_done_var"}},
      {"category_list_bar_linkage",
       {"category_name_field_var", "no_attempt_var", "try_again_var", "good_effort_var", "well_done_var"}},
      {"certificate_linkage", {"child_name_var", "book_name_var", "date_var", "wax_seal_var"}},
      {"black_screen_linkage", {}},
      {"divider_horizonal_linkage", {}},
      {"btn_tab_long_linkage", {"labling_text_var"}},
      {"slider_horiozontal_bg_linkage", {"first_tag_var", "middle_tag_var", "end_tag_var"}},
      {"pointer_linkage", {"label_var"}},
      {"bar_blue_linkage", {}},
      {"bar_green_linkage", {}},
      {"common_ui.btn_lowerP_menu_icons_linkage", {}},
      {"common_ui.btn_upperP_menu_icons_linkage", {}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // Ends the test at the first missing class, before its children are asked for.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  // Compared as a whole, so the order of the labels counts and an additional one fails too.
  EXPECT_EQ(library.frame_labels("grading_symbol_linkage"),
            (strings{"frame_well_done", "frame_good_effort", "frame_donshow"}));
  const auto bar = library.make_clip("category_list_bar_linkage").clip;
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark);
    auto clip = bar->get_child_as<rt::Clip>(mark);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->frame_of("frame_nothing"));
    // Cutting the four characters of "_var" turns "no_attempt_var" into the label
    // "frame_no_attempt".
    EXPECT_TRUE(clip->frame_of("frame_" + mark.substr(0, mark.size() - 4)));
  }
  const auto seal = library.make_clip("certificate_linkage").clip->get_child_as<rt::Clip>("wax_seal_var");
  ASSERT_TRUE(seal);
  // The certificate picks the seal's frame by "frame_" and the grade, so both grades need a label
  // spelled exactly like this.
  EXPECT_TRUE(seal->frame_of("frame_Merit") && seal->frame_of("frame_Distinction"));
  // The three frames are the heading, the chosen tab and the tab not chosen; the category chart's
  // tests recognise a tab by this count.
  EXPECT_EQ(library.make_clip("btn_tab_long_linkage").clip->total_frames(), 3);
  EXPECT_EQ(library.make_clip("btn_sem_linkage").clip->total_frames(), 2);
}

}  // namespace
