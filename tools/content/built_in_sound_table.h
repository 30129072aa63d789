#pragma once
// The built-in sounds the app plays by class name: the feedback voice-overs, the question prompts and the
// chime after the answer. Each voice-over is a short phrase; the reward and answer voices stay under 1.5 s
// because the word or the answer follows them after that time without stopping them. The demo books' extra
// sounds, played from their pages' listen buttons, are built-in sounds too.

#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

struct BuiltInSound {
  // What the app plays it for; every use but the chime is a spoken phrase.
  enum class Use { reward, wrong, try_again, answer_is, question, chime, extra };
  std::string name;  // the sound class, and the file name without ".mp3"
  Use use;
  std::string text;  // what the voice says; empty for the chime
};

class BuiltInSoundTable {
 public:
  static const std::vector<BuiltInSound>& sounds();
  // The table's sounds, then the extra sounds of the books in book order.
  static std::vector<BuiltInSound> with_extra_sounds(const std::vector<DemoBook>& books);
  // "exclusive_ui.<level>U<unit>_extra_sound<k>": the sound of the book's listen button k.
  static std::string extra_sound_name(const DemoBook& book, std::size_t k);
};

}  // namespace content
