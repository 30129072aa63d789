#include "runtime/media/sdl_audio_subsystem.h"

#include <SDL.h>
#include <dlfcn.h>

namespace rt {

namespace {

// Whether ALSA is there and sees no sound card. SDL loads ALSA itself when it is installed, so it is asked
// the same way: by name, and not at all when it is missing.
bool alsa_finds_no_card() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return false;
  using NextCard = int (*)(int*);
  auto next_card = reinterpret_cast<NextCard>(::dlsym(alsa, "snd_card_next"));
  int card = -1;
  bool none = next_card != nullptr && next_card(&card) == 0 && card < 0;
  ::dlclose(alsa);
  return none;
}

// SDL's ALSA driver starts on a machine without a sound card, and opening a device then prints screens of
// ALSA's configuration errors. Unless the user names a driver, such a machine is offered only the sound
// servers, which fail quietly when there is none, and plays silently.
void leave_alsa_out_without_a_card() {
  if (SDL_GetHint(SDL_HINT_AUDIODRIVER) == nullptr && alsa_finds_no_card()) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire", SDL_HINT_DEFAULT);
  }
}

bool start_subsystem() {
  leave_alsa_out_without_a_card();
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

SdlAudioSubsystem::SdlAudioSubsystem() : up_(start_subsystem()) {}

SdlAudioSubsystem::~SdlAudioSubsystem() {
  if (up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace rt
