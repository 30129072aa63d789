// Every class of the asset library that the audio player asks for, with the children it looks up and the
// frames its code turns to.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runtime/assets/asset_library.h"

namespace {

// Compares whole names, case included, so "Song" doesn't match "btn_Song_var".
bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Both ends are included: "btnu_" from 6 to 10 gives "btnu_6_var" up to "btnu_10_var". A first
// above last gives an empty list.
std::vector<std::string> numbered(const std::string& head, int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) names.push_back(head + std::to_string(n) + "_var");
  return names;
}

TEST(audio_player_art, EveryClassThePlayerAsksForHasItsChildrenAndFrames) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // The message after << is evaluated only when the assertion fails, so front() isn't called on an
  // empty list.
  ASSERT_TRUE(library.load_errors().empty()) << library.load_errors().front();
  // One row has five buttons, five blocks and a label, 11 names in all. row(6) continues the
  // numbering of row(1), so the second class holds 6 to 10.
  auto row = [](int first) {
    auto names = numbered("btnu_", first, first + 4);
    auto blocks = numbered("block_", first, first + 4);
    names.insert(names.end(), blocks.begin(), blocks.end());
    names.push_back("label_var");
    return names;
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"audio_filter_tab_linkage", {"All", "Music", "Read", "Song", "Listen"}},
      {"all_playlist_set_linkage",
       {"title_var", "btn_Read_var", "btn_Song_var", "btn_Music_var", "btn_Listen_var", "block_var"}},
      {"all_playlist_item_set_linkage_A", row(1)},
      {"all_playlist_item_set_linkage_B", row(6)},
      {"list_mask_linkage", {}},
      {"seek_bar_linkage",
       {"btn_play_pause", "btn_previous_var", "btn_next_var", "btn_loop_var", "bar_var", "fillbar_var",
        "pointer_var", "track_name_var"}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // An absent class ends the test here, before its children are looked up; a missing child is
    // only recorded, so one run lists them all.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  // Gives 0 for a child that is absent or is no clip, so a wrong name fails the comparison instead
  // of dereferencing null.
  auto child_frames = [&](const std::string& name, const std::string& child) {
    auto clip = library.make_clip(name).clip;
    auto inner = clip->get_child_as<rt::Clip>(child);
    return inner ? inner->total_frames() : 0;
  };
  EXPECT_EQ(child_frames("audio_filter_tab_linkage", "All"), 2);
  EXPECT_EQ(child_frames("all_playlist_set_linkage", "btn_Read_var"), 2);
  EXPECT_EQ(child_frames("all_playlist_item_set_linkage_B", "btnu_10_var"), 2);
  EXPECT_EQ(child_frames("seek_bar_linkage", "btn_play_pause"), 3);
  EXPECT_EQ(child_frames("seek_bar_linkage", "btn_loop_var"), 2);
  auto tab = library.make_clip("audio_filter_tab_linkage").clip->get_child_as<rt::Clip>("Song");
  EXPECT_TRUE(tab->get_child_by_name("label_var"));
}

}  // namespace
