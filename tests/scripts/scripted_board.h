// A board with scripted objects, loaded as the game loads it, on the in-memory screen; the
// objects take their turns one tick at a time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"
#include "tests/support/memory_screen.h"
#include "tests/support/test_support.h"

namespace tarn::test {

// One object at (x, y) with the given script, glyph 1, white on black.
BoardPlan::ObjectAt scriptedObject(int x, int y, std::vector<std::string> lines);
// A board holding just that object.
BoardPlan boardWith(BoardPlan::ObjectAt object);
// A parameterised test's name from the letters and digits of a script line, numbered.
std::string caseName(const std::string& line, size_t index);

class ScriptedBoard : public ::testing::Test {
 protected:
  ScriptedBoard();

  void load(const BoardPlan& plan);
  // One game tick as far as the objects go: the scheduler's call from the main loop.
  void tick(int count = 1);
  // Keys pressed one millisecond apart from now on, so that a trapped key runs in its turn
  // rather than before every other key already waiting.
  void pressInTurn(const std::vector<std::string>& keys);
  // The flags the cell probe raises when the player bumps into an object, and the shot step
  // raises when a shot reaches it.
  void touch(int slot) { game.board.events[slot].touchPending = true; }
  void shoot(int slot) { game.board.events[slot].shotPending = true; }

  // Replaces an object's script as it stands in memory, blanks and all (the loader trims lines).
  void setScript(int slot, const std::vector<std::string>& lines);

  BoardObject& object(int slot = 1) { return game.board.objects[slot]; }
  PlayerState& player() { return game.board.player; }
  const ScreenCell& shown(int row, int column) const { return screen.page(gamePage)[row][column]; }
  // Text of a row of the game page, columns first..last.
  std::string shownText(int row, int first = 1, int last = screenColumns) const;

  InTempDir dir;
  MemoryScreen screen;
  GameState game{screen};
  // Function keys whose handlers ran, in order.
  std::vector<FunctionKey> handled;
};

}  // namespace tarn::test
