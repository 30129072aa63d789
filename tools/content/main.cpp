// The content program. `content sounds [FOLDER]` writes every built-in sound as FOLDER/<class name>.mp3
// (by default the source tree's assets/sounds).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/content/built_in_sound_table.h"
#include "tools/content/sound_maker.h"
#include "tools/content/temporary_folder.h"

namespace {

int make_sounds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  content::TemporaryFolder work("content_sounds_");
  content::SoundMaker maker(work.path());
  int failures = 0;
  for (const auto& sound : content::BuiltInSoundTable::sounds()) {
    if (auto error = maker.make(sound, folder / (sound.name + ".mp3")); !error.empty()) {
      std::cerr << "content: " << sound.name << ": " << error << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

int usage() {
  std::cerr << "usage: content sounds [FOLDER]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments.size() > 2 || arguments[0] != "sounds") return usage();
  try {
    return make_sounds(arguments.size() == 2 ? std::filesystem::path(arguments[1])
                                             : std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "assets" / "sounds");
  } catch (const std::filesystem::filesystem_error& error) {
    std::cerr << "content: " << error.what() << "\n";
    return 1;
  }
}
