#pragma once
// One sentence of a unit as the report card and its hosts hold it.

#include <memory>
#include <string>
#include <vector>

#include "runtime/media/sound.h"

namespace app {

struct speech_sentence_item {
  std::string text;                  // the sentence as shown
  std::string id;                    // its sentence_id
  std::string score;                 // the stored speech_sentence_score, or the number of a try
  std::string tag;                   // say_class's "correct", "wrong" or "empty"
  std::vector<bool> flags;           // per word of the sentence, first word first: said right
  double fraction = 0;               // of the words said right, 0 to 1
  std::shared_ptr<rt::Sound> voice;  // the loaded model voice (Read the Sentence only)
  std::string done;                  // "doneComplete" or "doneRetry" once tried (Read the Sentence only)
};

}  // namespace app
