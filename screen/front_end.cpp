/*
 * Chooses the front end by an environment variable: unset, empty or "terminal" opens the terminal
 * screen, and another value is reported on stderr and gives a null pointer, which the caller must
 * check for.
 */
#include "front_end.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "terminal_screen.h"

namespace tarn {

namespace {

// The variable's value goes to the user's terminal: no control characters.
std::string shown(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 40)) out += (c >= 32 && c < 127) ? c : '?';
  return out;
}

}  // namespace

std::unique_ptr<PagedScreen> openFrontEnd() {
  const char* choice = std::getenv("TARNWICK_SCREEN");
  const std::string_view name = choice != nullptr && *choice != '\0' ? choice : "terminal";
  if (name == "terminal") return openTerminalScreen();
  std::fprintf(stderr,
               "Tarnwick: TARNWICK_SCREEN=\"%s\" is not a front end of this build; "
               "use \"terminal\" or leave it unset\n",
               shown(name).c_str());
  return nullptr;
}

}  // namespace tarn
