#pragma once
// The files a school hands out (book packs, speech units, media, the logo), served from the data folder's
// files/ with their length announced, so downloads can show progress against the total.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace httplib {
struct Response;
}

namespace school {

class DataFiles {
 public:
  explicit DataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // 403 for a path that would leave the folder, 404 for one that names no file. With `cut_after`, the
  // connection closes once that many bytes of the file are sent.
  void serve(const std::string& relative, httplib::Response& response,
             std::optional<std::size_t> cut_after = std::nullopt) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace school
