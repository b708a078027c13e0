// The game's command line: a board to open, --resume FILE, and --record FILE, or --replay FILE
// with --fast or --check; --no-keep, and --try for a board the editor tries.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace tarn {

struct GameOptions {
  std::string record;  // the recording to write when the game ends
  std::string replay;  // the recording to play back
  bool fast = false;   // the replay as fast as it can run
  bool check = false;  // the replay without a screen: its final state, or where it went astray
  std::optional<std::string> board;  // the board to open at start-up
  std::string resume;                // the saved game to go on with
  // The game keeps no save: another game runs in the folder, and the save is that game's.
  bool noKeep = false;
  // The board is one the editor tries: nothing is kept, and Esc ends the game.
  bool tried = false;
  // For a terminal screen reader: the cursor rests on the status line, and windows write the
  // line at their top there too.
  bool plain = false;
};

// The options, or one line that says what is wrong with them.
std::variant<GameOptions, std::string> readGameOptions(int argc, const char* const* argv);

}  // namespace tarn
