// The window device (window_device.h) as the SDL module's plain window functions
// (frontends/sdl/sdl_module.h): what the module gives a program, and what a test of the window
// holds in its own process. A window they open is a WindowDevice.
#pragma once

#include "frontends/sdl/sdl_module.h"

namespace tarn {

const TarnwickWindowFunctions& windowDeviceFunctions();

}  // namespace tarn
