// "#put": terrain placed next to an object.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_state.h"

namespace tarn {

// What a "#put" line asks for: the target's offset from the object and the terrain to lay.
struct PutOrder {
  int dx = 0;
  int dy = 0;
  int16_t kind = 0;
  int16_t foreground = 0;
};

// Reads a lower-cased "#put" line; unknown letters and words give offset 0 and kind or colour 0.
PutOrder readPutOrder(std::string_view line);

// Lays the terrain and redraws; a target outside the grid changes nothing.
void runPut(GameState& game, const BoardObject& object, std::string_view line);

}  // namespace tarn
