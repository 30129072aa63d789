#pragma once
// The files a school hands out (book packs, speech units, media, the logo), served from the data folder's
// files/ with their length announced, so downloads can show progress against the total.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/school_server/server_switches.h"

namespace httplib {
struct Response;
}

namespace school {

class DataFiles {
 public:
  explicit DataFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // 403 for a path that would leave the folder, 404 for one that names no file. With `cut_after`, the
  // connection closes once that many bytes of the file are sent; with `pace`, the bytes go as it lets them.
  void serve(const std::string& relative, httplib::Response& response,
             std::optional<std::size_t> cut_after = std::nullopt, ServerSwitches::Pace pace = {}) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace school
