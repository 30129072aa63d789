#include "app/reader_package/conversational_reads_v1_class.h"

#include <string>

namespace app {

conversational_reads_v1_class::conversational_reads_v1_class(int index)
    : say_exercise_stand_in("conversational_reads_v1_class", 0x5e35b1,
                            "Conversation " + std::to_string(index + 1)),
      conversation_index_var(index) {}

}  // namespace app
