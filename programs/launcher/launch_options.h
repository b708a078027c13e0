// What tarnwick-play is asked to do: its options, and the game's own arguments they lead to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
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
  bool plain = false;                         // --plain for the game: a terminal screen reader
  std::optional<std::filesystem::path> data;  // the shipped data, instead of the install's
  bool fresh = false;                         // --new: the saved game is set aside
  // --export-page FOLDER OUT: the folder of boards, then the folder to write the page into.
  std::vector<std::filesystem::path> exportPage;
  std::string start;                          // the exported page's first board
  std::optional<std::filesystem::path> page;  // the built page, instead of the install's
  // False when another launcher's game runs in the game folder: the game then keeps no save
  // and records nothing, and the folder is left as it is.
  bool keeps = true;
  // The player chose to go back to the game whose adventure was finished, not to start afresh.
  bool backToFinished = false;
  // --replay FILE [--fast | --check]: the game plays a recording back, in the game folder.
  std::string replay;
  bool fast = false;
  bool check = false;
};

// The options after the program's name, or how to end: --help, an unknown option, an option
// without its value, --start without --export-page, or --window in a build without the window.
std::variant<LaunchOptions, EarlyEnd> parseLaunchOptions(const std::vector<std::string>& words);

// The arguments the game starts with, in the game folder: the saved game continued when there
// is one (or the finished game, when the player chose to go back to it), else a new game on the
// adventure's start board, either recorded into the scratch file of the last games' recordings;
// or the recording --replay names, played back. The start board is named beside a save too, for
// when the save is refused. A game that keeps nothing continues the save (unless --new) but
// records nothing. The launcher's choices of how a game starts are made here, in one place; a
// new option is one row of the option table and one field above.
std::vector<std::string> gameArguments(const LaunchOptions& options,
                                       const std::filesystem::path& gameFolder);

// Whether the last game finished the adventure and no game has been started since: the
// finished game is kept, and there is no save of one in progress. The launcher then asks.
bool finishedGameWaits(const LaunchOptions& options, const std::filesystem::path& gameFolder);

// --new: the saved game moves to save.bak (replacing an older one), so the game starts afresh
// and the player can still get it back; why it could not be moved, if it could not.
std::error_code setSavedGameAside(const std::filesystem::path& gameFolder);

}  // namespace tarn
