/*
 * Composes the message for a TERM that cannot be used. The environment supplies the TERM and tells
 * whether tmux or screen is running; from that an ordered list of candidates is made, and the
 * first with a compiled entry on disk becomes the advice.
 */
#include "terminal_names.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "screen/printable.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

// An unset variable reads as an empty one, since a string cannot be built from a null pointer.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// As ncurses searches them: $TERMINFO, ~/.terminfo, $TERMINFO_DIRS, then the system's folders.
std::vector<fs::path> terminfoFolders() {
  std::vector<fs::path> folders;
  if (const std::string own = environment("TERMINFO"); !own.empty()) folders.emplace_back(own);
  if (const std::string home = environment("HOME"); !home.empty()) {
    folders.push_back(fs::path(home) / ".terminfo");
  }
  const std::string listed = environment("TERMINFO_DIRS");
  // Empty parts are skipped: "a::b" gives a and b. The last part ends at the string's length,
  // which puts start past it and ends the loop.
  for (size_t start = 0; !listed.empty() && start <= listed.size();) {
    const size_t end = std::min(listed.find(':', start), listed.size());
    if (end > start) folders.emplace_back(listed.substr(start, end - start));
    start = end + 1;
  }
  for (const char* system : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    folders.emplace_back(system);
  }
  return folders;
}

}  // namespace

std::string termToTry(std::string_view current, bool inTmux, bool inScreen,
                      const std::function<bool(const std::string&)>& installed) {
  std::vector<std::string> candidates;
  if (inTmux) candidates.insert(candidates.end(), {"tmux-256color", "screen-256color"});
  if (inScreen) candidates.insert(candidates.end(), {"screen-256color", "screen"});
  candidates.insert(candidates.end(), {"xterm-256color", "xterm", "vt100"});
  for (const std::string& name : candidates) {
    // The current TERM has just failed, so it is passed over even when installed.
    if (name != current && installed(name)) return name;
  }
  return "vt100";
}

bool terminfoInstalled(const std::string& name) {
  // A slash would make the name a path into other folders.
  if (name.empty() || name.find('/') != std::string::npos) return false;
  char hex[3];
  // For xterm the folders tried are x and 78. The cast keeps a first byte above 127 from being
  // sign-extended into more than two digits.
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name[0]));
  std::error_code error;
  for (const fs::path& folder : terminfoFolders()) {
    // Folders by first letter, or by its code in hexadecimal where file names ignore case.
    for (const fs::path& entry : {folder / name.substr(0, 1) / name, folder / hex / name}) {
      // With the error code, a folder that is missing or cannot be read counts as no entry instead
      // of throwing.
      if (fs::is_regular_file(entry, error)) return true;
    }
  }
  return false;
}

std::string unusableTerminalMessage(std::string_view problem) {
  const std::string term = environment("TERM");
  const std::string advice =
      termToTry(term, !environment("TMUX").empty(), !environment("STY").empty(), terminfoInstalled);
  return std::string(problem) + " this terminal (TERM=" + printableText(term, 40) +
         "); try TERM=" + advice;
}

}  // namespace tarn
