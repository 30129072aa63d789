#pragma once
// One conversation of the book, in its least form until the conversation player exists: its page and the
// way back to the Say menu.

#include "app/say_package/say_exercise_stand_in.h"

namespace app {

class conversational_reads_v1_class : public say_exercise_stand_in {
 public:
  // `index`: the conversation's place, from 0, in the book's conversation list.
  explicit conversational_reads_v1_class(int index);

  const int conversation_index_var;
};

}  // namespace app
