#pragma once
// A built-in sound: a keyframe names it without ".mp3" and it plays the file of that name in the library's
// sounds folder.

#include <filesystem>
#include <string_view>

namespace rt {

class BuiltInSound {
 public:
  // Plain file-name characters, not starting with a dot.
  static bool valid_name(std::string_view name);
  static std::filesystem::path file(const std::filesystem::path& sounds_folder, std::string_view name);
};

}  // namespace rt
