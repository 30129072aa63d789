#include "app/say_package/sente_speech_class_v1.h"

#include "app/misc_package/statics.h"

namespace app {

sente_speech_class_v1::sente_speech_class_v1()
    : say_exercise_stand_in("sente_speech_class_v1", 0x8e24aa, statics::SPEECH_SENTENCE_NAME) {}

}  // namespace app
