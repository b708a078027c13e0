// What a game closed meanwhile keeps while it waits half way through a change: a text window
// that stands, a board drawn row by row as it loads. Within the scope the game is kept as it
// stood before the change, and when the scope ends as the game goes on, as it is again; a scope
// that a closing ends leaves its state for the keeping.
#pragma once

#include "game_state.h"

namespace tarn {

class KeptAsItStood {
 public:
  // rewoundSlot: the object whose line is run again when the game is taken up (0 for none).
  explicit KeptAsItStood(GameState& game, int rewoundSlot = 0);
  ~KeptAsItStood();
  KeptAsItStood(const KeptAsItStood&) = delete;
  KeptAsItStood& operator=(const KeptAsItStood&) = delete;

 private:
  GameState& game_;
  int exceptions_;
  // An outer scope's state stands: this one keeps nothing of its own.
  bool keeps_;
};

}  // namespace tarn
