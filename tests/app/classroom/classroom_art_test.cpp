/*
 * Checks the art library against the names the classroom screen looks up, without opening that
 * screen. The library is loaded from its default folder, each listed class must exist with its
 * named children, and the score list is then built as a real clip to reach the fields inside its
 * rows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"
#include "runtime/display/clip.h"

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(classroom_art, EveryClassTheClassroomScreenAsksForHasTheChildrenItLooksUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // Only faults whose text begins with "classroom.json" count here; those of other art files are
  // passed over.
  for (const auto& fault : library.load_errors()) EXPECT_EQ(fault.rfind("classroom.json", 0), std::string::npos) << fault;
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"menu_0_bg_linkage", {}},
      {"btn_close_linkage", {}},
      {"btn_leave_group_linkage", {}},
      {"btn_join_group_linkage", {}},
      {"message_log_linkage", {"error_text_var"}},
      {"team_name_linkage", {"team_num_var"}},
      {"iplay_score_list_item_linkage", {"list_0", "list_1", "list_2", "new_flash_var"}},
      {"iplay_description_linkage", {}},
      {"black_screen_linkage", {}},
      {"winner_linkage", {"team_name_var"}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(library.has_class(name));
    // An empty list of children asks only that the class exists.
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  auto board = library.make_clip("iplay_score_list_item_linkage").clip;
  ASSERT_TRUE(board);
  // The names above cover one level of children, so the rows' own fields are checked on the clip.
  for (const char* row_name : {"list_0", "list_1", "list_2"}) {
    auto row = board->get_child_as<rt::Clip>(row_name);
    ASSERT_TRUE(row) << row_name;
    for (const char* field : {"name_var", "score_var", "status_var", "team_var"}) {
      EXPECT_TRUE(row->get_child_by_name(field)) << row_name << "." << field;
    }
  }
}

}  // namespace
