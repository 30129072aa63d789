#pragma once
// The song-writing screen everywhere else (iOS), whose recorder extension writes AAC and whose recording
// plays on the AAC player extension.

#include "app/sing_package/aac_recording_class.h"
#include "app/sing_package/song_writing_class.h"

namespace app {

class song_writing_class_v4 : public song_writing_class {
 protected:
  double background_alpha() const override { return 1; }
  std::string recording_ending() const override { return "_k.aac"; }
  std::unique_ptr<song_recording_interface> init_recorder_function(rt::fs::Path file) const override {
    return std::make_unique<aac_recording_class>(std::move(file));
  }
  bool tap_ends_highlight() const override { return true; }
};

}  // namespace app
