/*
 * Checks the name of a built-in sound and builds its path; file() does not check the name itself,
 * so callers run valid_name() first, as AssetLibrary::sound_file() does.
 */
#include "runtime/assets/built_in_sound.h"

#include <algorithm>
#include <string>

namespace rt {

bool BuiltInSound::valid_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
  });
}

std::filesystem::path BuiltInSound::file(const std::filesystem::path& sounds_folder, std::string_view name) {
  return sounds_folder / (std::string(name) + ".mp3");
}

}  // namespace rt
