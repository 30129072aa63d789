#pragma once
// The song-writing screen everywhere else (iOS), whose recorder writes AAC.

#include "app/sing_package/song_writing_class.h"

namespace app {

class song_writing_class_v4 : public song_writing_class {
 protected:
  double background_alpha() const override { return 1; }
  std::string recording_ending() const override { return "_k.aac"; }
};

}  // namespace app
