#include "sdl_library.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace tarn {

namespace {

void prepareSdl() {
  SDL_SetMainReady();
  // The front ends catch the closing signals themselves: a terminal must be given back first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Tarnwick");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tarnwick");
}

}  // namespace

SdlSubsystem::SdlSubsystem(SdlPart part)
    : flags_(part == SdlPart::Audio ? SDL_INIT_AUDIO : SDL_INIT_VIDEO) {
  prepareSdl();
  ok_ = SDL_InitSubSystem(flags_) == 0;
}

// SDL's audio is left running to the end of the process: its shutdown waits up to 100 ms for
// the thread that watches for sound devices, and the process's end stops that thread at once.
SdlSubsystem::~SdlSubsystem() {
  if (flags_ != SDL_INIT_AUDIO || !ok_) quit();
}

void SdlSubsystem::quit() {
  if (ok_) SDL_QuitSubSystem(flags_);
  ok_ = false;
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace tarn
