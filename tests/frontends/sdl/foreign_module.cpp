// The SDL module's entry, of another build.
#include "frontends/sdl/sdl_module.h"

extern "C" const tarn::SdlModule* tarnwickSdlModule() {
  static const tarn::SdlModule other{tarn::sdlModuleStamp + 1, nullptr, nullptr};
  return &other;
}
