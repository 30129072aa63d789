// The art of the login, switch-user and sign-up screens has every child and frame their code looks up.

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/assets/asset_library.h"

namespace {

// Loads the asset library and checks by name that the classes, children and frame labels in its
// tables exist, so that a renamed or dropped piece of art is reported here by its name. The lookup
// helper compares whole names, case included.
bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(login_art, EveryClassTheScreensAskForHasTheChildrenAndFramesTheyLookUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // rfind with position 0 matches only at the start of the text, so just the faults that begin
  // with "login.json" fail this test; the load errors of other files are left alone.
  for (const auto& fault : library.load_errors()) EXPECT_EQ(fault.rfind("login.json", 0), std::string::npos) << fault;
  // An empty list asks only that the class exists.
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"login_bg_linkage", {}},
      {"login_kid_left_linkage", {}},
      {"login_kid_right_linkage", {}},
      {"login_primary_logo_linkage", {}},
      {"version_tag_short_linkage", {"version_var"}},
      {"login_panel_linkage",
       {"username_field_var", "password_field_var", "btn_login_var", "loading_bar_var", "error_message_var"}},
      {"black_screen_linkage", {}},
      {"switch_user_board_linkage",
       {"current_user_field", "username_field", "password_field", "btn_comfirm", "btn_cross", "loading_ui_var",
        "error_message_var", "user_field"}},
      {"divider_horizonal_linkage", {}},
      {"sign_up_button_linkage", {}},
      {"btn_green_back_linkage", {}},
      {"sign_up_panel_linkage",
       {"schoolcode_field_var", "schoolcode_bg_var", "btn_submit_school_code", "loading_school_code_var",
        "dropbox_var", "btn_drop_var", "drop_downs_var", "name_field_var", "email_field_var",
        "btn_comfirm_details_var", "loading_details_var", "error_message_var"}},
      {"sign_up_dropbox_linkage", {"feedback_field_var"}},
      {"class_cell_linkage", {"school_var"}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    // A missing class ends the whole test, leaving the later classes unchecked, while a missing
    // child is only noted and the loop goes on.
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  const auto messages = library.frame_labels("login_messages_linkage");
  for (const auto* label : {"frame_invalid", "frame_connection", "frame_notfound", "frame_already"}) {
    EXPECT_TRUE(holds(messages, label)) << label;
  }
  EXPECT_TRUE(holds(library.child_names("login_messages_linkage"), "error_id_var"));
  const auto list = library.frame_labels("class_list_linkage");
  // Frame labels count from 1 and cells from 0: the first round wants "1_frame" and "cell_0_var",
  // the last "7_frame" and "cell_6_var".
  for (int cells = 1; cells <= 7; ++cells) {
    EXPECT_TRUE(holds(list, std::to_string(cells) + "_frame")) << cells;
    EXPECT_TRUE(holds(library.child_names("class_list_linkage"), "cell_" + std::to_string(cells - 1) + "_var"));
  }
}

}  // namespace
