#pragma once
// Capture from the default microphone through SDL, which converts to mono 16-bit at the rate asked for.
// SDL queues what it captures; take() empties the queue.

#include <SDL.h>

#include <memory>

#include "runtime/media/capture_source.h"
#include "runtime/media/sdl_audio_subsystem.h"

namespace rt {

class SdlCapture final : public CaptureSource {
 public:
  // Nothing when no capture device opens.
  static std::unique_ptr<SdlCapture> open(int rate);
  ~SdlCapture() override;

  std::vector<std::int16_t> take(double now) override;

  // Use open(); public for make_unique.
  SdlCapture() = default;

 private:
  SdlAudioSubsystem subsystem_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace rt
