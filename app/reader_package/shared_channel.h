#pragma once
// The reader, its modes and the dictionary card play every sound on the hub's one shared channel.

#include "app/main.h"

namespace app {

inline void stop_shared_channel_function() {
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
}

}  // namespace app
