#pragma once
// What the fill-the-blank worksheet kinds differ in, one row per type key: where the sentence stands, the
// media each question queues, which sound is a page's prompt, and which is voiced after a right pick and
// after the reveal. Only the note of a failed save is given for solo mode alone; everything else in a row
// holds in both modes.

#include <string>
#include <vector>

#include "app/play_package/primary/worksheet_package/fill_blank_sentence.h"
#include "app/play_package/primary/worksheet_package/quiz_document.h"
#include "runtime/load/load_kind.h"

namespace app {

struct fill_blank_kind {
  // One queue item of a question: its name's prefix (the question number follows) and the question's file.
  struct medium {
    std::string prefix;
    rt::LoadKind kind;  // a picture from the quiz's picture folder, a sound from its sound folder
    std::string quiz_question::*file;
  };

  std::string type_key;
  fill_blank_sentence::layout layout;
  std::vector<medium> media;  // in queue order
  // The item prefix of the question sound: a page's prompt and the speaker's; empty: the hub's question
  // voice 0 prompts.
  std::string question_sound;
  // The item prefix of the answer sound, voiced 1.5 s into the reward, whose follow-up is then the save,
  // and 0.5 s after the reveal's fill; empty: the reward voice alone, the save at once, nothing after the
  // reveal.
  std::string answer_sound;
  // The note of a failed score request in solo mode, and whether it shows the request's error number.
  int solo_save_failure_note;
  bool solo_save_failure_code;

  // The row of a fill-the-blank type key; none for any other key.
  static const fill_blank_kind* of_function(const std::string& type_key);
};

}  // namespace app
