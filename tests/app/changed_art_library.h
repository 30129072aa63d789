#pragma once
// The app's asset library with one of its documents changed: a temporary assets folder in which everything
// links to the real one but the document `file` of the library, written anew after `change` has edited its
// classes. Loops made while it lives read it; the real folder is back once it goes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/assets/asset_library.h"

namespace app_test {

class changed_art_library {
 public:
  changed_art_library(const std::string& file, const std::function<void(nlohmann::json& classes)>& change)
      : earlier_(rt::AssetLibrary::default_folder()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "changed_art_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(folder_ / "library");
    for (const auto& entry : std::filesystem::directory_iterator(earlier_)) {
      if (entry.path().filename() != "library") link(entry, folder_);
    }
    for (const auto& entry : std::filesystem::directory_iterator(earlier_ / "library")) {
      if (entry.path().filename() != file) link(entry, folder_ / "library");
    }
    std::ifstream in(earlier_ / "library" / file);
    auto document = nlohmann::json::parse(in);
    change(document["classes"]);
    std::ofstream(folder_ / "library" / file, std::ios::binary) << document.dump();
    rt::AssetLibrary::set_default_folder(folder_);
  }
  ~changed_art_library() {
    rt::AssetLibrary::set_default_folder(earlier_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  changed_art_library(const changed_art_library&) = delete;
  changed_art_library& operator=(const changed_art_library&) = delete;

 private:
  static void link(const std::filesystem::directory_entry& entry, const std::filesystem::path& into) {
    const auto target = into / entry.path().filename();
    if (entry.is_directory()) {
      std::filesystem::create_directory_symlink(entry.path(), target);
    } else {
      std::filesystem::create_symlink(entry.path(), target);
    }
  }

  std::filesystem::path earlier_;
  std::filesystem::path folder_;
};

}  // namespace app_test
