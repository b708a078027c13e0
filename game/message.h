// The status message written over the bottom border.
#pragma once

#include <string>
#include <vector>

#include "game_state.h"

namespace tarn {

// Replaces the text of the one message slot; the loop shows it from the next tick on. The text is
// kept in the message log under the name of the object speaking, if any.
void postMessage(GameState& game, const std::string& text);
// The same, with the lines the message log keeps for it.
void postMessage(GameState& game, const std::string& text, const std::vector<std::string>& logged);

// Draws the message once in its next colour; after 80 colour rounds writes it in colour 0 and
// retires it.
void showMessage(GameState& game, const std::string& text);
// showMessage in two halves, for repetitions that draw only their last colour: the colour step
// (with the retirement) returns the colour the text is written in; the write itself.
int16_t stepMessageColour(GameState& game);
// Many colour steps at once, as many game-over repetitions take them; returns the last colour.
int16_t stepMessageColours(GameState& game, int64_t steps);
void writeMessage(GameState& game, const std::string& text, int colour);

// The message log's window: what people said this game, newest first, until Enter.
void showMessageLog(GameState& game);

}  // namespace tarn
