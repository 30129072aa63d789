#pragma once
// The song-writing screen on a system whose description names Linux (Android): its recording is WAV data kept
// under an MP3 name.

#include "app/sing_package/song_writing_class.h"

namespace app {

class song_writing_class_v3 : public song_writing_class {
 protected:
  double background_alpha() const override { return 0.7; }
  std::string recording_ending() const override { return "sound_fac_k.mp3"; }
};

}  // namespace app
