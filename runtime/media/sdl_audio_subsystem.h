#pragma once
// Holds SDL's audio subsystem open for as long as it lives (SDL counts the holders), so playback and capture
// can come and go on their own.

namespace rt {

class SdlAudioSubsystem {
 public:
  SdlAudioSubsystem();
  ~SdlAudioSubsystem();
  SdlAudioSubsystem(const SdlAudioSubsystem&) = delete;
  SdlAudioSubsystem& operator=(const SdlAudioSubsystem&) = delete;

  // False when SDL has no audio driver to offer (no sound card nor sound server, or a driver named that does
  // not exist).
  bool is_up() const { return up_; }

 private:
  bool up_ = false;
};

}  // namespace rt
