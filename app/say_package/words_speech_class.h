#pragma once
// "Say the Words", in its least form until the word exercise exists: its page and the way back to the menu.

#include "app/say_package/say_exercise_stand_in.h"

namespace app {

class words_speech_class : public say_exercise_stand_in {
 public:
  words_speech_class();
};

}  // namespace app
