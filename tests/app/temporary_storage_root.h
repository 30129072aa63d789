#pragma once
// A fresh storage root for one test, inside a folder of its own (in `parent`, the system's temporary folder
// unless told) so that a test can also look just outside the root; both are removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "runtime/fs/storage.h"

namespace app_test {

class temporary_storage_root {
 public:
  explicit temporary_storage_root(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string name = (parent / "bookclub_app_XXXXXX").string();
    outside_ = mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
    root_ = outside_ / "storage";
    std::filesystem::create_directories(root_);
    rt::fs::set_storage_root(root_);
  }
  ~temporary_storage_root() {
    rt::fs::set_storage_root({});
    std::error_code ignored;
    std::filesystem::remove_all(outside_, ignored);
  }
  temporary_storage_root(const temporary_storage_root&) = delete;
  temporary_storage_root& operator=(const temporary_storage_root&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // The folder that holds the root.
  const std::filesystem::path& outside() const { return outside_; }

 private:
  std::filesystem::path outside_;
  std::filesystem::path root_;
};

inline std::string fixture_text(const std::string& name) {
  auto text =
      rt::fs::read_text(std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "tests/fixtures/accounts" / name);
  EXPECT_TRUE(text) << name;
  return text.value_or("");
}

}  // namespace app_test
