/*
 * Sorts the arguments first, stopping at the first one it cannot follow, and reads the saved game
 * and finds the board only afterwards, so a bad option costs no file access. A refused save leaves
 * error empty, and the board named beside it is still looked up.
 */
#include "game_options.h"

#include <string_view>

namespace tarn {

namespace {

constexpr std::string_view programName = "tarnwick: ";

std::string failure(std::string_view what, std::string_view argument) {
  return std::string(programName) + std::string(what) + std::string(argument);
}

}  // namespace

GameOptions readGameOptions(int argc, const char* const* argv) {
  GameOptions options;
  std::optional<std::string> boardName;
  for (int i = 1; i < argc && options.error.empty(); ++i) {
    const std::string_view argument = argv[i];
    // As the last argument, --resume has no file to take and falls through to be reported as an
    // unknown option.
    if (argument == "--resume" && i + 1 < argc) {
      options.resume = argv[++i];
    } else if (argument.starts_with("-")) {
      options.error = failure("unknown option ", argument);
    } else if (boardName) {
      options.error = failure("one board at a time: ", argument);
    } else {
      boardName = argument;
    }
  }
  if (!options.error.empty()) return options;
  if (!options.resume.empty()) {
    SaveReading reading = readSaveFile(options.resume);
    options.saved = std::move(reading.game);
    if (!options.saved) options.refusal = refusalLine(reading.reason);
  }
  if (!boardName) return options;
  options.board = boardOfArgument(*boardName);
  if (!options.board) options.error = failure("cannot open board ", *boardName);
  return options;
}

}  // namespace tarn
