/*
 * Checks the library's reader artwork against what the reader relies on: the classes exist, and
 * the bar offers the right buttons on each of its four frames. The bar is stepped through its
 * frames and its children are looked up by name, since a missing or renamed child would only show
 * up as a failed lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/assets/asset_library.h"
#include "runtime/display/clip.h"

namespace {

TEST(reader_art, TheReaderBarShowsItsButtonsFrameByFrame) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Only faults that begin with "reader.json" fail the test; `rfind` with position 0 matches at
  // the start alone, so faults in other documents are let through.
  for (const auto& fault : library.load_errors())
    EXPECT_EQ(fault.rfind("reader.json", 0), std::string::npos) << fault;
  for (const auto* name : {"common_ui.bg_grain_link", "common_ui.btn_read_to_me_linkage",
                           "common_ui.btn_read_to_myself_linkage"}) {
    EXPECT_TRUE(library.has_class(name)) << name;
  }
  const std::vector<std::string> all{"btn_home_var", "btn_previous_var", "btn_next_var", "btn_play_vocal_var",
                                     "btn_keywords_var"};
  // Row `frame - 1` belongs to a frame, as frames count from 1: row 0 has home alone, row 2 all
  // five buttons.
  const std::vector<std::vector<std::string>> shown{{"btn_home_var"},
                                                    {"btn_home_var", "btn_next_var", "btn_play_vocal_var"},
                                                    all,
                                                    {"btn_home_var", "btn_previous_var"}};
  auto bar = library.make_clip("common_ui.bar_reader_linkage").clip;
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->total_frames(), 4);
  auto home = bar->get_child_by_name("btn_home_var");
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    bar->go_to_and_stop(frame);
    for (const auto& child : all) {
      const auto& wanted = shown[frame - 1];
      const bool expected = std::find(wanted.begin(), wanted.end(), child) != wanted.end();
      EXPECT_EQ(bool(bar->get_child_by_name(child)), expected) << child;
    }
    // The home button is one instance on every frame, so its tap handler holds.
    EXPECT_EQ(bar->get_child_by_name("btn_home_var"), home);
  }
  // Frame 3 is the one that carries both toggles; each needs two frames, one for each state it
  // shows.
  bar->go_to_and_stop(3);
  for (const auto* toggle : {"btn_play_vocal_var", "btn_keywords_var"}) {
    auto clip = std::dynamic_pointer_cast<rt::Clip>(bar->get_child_by_name(toggle));
    ASSERT_TRUE(clip) << toggle;
    EXPECT_EQ(clip->total_frames(), 2) << toggle;
  }
}

}  // namespace
