#include "runtime/media/sdl_audio_subsystem.h"

#include <SDL.h>

namespace rt {

SdlAudioSubsystem::SdlAudioSubsystem() : up_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

SdlAudioSubsystem::~SdlAudioSubsystem() {
  if (up_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace rt
