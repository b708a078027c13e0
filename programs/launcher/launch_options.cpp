#include "launch_options.h"

#include "file_access.h"

namespace tarn {

namespace {

const std::string usage =
    "Usage: tarnwick-play [--window] [--editor] [--data FOLDER]\n"
    "  --window       show the game in a window of its own (TARNWICK_SCREEN=window)\n"
    "  --editor       start the board editor instead of the game\n"
    "  --data FOLDER  the shipped data to make the game folder from\n"
    "The game folder is $TARNWICK_HOME, by default ${XDG_DATA_HOME:-~/.local/share}/tarnwick.\n";

EarlyEnd refused(const std::string& line) {
  return {2, "", line.empty() ? usage : "tarnwick-play: " + line + "\n" + usage};
}

}  // namespace

std::variant<LaunchOptions, EarlyEnd> parseLaunchOptions(const std::vector<std::string>& words) {
  LaunchOptions options;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--window") {
      if (!TARNWICK_HAS_WINDOW) {
        return EarlyEnd{2, "",
                        "tarnwick-play: this build has no window; start it without --window\n"};
      }
      options.window = true;
    } else if (word == "--editor") {
      options.first = FirstProgram::Editor;
    } else if (word == "--data") {
      if (i + 1 == words.size()) return refused("");
      // Made absolute now: the programs run in the game folder.
      options.data = std::filesystem::absolute(words[++i]);
    } else if (word == "-h" || word == "--help") {
      return EarlyEnd{0, usage, ""};
    } else {
      return refused("unknown option: " + printablePath(word));
    }
  }
  return options;
}

std::vector<std::string> gameArguments(const LaunchOptions&, const std::filesystem::path&) {
  return {};
}

}  // namespace tarn
