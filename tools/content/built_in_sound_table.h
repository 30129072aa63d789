#pragma once
// The built-in sounds the app plays by class name: the feedback voice-overs, the question prompts and the
// chime after the answer. Each voice-over is a short phrase; the reward and answer voices stay under 1.5 s
// because the word or the answer follows them after that time without stopping them.

#include <string>
#include <vector>

namespace content {

struct BuiltInSound {
  // What the app plays it for; every use but the chime is a spoken phrase.
  enum class Use { reward, wrong, try_again, answer_is, question, chime };
  std::string name;  // the sound class, and the file name without ".mp3"
  Use use;
  std::string text;  // what the voice says; empty for the chime
};

class BuiltInSoundTable {
 public:
  static const std::vector<BuiltInSound>& sounds();
};

}  // namespace content
