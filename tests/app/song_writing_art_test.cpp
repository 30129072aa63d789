// Every class of the asset library that the song-writing screen asks for, with the children and frame
// labels it looks up.

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"

namespace {

TEST(song_writing_art, EveryClassTheScreenAsksForHasItsChildrenAndFrames) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // The message is evaluated only when the assertion fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(library.load_errors().empty()) << library.load_errors().front();
  const std::string package = "sing_ui.song_writing.";
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"bar_linkage",
       {"btn_home_var", "btn_help_var", "btn_play_vocal_var", "btn_record_vocal_var", "btn_reset_default_var",
        "btn_reset_blue_var", "play_block_var", "record_block_var"}},
      {"stage_linkage",
       {"song_title_var", "lyrics_stage_var", "button_sets", "highlight_var", "block_boarder_var"}},
      {"lyrics_area_linkage", {"song_lyrics_var"}},
      {"instruction_linkage", {}},
      {"lyrics_editing_box_linkage",
       {"replace_with_var", "btn_ok", "btn_cancel", "btn_reset", "helping_words_box"}},
      {"lyrics_editing_box_pointer_linkage", {}},
      {"confirmation_box_linkage", {"btn_yes", "btn_no"}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // The table holds short names; the package prefix is added at each lookup, giving for example
    // "sing_ui.song_writing.bar_linkage".
    ASSERT_TRUE(library.has_class(package + name));
    const auto names = library.child_names(package + name);
    for (const auto& child : children) {
      EXPECT_NE(std::find(names.begin(), names.end(), child), names.end()) << child;
    }
  }
  auto pointer_labels = library.frame_labels(package + "lyrics_editing_box_pointer_linkage");
  // The comparison below is by position, so sorting makes the library's own label order
  // irrelevant. A missing, extra or repeated label still fails.
  std::sort(pointer_labels.begin(), pointer_labels.end());
  EXPECT_EQ(pointer_labels,
            (std::vector<std::string>{"downwards_left", "downwards_right", "upwards_left", "upwards_right"}));
  // Frame N of the page buttons holds N buttons, each showing frame 1 normally and 2 for the page shown.
  auto sets = library.make_clip(package + "button_sets_linkage").clip;
  // The loop below visits frames 1 to 10, so a different total stops the test here.
  ASSERT_EQ(sets->total_frames(), 10);
  for (int frame = 1; frame <= 10; ++frame) {
    sets->go_to_and_stop(frame);
    ASSERT_EQ(static_cast<int>(sets->num_children()), frame);
    // Button names count from 0 while frames count from 1: frame 3 must hold three children, the
    // last being btn_2_var. Only this newest button is looked up on each frame.
    auto last = std::dynamic_pointer_cast<rt::Clip>(
        sets->get_child_by_name("btn_" + std::to_string(frame - 1) + "_var"));
    // The cast gives null both when no child has that name and when the child is not a clip.
    ASSERT_TRUE(last);
    EXPECT_EQ(last->total_frames(), 2);
  }
}

}  // namespace
