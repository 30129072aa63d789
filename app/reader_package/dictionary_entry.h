#pragma once
// One key word of the held book, ready for its dictionary card: the word as the card shows it, its spoken
// sound, its picture and its meaning.

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/image.h"
#include "runtime/media/sound.h"

namespace app {

struct dictionary_entry {
  std::string word;
  // A silent sound that completes at once stands in for a file that failed to load.
  std::shared_ptr<rt::Sound> sound;
  // None when the word has no picture or its file failed to load.
  std::shared_ptr<const rt::Image> picture;
  // Every "@" of the reader data already turned into a line break; none when absent or empty.
  std::optional<std::string> meaning;
};

}  // namespace app
