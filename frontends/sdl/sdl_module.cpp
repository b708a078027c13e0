#include "sdl_module.h"

#include "frontends/speaker/speaker_functions.h"
#include "frontends/window/window_functions.h"

// The one name the module exports: its window and speaker functions, made when it is loaded.
extern "C" __attribute__((visibility("default"))) const TarnwickSdlModule* tarnwickSdlModule() {
  static const TarnwickSdlModule module{tarn::sdlModuleStamp, tarn::windowDeviceFunctions(),
                                        tarn::sdlSpeakerFunctions()};
  return &module;
}
