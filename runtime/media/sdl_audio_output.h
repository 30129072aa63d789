#pragma once
// The sound card through SDL: stereo float at 44,100 Hz (SDL converts for the hardware). `fill` runs on
// SDL's audio thread and must write every frame it is asked for.

#include <SDL.h>

#include <cstddef>
#include <functional>

#include "runtime/media/sdl_audio_subsystem.h"

namespace rt {

class SdlAudioOutput {
 public:
  using Fill = std::function<void(float* out, std::size_t frame_count)>;

  // Opens the device paused.
  explicit SdlAudioOutput(Fill fill);
  // Returns once `fill` is no longer running and will not run again.
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False when no device could be opened: the caller plays silently instead.
  bool is_open() const { return device_ != 0; }
  void resume();
  void pause();
  // How long the device holds what `fill` wrote before it is heard: one buffer.
  double latency() const { return latency_; }

 private:
  static void SDLCALL on_audio(void* self, Uint8* stream, int length);

  SdlAudioSubsystem subsystem_;
  Fill fill_;
  SDL_AudioDeviceID device_ = 0;
  double latency_ = 0;
};

}  // namespace rt
