/*
 * Records from the default capture device. No callback is set, so SDL queues the samples and
 * take() collects whatever has arrived without waiting.
 */
#include "runtime/media/sdl_capture.h"

namespace rt {

std::unique_ptr<SdlCapture> SdlCapture::open(int rate) {
  auto capture = std::make_unique<SdlCapture>();
  if (!capture->subsystem_.is_up()) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  capture->device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
  // The destructor skips the close when device_ is 0, so returning early is enough.
  if (capture->device_ == 0) return nullptr;
  SDL_PauseAudioDevice(capture->device_, 0);
  return capture;
}

SdlCapture::~SdlCapture() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

std::vector<std::int16_t> SdlCapture::take(double) {
  // Samples that arrive after this size is read stay queued for the next call.
  std::vector<std::int16_t> samples(SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t));
  auto bytes = SDL_DequeueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  samples.resize(bytes / sizeof(std::int16_t));
  return samples;
}

}  // namespace rt
