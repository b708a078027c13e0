/*
 * Hands out one constant table of two functions. Each releases its unique_ptr, so the raw object
 * that leaves the module belongs to the caller, and openWindow owns its speaker from the start.
 */
#include "sdl_module.h"

#include <memory>

#include "frontends/speaker/sdl_speaker.h"
#include "frontends/window/window_screen.h"

namespace {

tarn::PagedScreen* openWindow(tarn::Speaker* speaker) {
  return tarn::openWindowScreen(std::unique_ptr<tarn::Speaker>(speaker)).release();
}

tarn::Speaker* openSpeaker() {
  return tarn::SdlSpeaker::open().release();
}

constexpr tarn::SdlModule module{tarn::sdlModuleStamp, openWindow, openSpeaker};

}  // namespace

// The one name the module exports.
extern "C" __attribute__((visibility("default"))) const tarn::SdlModule* tarnwickSdlModule() {
  return &module;
}
