/*
 * Checks that the art library holds the classes, named children and frame labels that the hub
 * looks up, and that the splash picks its logo by what the library contains. The first test reads
 * the default asset folder, while the second points the default at a temporary folder for a while
 * and then puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/login_package/splash_screen_main_class.h"
#include "runtime/assets/asset_library.h"
#include "runtime/loop/loop.h"

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(hub_art, EveryClassTheHubAsksForHasTheChildrenAndFramesItLooksUp) {
  rt::AssetLibrary library(rt::AssetLibrary::default_folder());
  // rfind with position 0 can match only at the start, so just the load errors that begin with
  // hub.json fail the test.
  for (const auto& fault : library.load_errors()) EXPECT_EQ(fault.rfind("hub.json", 0), std::string::npos) << fault;
  // An empty child list means that only the presence of the class is checked.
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

TEST(hub_art, TheSplashShowsTheLevelsOwnLogoWhenTheLibraryHasItElseTheCommonOne) {
  rt::Loop loop(std::make_unique<rt::ManualClock>());
  EXPECT_EQ(app::splash_screen_main_class::logo_class_function(), "common_ui.splash_primary_logo_linkage");

  const auto earlier = rt::AssetLibrary::default_folder();
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "hub_art_XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  std::filesystem::create_directories(folder / "library");
  std::ofstream(folder / "library/logo.json")
      << R"({"format": 1, "classes": {"common_ui.splash_logo_link": {"frames": [{"children": []}]}}})";
  // The default has to change before the inner loop is built. The inner scope then ends that loop
  // before the folder is restored and deleted.
  rt::AssetLibrary::set_default_folder(folder);
  {
    rt::Loop without_level_logo(std::make_unique<rt::ManualClock>());
    EXPECT_EQ(app::splash_screen_main_class::logo_class_function(), "common_ui.splash_logo_link");
  }
  rt::AssetLibrary::set_default_folder(earlier);
  std::filesystem::remove_all(folder);
}

}  // namespace
