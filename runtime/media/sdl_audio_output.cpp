/*
 * Opens the default playback device with a callback that passes SDL's buffer on to `fill` as float
 * frames. If the subsystem or the device does not start, device_ stays 0.
 */
#include "runtime/media/sdl_audio_output.h"

#include "runtime/media/audio_format.h"

namespace rt {

SdlAudioOutput::SdlAudioOutput(Fill fill) : fill_(std::move(fill)) {
  if (!subsystem_.is_up()) return;
  SDL_AudioSpec wanted{};
  wanted.freq = audio::frame_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = audio::channels;
  wanted.samples = 1024;
  wanted.callback = &SdlAudioOutput::on_audio;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  // For example, 1,024 frames at 44,100 Hz give about 0.023 s.
  if (device_ != 0) latency_ = static_cast<double>(obtained.samples) / obtained.freq;
}

void SdlAudioOutput::resume() { SDL_PauseAudioDevice(device_, 0); }

void SdlAudioOutput::pause() { SDL_PauseAudioDevice(device_, 1); }

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SDLCALL SdlAudioOutput::on_audio(void* self, Uint8* stream, int length) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  // SDL gives the length in bytes: 8,192 bytes are 1,024 stereo frames of two 4-byte floats.
  output.fill_(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / (sizeof(float) * audio::channels));
}

}  // namespace rt
