/*
 * Checks the in-memory rules of the board: what resetBoard clears or keeps for the game and the
 * editor, how key colours map to slots, how cell() treats positions off the grid, and how 16-bit
 * sums stop at their limits. The reset tests first dirty the fields they care about, because a
 * value that was already at its default would prove nothing.
 */
#include <gtest/gtest.h>

#include "world/board.h"
#include "world/saturate.h"

namespace tarn {
namespace {

TEST(ResetBoard, GameBoardIsEmptyWithFreshPlayer) {
  Board board;
  // 42 and 17 are the gems and torches that must survive. The leading 0 in the keys fills index 0,
  // since the slots run from 1 to 5.
  board.player = PlayerState{5, 6, 3, 7, 9, 11, 42, 17, {0, -1, -1, 0, 0, -1}};
  board.cells[4][4] = Cell{TerrainKind::Solid, 3, 4};
  board.objectCount = 4;
  board.events[2].touchPending = true;
  board.shots[3] = Shot{4, 5, 6, true};
  board.shotsInFlight = 1;
  board.creatures[7].alive = 1;
  board.creatures[7].kind = CreatureKind::Ruffian;
  board.creatures[7].timer = -1;

  resetBoard(board, Program::Game);

  EXPECT_EQ(board.player.x, 1);
  EXPECT_EQ(board.player.y, 1);
  EXPECT_EQ(board.player.health, 100);
  EXPECT_EQ(board.player.maxHealth, 100);
  EXPECT_EQ(board.player.ammo, 0);
  EXPECT_EQ(board.player.score, 0);
  EXPECT_EQ(board.player.gems, 42) << "gems carry over";
  EXPECT_EQ(board.player.torches, 17) << "torches carry over";
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(board.player.keys[slot], 0);
  EXPECT_EQ(board.boardName, "");
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) {
      EXPECT_EQ(board.cells[x][y].kind, TerrainKind::Space);
      EXPECT_EQ(board.cells[x][y].foreground, 0);
      EXPECT_EQ(board.cells[x][y].background, 0);
    }
  }
  EXPECT_EQ(board.itemCount, 50);
  EXPECT_EQ(board.creatureCount, 50);
  EXPECT_EQ(board.objectCount, 0);
  EXPECT_EQ(board.creatures[7].kind, 0);
  // The timer restarts at 1, not 0, while alive in the same record is not touched. Code that needs
  // alive set must do so itself, as loading does.
  EXPECT_EQ(board.creatures[7].timer, 1);
  EXPECT_EQ(board.creatures[7].alive, 1) << "alive is left as it was";
  EXPECT_FALSE(board.events[2].touchPending);
  EXPECT_FALSE(board.shots[3].active);
  EXPECT_EQ(board.shots[3].direction, 0);
  EXPECT_EQ(board.shotsInFlight, 0);
}

// The editor's reset is narrower than the game's: it clears the object slots but leaves the shot
// count and an object's currentLine alone.
TEST(ResetBoard, EditorKeepsTenInactiveObjectSlots) {
  Board board;
  board.shotsInFlight = 2;
  board.objects[3].currentLine = 9;
  resetBoard(board, Program::Editor);
  EXPECT_EQ(board.objectCount, 10);
  for (int i = 1; i <= maxObjects; ++i) {
    EXPECT_EQ(board.objects[i].active, 0);
    EXPECT_EQ(board.objects[i].x, 0);
    EXPECT_EQ(board.objects[i].y, 0);
    EXPECT_EQ(board.objects[i].lineCount, -1);
    EXPECT_EQ(board.objects[i].name, std::string(15, ' '));
  }
  EXPECT_EQ(board.shotsInFlight, 2) << "the editor has no shots to reset";
  EXPECT_EQ(board.objects[3].currentLine, 9);
}

// Slots do not follow colour order: 14 has slot 3 and 15 slot 4, while 5 has slot 5. A result of 0
// means that the colour has no key.
TEST(KeySlots, FiveColoursHaveSlotsAndOthersNone) {
  EXPECT_EQ(keySlotOfColour(1), 1);
  EXPECT_EQ(keySlotOfColour(2), 2);
  EXPECT_EQ(keySlotOfColour(14), 3);
  EXPECT_EQ(keySlotOfColour(15), 4);
  EXPECT_EQ(keySlotOfColour(5), 5);
  for (int colour : {0, 3, 4, 6, 7, 8, 13, 16, -1}) EXPECT_EQ(keySlotOfColour(colour), 0);
}

TEST(Board, OffBoardCellsNeverTouchTheGrid) {
  Board board;
  resetBoard(board, Program::Game);
  // cell() accepts any position and gives back something that can be written to. Such a write is
  // lost: the next off-board read sees Space again, and the edge cells (1, 1) and (78, 5) stay
  // unchanged.
  board.cell(0, 0).kind = TerrainKind::Solid;
  board.cell(79, 5).kind = TerrainKind::Solid;
  board.cell(-30000, 30000).kind = TerrainKind::Solid;
  EXPECT_EQ(board.cell(0, 0).kind, TerrainKind::Space);
  EXPECT_EQ(board.cells[1][1].kind, TerrainKind::Space);
  EXPECT_EQ(board.cells[78][5].kind, TerrainKind::Space);
}

TEST(Saturate, SixteenBitFieldsStopAtTheirLimits) {
  int16_t value = 32760;
  // 32760 + 100 is 32860, which would wrap to -32676 in 16 bits; the sum stops at 32767 instead.
  // The negative case mirrors it.
  addSaturated(value, 100);
  EXPECT_EQ(value, 32767);
  value = -32760;
  addSaturated(value, -100);
  EXPECT_EQ(value, -32768);
}

}  // namespace
}  // namespace tarn
