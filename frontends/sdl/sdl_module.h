// What the SDL module gives the programs. SDL, and the sound servers, codecs and display
// libraries it brings, are built into a module of their own (tarnwick-sdl.so) that a program
// loads only when it wants a window or a sound device, so that a game in a terminal never maps
// them. The module is of the same build as the program: its objects are the program's own
// classes, made and destroyed in the module's code.
#pragma once

#include <cstdint>

#include "screen/paged_screen.h"
#include "sound/speaker.h"

namespace tarn {

struct SdlModule {
  // sdlModuleStamp of the module's build: a module from another build is refused.
  uint32_t stamp = 0;
  // The window screen playing on the speaker, which it takes over; nullptr after saying why on
  // stderr.
  PagedScreen* (*openWindow)(Speaker* speaker) = nullptr;
  // SDL's audio device; nullptr when it cannot be opened.
  Speaker* (*openSpeaker)() = nullptr;
};

// Changes whenever the objects that pass between program and module change their layout.
constexpr uint32_t sdlModuleStamp =
    (1u << 24) ^ (sizeof(PagedScreen) << 12) ^ (sizeof(Page) << 4) ^ sizeof(SdlModule);

// The name of the module's file, and of the function it exports: const SdlModule* entry().
constexpr char sdlModuleFile[] = "tarnwick-sdl.so";
constexpr char sdlModuleEntry[] = "tarnwickSdlModule";

}  // namespace tarn
