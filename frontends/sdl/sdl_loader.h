// Loads the SDL module (sdl_module.h) when a program first wants a window or a sound device.
#pragma once

#include <string>

#include "sdl_module.h"

namespace tarn {

// The module beside the program (the build folder) or where an install puts it (its folder
// relative to the program's, fixed when the build is configured); nullptr, with the reason in
// `error`, when there is none, it is not this build's, or the build has no SDL at all. Loading
// it again gives the same module, which stays until the process ends: the objects it makes run
// its code.
const SdlModule* loadSdlModule(std::string& error);
// The module in that file.
const SdlModule* loadSdlModuleFrom(const std::string& file, std::string& error);

}  // namespace tarn
