/*
 * Drives the fill command "f" through scripted keys and then reads the board cells, the drawn
 * pages and the note left by undo. The first two tests share a walled room and need the program
 * started before it is opened, because opening resumes the main loop; the last one fills the empty
 * board. Undo is checked too, since a fill that changes nothing must record no step.
 */
#include "editor_fixture.h"

namespace tarn::test {
namespace {

class Fill : public EditorTest {
 protected:
  InTempDir folder;

  // A room of Solid walls from (10, 3) to (14, 7) without its corners, the cursor inside it at
  // (12, 5), where a Gem lies; (13, 6) inside is Space in another colour.
  void openRoom() {
    BoardPlan plan;
    plan.startX = 12;
    plan.startY = 5;
    // Each i adds one cell to each of the four sides: 11 gives (11, 3), (11, 7), (10, 4) and (14,
    // 4). With the corners open, a fill that also spread diagonally would get from (11, 4) to (10,
    // 3) and out.
    for (int i = 11; i <= 13; ++i) {
      for (auto [x, y] : {std::pair{i, 3}, {i, 7}, {10, i - 7}, {14, i - 7}}) {
        plan.cells.push_back({x, y, TerrainKind::Solid, 6});
      }
    }
    plan.cells.push_back({13, 6, TerrainKind::Space, 4});
    plan.items = {{ItemKind::Gem, 12, 5, 11}};
    openPlan(plan);
  }
  const Cell& cell(int x, int y) { return board().cells[x][y]; }
};

TEST_F(Fill, FillsTheCellsJoinedBySidesThatMatchTheCellUnderTheCursor) {
  startIdle();
  openRoom();
  press({"t", "1", "w", keys::Esc, "b", "f"});
  resumeIdle();
  const Cell water{TerrainKind::Water, 15, 1};
  for (int x = 11; x <= 13; ++x) {
    for (int y = 4; y <= 6; ++y) {
      if (x == 13 && y == 6) continue;
      EXPECT_EQ(cell(x, y), water) << x << ", " << y;
    }
  }
  EXPECT_EQ(cell(13, 6), (Cell{TerrainKind::Space, 4, 0})) << "other colours are another region";
  EXPECT_EQ(cell(10, 3), (Cell{TerrainKind::Space, 0, 0})) << "a corner touches only diagonally";
  EXPECT_EQ(cell(11, 3), (Cell{TerrainKind::Solid, 6, 0}));
  EXPECT_EQ(cell(40, 10), (Cell{TerrainKind::Space, 0, 0}));
  EXPECT_EQ(board().items[1].kind, ItemKind::Gem) << "what stands on the cells stays";
  EXPECT_EQ(rowText(screen, terrainPage, 5, 12, 14), "░░░");
  EXPECT_EQ(boardCell(12, 5), cellOf(197, 31, 1)) << "redrawn, with the cursor mark";
}

TEST_F(Fill, OnlyATerrainBrushFills) {
  startIdle();
  openRoom();
  const std::string before = fileTextOf(board());
  for (const std::vector<std::string>& brush :
       {std::vector<std::string>{"t", "2", "r", keys::Esc},
        {"t", "4", "a", keys::Esc},
        {"t", "3", "o", keys::Enter, keys::Esc, keys::Esc, keys::Esc}}) {
    for (const std::string& key : brush) pressOne(key);
    press({"f"});
    resumeIdle();
    EXPECT_TRUE(fileTextOf(board()) == before) << brush[1];
  }
  // Three refused fills must not have recorded a step either, or "u" would name one here.
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Nothing to undo");
}

TEST_F(Fill, TheWholeBoardIsOneRegionAndOneStep) {
  startIdle();
  press({"f"});
  resumeIdle();
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) {
      ASSERT_EQ(cell(x, y), (Cell{TerrainKind::Normal, 15, 0})) << x << ", " << y;
    }
  }
  // The second fill finds the terrain it would write, so "u" takes back the first.
  press({"f", "u"});
  resumeIdle();
  EXPECT_EQ(note(), "Undone: fill");
  EXPECT_EQ(cell(1, 1).kind, TerrainKind::Space);
  EXPECT_EQ(cell(78, 13).kind, TerrainKind::Space);
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Nothing to undo") << "filling with the same terrain changed nothing";
}

}  // namespace
}  // namespace tarn::test
