#pragma once
// Turns a relative path from outside text into a path that stays inside its folder, or refuses it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace school {

class ContainedPath {
 public:
  // Refused: empty text, absolute paths, backslashes, drive letters, NUL, empty, "." or ".." segments, and
  // an existing path whose real location (links followed) lies outside `folder`.
  static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder,
                                                      std::string_view relative);
  // The text checks alone: relative, non-empty segments, none "." or "..", no backslash, ":" or NUL.
  static bool is_plain_relative(std::string_view relative);
};

}  // namespace school
