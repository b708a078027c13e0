// The SDL module's entry, of another build.
#include "frontends/sdl/sdl_module.h"

extern "C" const TarnwickSdlModule* tarnwickSdlModule() {
  static const TarnwickSdlModule other{tarn::sdlModuleStamp + 1, {}, {}};
  return &other;
}
