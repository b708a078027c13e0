// Undo and redo of changes to the board. A step keeps, for every part of the board that changed,
// the values it replaced and the values it set, so a step costs what it changed, not a board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/board.h"

namespace tarn {

// Older steps are dropped beyond this many.
constexpr size_t undoStepsKept = 500;

template <typename T>
struct SlotChange {
  int16_t slot = 0;
  T before;
  T after;
};

// The values of the board outside its tables, the title as drawing it makes it (an empty one is
// "Untitled" on the screen and in the board once drawn). The counts are no part of it: the editor
// never changes them, and the cut a save makes to the creature count stays whatever is undone.
struct BoardHeader {
  std::string boardName;
  PlayerState player;
  bool operator==(const BoardHeader&) const = default;
};

struct BoardChange {
  std::string_view what;                // named in the undo note
  std::vector<SlotChange<Cell>> cells;  // slot (y - 1) * 78 + x
  std::vector<SlotChange<Item>> items;
  std::vector<SlotChange<Creature>> creatures;
  std::vector<SlotChange<BoardObject>> objects;
  std::vector<SlotChange<std::string>> scriptLines;  // slot (object - 1) * 150 + line
  std::vector<SlotChange<BoardHeader>> header;       // at most one, slot 0
};

struct UndoHistory {
  // Nothing is a step before the history starts (while the room name is asked for).
  bool started = false;
  std::deque<BoardChange> steps;  // oldest first
  size_t done = 0;                // steps[0, done) can be undone, steps[done, end) redone
  // The board as the last step (or undo, or redo) left it: what the next step is compared with.
  Board lastStep;
};

// No steps; the next one starts from the board as it stands (start-up, an open).
void startHistory(UndoHistory& history, const Board& board);
// What changed since the last step becomes a new one, and the steps undone are dropped; nothing
// is kept when nothing changed. Returns whether a step was kept.
bool recordStep(UndoHistory& history, const Board& board, std::string_view what);
// The board as it stands becomes the base of the next step, without a step of its own.
void acceptBoard(UndoHistory& history, const Board& board);
// Put the board back before the last step done, or after the first step undone; they give the
// step's name, or nothing when there is no step to take back or bring back.
std::optional<std::string_view> undoStep(UndoHistory& history, Board& board);
std::optional<std::string_view> redoStep(UndoHistory& history, Board& board);

}  // namespace tarn
