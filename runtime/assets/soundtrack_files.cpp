/*
 * Turns a keyframe's sound name into a file and hands out one shared soundtrack per path. The map
 * holds weak pointers, so the clips alone decide how long a soundtrack lives.
 */
#include "runtime/assets/soundtrack_files.h"

#include <optional>

#include "runtime/assets/bitmap_cache.h"
#include "runtime/assets/built_in_sound.h"

namespace rt {

SoundtrackFiles::SoundtrackFiles(std::filesystem::path built_in_sounds)
    : built_in_sounds_(std::move(built_in_sounds)) {}

std::shared_ptr<const KeyframeSound> SoundtrackFiles::get(const std::filesystem::path& document_folder,
                                                          const std::string& sound) {
  std::optional<std::filesystem::path> file;
  if (sound.ends_with(".mp3")) {
    file = BitmapCache::inside(document_folder, sound);
  } else {
    file = BuiltInSound::file(built_in_sounds_, sound);
  }
  if (!file) return nullptr;
  if (auto held = files_.find(*file); held != files_.end()) {
    if (auto shared = held->second.lock()) return shared;
  }
  // Drops the entries whose soundtracks are gone, perhaps this path's own, so the map does not
  // grow with files no longer held.
  std::erase_if(files_, [](const auto& entry) { return entry.second.expired(); });
  auto made = std::make_shared<const SoundtrackFile>(*file);
  files_[*file] = made;
  return made;
}

}  // namespace rt
