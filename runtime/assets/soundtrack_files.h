#pragma once
// The keyframe soundtracks of the clips made from one library, each file shared while a clip holds it: a
// soundtrack is decoded once however often its keyframe's clip (a nested instance remade at every keyframe
// of its parent, say) is made.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/assets/soundtrack_file.h"

namespace rt {

class SoundtrackFiles {
 public:
  // `built_in_sounds` holds the sounds that keyframes name without ".mp3".
  explicit SoundtrackFiles(std::filesystem::path built_in_sounds);

  // The soundtrack a keyframe names beside `document_folder`; none for a file outside that folder.
  std::shared_ptr<const KeyframeSound> get(const std::filesystem::path& document_folder, const std::string& sound);

 private:
  std::filesystem::path built_in_sounds_;
  std::map<std::filesystem::path, std::weak_ptr<const SoundtrackFile>> files_;
};

}  // namespace rt
