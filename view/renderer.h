// Turns the board into screen cells through the four pages.
#pragma once

#include <cstdint>

#include "display.h"

namespace tarn {

// Glyph tables: a kind in, a code-page-437 code out (32 for blank).
uint8_t terrainGlyph(int kind, Program program = Program::Game);
uint8_t creatureGlyph(int kind);
uint8_t itemGlyph(int kind);

// Full redraw: composes the background and the actors on the work page and copies it out. The
// pages end the same when it composes only what changed since the last one.
void redrawBoard(Display& display);
// Per-move refresh of the game page: the stored background, the actors, the player (and in the
// editor its cursor mark).
void refreshScreen(Display& display);
// Creatures, items and objects on the active page.
void drawActors(Display& display);
// One cell's terrain with its simple glyph (no line joining).
void drawTerrainCell(Display& display, int x, int y);
// One board cell as the full redraw and the refresh show it: its terrain, then the actors
// standing there in drawing order, then the player.
void drawBoardCell(Display& display, int x, int y);

// Writes one character at a board position's screen cell in the given colours; positions whose
// screen cell lies outside the page are dropped.
void drawAtBoardCell(TextScreen& screen, int x, int y, uint8_t glyph, int foreground,
                     int background);

}  // namespace tarn
