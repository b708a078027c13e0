// The game's menu choice "E) Editor" ends the game and leaves the hand-over file (temp.dat)
// behind: the board editor then starts in the same folder, and when it ends the game starts
// again. The native launcher and the browser's page both run their programs by this loop.
#pragma once

#include <filesystem>

namespace tarn {

// The two programs, however they are run. Each returns the status it ended with.
class Programs {
 public:
  virtual ~Programs() = default;
  virtual int playGame() = 0;
  virtual int editBoards() = 0;
};

// Plays the game, and the editor whenever the game hands over to it (the hand-over file is
// removed before the editor starts), until the game ends without handing over. Returns the
// status of the program that ended it: a game or editor that fails ends the loop at once.
int playWithHandOver(Programs& programs, const std::filesystem::path& handOver);

}  // namespace tarn
