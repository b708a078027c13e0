// SDL's audio device (sdl_speaker.h) as the SDL module's plain speaker functions
// (frontends/sdl/sdl_module.h). A speaker they open is an SdlSpeaker.
#pragma once

#include "frontends/sdl/sdl_module.h"

namespace tarn {

const TarnwickSpeakerFunctions& sdlSpeakerFunctions();

}  // namespace tarn
