#pragma once
// "Read the Sentence", in its least form until the sentence exercise exists: its page and the way back to
// the menu.

#include "app/say_package/say_exercise_stand_in.h"

namespace app {

class sente_speech_class_v1 : public say_exercise_stand_in {
 public:
  sente_speech_class_v1();
};

}  // namespace app
