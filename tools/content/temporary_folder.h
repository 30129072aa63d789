#pragma once
// A new private folder under the system's temporary folder, removed with everything in it when this goes.

#include <filesystem>

namespace content {

class TemporaryFolder {
 public:
  // `prefix` begins the folder's name; throws std::filesystem::filesystem_error when none can be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace content
