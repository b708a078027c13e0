// What tarnwick-play is asked to do: its options, and the game's own arguments they lead to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarn {

// An end before any program starts: what to print on each stream, and the exit status.
struct EarlyEnd {
  int status = 0;
  std::string toOut;
  std::string toErr;
};

enum class FirstProgram { Game, Editor };

struct LaunchOptions {
  FirstProgram first = FirstProgram::Game;
  bool window = false;                        // TARNWICK_SCREEN=window for the programs
  std::optional<std::filesystem::path> data;  // the shipped data, instead of the install's
  // --export-page FOLDER OUT: the folder of boards, then the folder to write the page into.
  std::vector<std::filesystem::path> exportPage;
  std::string start;                          // the exported page's first board
  std::optional<std::filesystem::path> page;  // the built page, instead of the install's
};

// The options after the program's name, or how to end: --help, an unknown option, an option
// without its value, --start without --export-page, or --window in a build without the window.
std::variant<LaunchOptions, EarlyEnd> parseLaunchOptions(const std::vector<std::string>& words);

// The arguments the game starts with, in the game folder: a recording into the scratch file of
// the last games' recordings. The launcher's choices of how a game starts (a board to begin on when
// there is nothing to continue, a saved game to resume, a new game) are made here, in one place; a
// new option is one row of the option table and one field above.
std::vector<std::string> gameArguments(const LaunchOptions& options,
                                       const std::filesystem::path& gameFolder);

}  // namespace tarn
