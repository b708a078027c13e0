// The game's command line: --record FILE, or --replay FILE with --fast or --check.
#pragma once

#include <string>
#include <variant>

namespace tarn {

struct GameOptions {
  std::string record;  // the recording to write when the game ends
  std::string replay;  // the recording to play back
  bool fast = false;   // the replay as fast as it can run
  bool check = false;  // the replay without a screen: its final state, or where it went astray
};

// The options, or one line that says what is wrong with them.
std::variant<GameOptions, std::string> readGameOptions(int argc, const char* const* argv);

}  // namespace tarn
