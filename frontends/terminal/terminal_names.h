// What the user is told when TERM names a terminal that cannot be used: the reason, the TERM as
// given, and a TERM to try that is installed and fits where the program runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarn {

// The TERM to suggest instead of `current`: inside tmux or screen, the multiplexer's own types
// first, then xterm's; the first that `installed` says has a terminfo entry, or "vt100".
std::string termToTry(std::string_view current, bool inTmux, bool inScreen,
                      const std::function<bool(const std::string&)>& installed);

// Whether a compiled terminfo entry of that name is in one of the folders ncurses looks in.
bool terminfoInstalled(const std::string& name);

// "<problem> this terminal (TERM=xterm-foo); try TERM=xterm-256color", from the environment.
std::string unusableTerminalMessage(std::string_view problem);

}  // namespace tarn
