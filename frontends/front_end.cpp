#include "front_end.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/terminal/terminal_screen.h"
#include "frontends/window/system_speaker.h"
#include "frontends/window/window_screen.h"
#include "screen/printable.h"

namespace tarn {

std::unique_ptr<PagedScreen> openFrontEnd(const FrontEndChoices& choices) {
  const char* choice = std::getenv("TARNWICK_SCREEN");
  const std::string_view name = choice != nullptr && *choice != '\0' ? choice : "terminal";
  if (name == "terminal") {
    return openTerminalScreen(openSystemSpeaker(), {choices.restRow, choices.restColumn});
  }
  if (name == "window") return openWindowScreen();
  std::fprintf(stderr,
               "Tarnwick: TARNWICK_SCREEN=\"%s\" is not a front end of this build; "
               "use \"terminal\", \"window\" or leave it unset\n",
               printableText(name, 40).c_str());
  return nullptr;
}

}  // namespace tarn
