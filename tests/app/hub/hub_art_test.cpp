#include <gtest/gtest.h>

#include <algorithm>

#include "app/login_package/splash_screen_main_class.h"
#include "runtime/assets/asset_library.h"

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(hub_art, EveryClassTheHubAsksForHasTheChildrenAndFramesItLooksUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  for (const auto& fault : library.load_errors()) EXPECT_EQ(fault.rfind("hub.json", 0), std::string::npos) << fault;
  const std::vector<std::pair<std::string, std::vector<std::string>>> classes{
      {"splash_screen_linkage", {}},
      {"common_ui.splash_logo_link", {}},
      {"common_ui.splash_primary_logo_linkage", {}},
      {"bar_home_only_linkage", {}},
      {"bar_loading_linkage", {"bar_fill_var"}},
      {"recorder_loading_linkage", {"bar_fill_var"}},
      {"error_messages_linkage", {"black_screen_var", "message_text_var", "btn_ok"}},
      {"version_tag_long_linkage", {"version_var"}}};
  for (const auto& [name, children] : classes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(library.has_class(name));
    for (const auto& child : children) EXPECT_TRUE(holds(library.child_names(name), child)) << child;
  }
  auto frames = library.frame_labels("error_message_frames_linkage");
  for (int type : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
    EXPECT_TRUE(holds(frames, "frame_error_" + std::to_string(type))) << type;
  }
  EXPECT_TRUE(holds(library.child_names("error_message_frames_linkage"), "message_var"));
  EXPECT_TRUE(holds(library.child_names("error_message_frames_linkage"), "error_id_var"));
}

}  // namespace
