#include "app/say_package/words_speech_class.h"

#include "app/misc_package/statics.h"

namespace app {

words_speech_class::words_speech_class()
    : say_exercise_stand_in("words_speech_class", 0xd81b60, statics::SPEECH_WORD_NAME) {}

}  // namespace app
