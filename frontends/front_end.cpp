/*
 * Opens the screen that TARNWICK_SCREEN names and gives it a speaker. The terminal screen is
 * called directly, while the window comes from the SDL module, loaded at run time. Both hand
 * openSystemSpeaker the function openSdlSpeaker rather than a finished speaker.
 */
#include "front_end.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/sdl/sdl_loader.h"
#include "frontends/speaker/system_speaker.h"
#include "frontends/terminal/terminal_screen.h"
#include "screen/printable.h"

namespace tarn {

namespace {

// SDL's audio device, through the module, which is loaded here first when a terminal plays.
std::unique_ptr<Speaker> openSdlSpeaker() {
  // The reason for a failed load is dropped here: no module just means an empty pointer.
  std::string error;
  const SdlModule* module = loadSdlModule(error);
  return std::unique_ptr<Speaker>(module != nullptr ? module->openSpeaker() : nullptr);
}

std::unique_ptr<PagedScreen> openWindow() {
  std::string error;
  const SdlModule* module = loadSdlModule(error);
  if (module == nullptr) {
    std::fprintf(stderr, "Tarnwick: cannot open a window: %s\n", error.c_str());
    return nullptr;
  }
  // The module's interface takes and returns raw pointers: release gives the speaker away, and the
  // window that comes back is owned from here on.
  return std::unique_ptr<PagedScreen>(
      module->openWindow(openSystemSpeaker(openSdlSpeaker).release()));
}

}  // namespace

std::unique_ptr<PagedScreen> openFrontEnd(const FrontEndChoices& choices) {
  const char* choice = std::getenv("TARNWICK_SCREEN");
  // A variable set to nothing counts as unset.
  const std::string_view name = choice != nullptr && *choice != '\0' ? choice : "terminal";
  if (name == "terminal") {
    return openTerminalScreen(openSystemSpeaker(openSdlSpeaker),
                              {choices.restRow, choices.restColumn});
  }
  if (name == "window") return openWindow();
  std::fprintf(stderr,
               "Tarnwick: TARNWICK_SCREEN=\"%s\" is not a front end of this build; "
               "use \"terminal\", \"window\" or leave it unset\n",
               printableText(name, 40).c_str());
  return nullptr;
}

}  // namespace tarn
