#pragma once
// The song-writing screen on a system whose description names Linux (Android): its recording is WAV data kept
// under an MP3 name, played on the shared channel.

#include "app/sing_package/song_writing_class.h"
#include "app/sing_package/wav_recording_class.h"

namespace app {

class song_writing_class_v3 : public song_writing_class {
 protected:
  double background_alpha() const override { return 0.7; }
  std::string recording_ending() const override { return "sound_fac_k.mp3"; }
  std::unique_ptr<song_recording_interface> init_recorder_function(rt::fs::Path file) const override {
    return std::make_unique<wav_recording_class>(std::move(file));
  }
  bool tap_ends_highlight() const override { return false; }
};

}  // namespace app
