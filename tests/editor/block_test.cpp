/*
 * Drives the editor by key presses through marking a block, then copying, cutting, pasting,
 * flipping, turning or filling it, and compares the board, the note row and the screen with what
 * should come out. The usual course is to open a plan, mark with markFromTo, place with pasteAt
 * and look cells and actors up by position. Both helpers count their moves from the cursor the
 * display reports, so earlier keys must have run and the editor must be idle before either is
 * called. Both end idle, which lets a test read the board straight away.
 */
#include "editor/block.h"

#include "editor_fixture.h"

namespace tarn::test {
namespace {

// Positions are a column x and a row y, both counted from 1. Table slots count from 1 too, so the
// lookups below can return 0 for a position where nothing stands.
class Block : public EditorTest {
 protected:
  // Plans and saved boards are files with relative names such as "rooms.tmk", so the directory has
  // to be there before a test opens its first plan.
  InTempDir folder;

  // A room of 10 x 5 cells from (3, 3) to (12, 7): Solid walls in green with a blue door in the
  // right wall, a blue key, a Ruffian and an object inside, on Normal floor elsewhere.
  static BoardPlan roomPlan() {
    BoardPlan plan;
    plan.startX = 40;
    plan.startY = 10;
    for (int x = 3; x <= 12; ++x) {
      plan.cells.push_back({x, 3, TerrainKind::Solid, 2});
      plan.cells.push_back({x, 7, TerrainKind::Solid, 2});
    }
    for (int y = 4; y <= 6; ++y) {
      plan.cells.push_back({3, y, TerrainKind::Solid, 2});
      plan.cells.push_back({12, y, TerrainKind::Space, 0});
    }
    plan.cells.push_back({7, 5, TerrainKind::Water, 9, 1});
    plan.items = {{ItemKind::Door, 12, 5, 1}, {ItemKind::Key, 5, 4, 1}};
    plan.creatures = {{CreatureKind::Ruffian, 9, 6, 12}};
    // Index 0 of the plan's list is slot 1 of the board. A test that assigns plan.objects[0]
    // therefore replaces the Guard, and one that starts at index 1 keeps him.
    plan.objects = {{"Guard", 6, 6, 14, 0, 2, {"@Guard", ";touch", "$Halt!", "#end"}}};
    // The padding gives pastes somewhere to put their actors, and lets a test assign
    // plan.objects[1] and later entries without growing the list first.
    return withFreeSlots(plan);
  }

  // The slot counts of a board the editor saved: 50 items, 20 creatures, 10 objects.
  static BoardPlan withFreeSlots(BoardPlan plan) {
    // resize only adds entries behind those already there, so the actors a plan names keep their
    // slots. A longer list would be cut to the limit.
    plan.items.resize(maxItems, {ItemKind::None, 0, 0});
    plan.creatures.resize(20, {CreatureKind::None, 0, 0});
    plan.objects.resize(maxObjects, {"", 0, 0, 0, 0, 0, {}});
    return plan;
  }

  // From wherever the cursor stands: "k" at (x1, y1), arrows to (x2, y2), then the command key.
  void markFromTo(int x1, int y1, int x2, int y2, const std::string& command) {
    pressMovesTo(display().cursorX, display().cursorY, x1, y1);
    press({"k"});
    // The second leg is counted from (x1, y1) and not from the display, whose cursor is still the
    // old one: the keys pressed above run only in resumeIdle.
    pressMovesTo(x1, y1, x2, y2);
    press({command});
    resumeIdle();
  }
  // The cursor cell takes the top left corner of the block. An actor at (12, 5) in a block marked
  // from (3, 3) lands 9 columns right of x and 2 rows below y.
  void pasteAt(int x, int y) {
    pressMovesTo(display().cursorX, display().cursorY, x, y);
    press({"p"});
    resumeIdle();
  }
  const Cell& cell(int x, int y) { return board().cells[x][y]; }
  int itemAt(int x, int y) {
    for (int i = 1; i <= board().itemCount; ++i) {
      const Item& item = board().items[i];
      // An unused slot still holds some position, so the kind has to be checked before x and y
      // mean anything. If two items share a cell, the lower slot is the one reported.
      if (item.kind != ItemKind::None && item.x == x && item.y == y) return item.kind;
    }
    return 0;
  }
  int creatureAt(int x, int y) {
    for (int i = 1; i <= board().creatureCount; ++i) {
      const Creature& c = board().creatures[i];
      if (c.kind != CreatureKind::None && c.x == x && c.y == y) return c.kind;
    }
    return 0;
  }
  // Unlike the two lookups above, this gives the slot and not a kind, because the callers go on to
  // read the name and the script lines of that slot.
  int objectAt(int x, int y) {
    for (int i = 1; i <= board().objectCount; ++i) {
      const BoardObject& o = board().objects[i];
      if (o.active != 0 && objectSlotInUse(o) && o.x == x && o.y == y) return i;
    }
    return 0;
  }
};

TEST_F(Block, ARoomCopiedToTheOtherSideMatchesCellForCellAndSavesSo) {
  startIdle();
  openPlan(roomPlan());
  markFromTo(3, 3, 12, 7, "c");
  EXPECT_EQ(note(), "Copied 10 x 5");
  // From (3, 3) to (60, 4) everything shifts by 57 columns and 1 row: the door from (12, 5) to
  // (69, 6), the key from (5, 4) to (62, 5), the Ruffian from (9, 6) to (66, 7) and the Guard from
  // (6, 6) to (63, 7).
  pasteAt(60, 4);
  EXPECT_EQ(note(), "Pasted");
  for (int dx = 0; dx < 10; ++dx) {
    for (int dy = 0; dy < 5; ++dy) {
      EXPECT_EQ(cell(60 + dx, 4 + dy), cell(3 + dx, 3 + dy)) << dx << ", " << dy;
    }
  }
  EXPECT_EQ(cell(60, 4), (Cell{TerrainKind::Solid, 2, 0}));
  EXPECT_EQ(cell(64, 6), (Cell{TerrainKind::Water, 9, 1}));
  EXPECT_EQ(cell(69, 6), (Cell{TerrainKind::Space, 0, 0}));
  EXPECT_EQ(itemAt(69, 6), ItemKind::Door);
  EXPECT_EQ(itemAt(62, 5), ItemKind::Key);
  EXPECT_EQ(creatureAt(66, 7), CreatureKind::Ruffian);
  const int copy = objectAt(63, 7);
  // The slot indexes the tables below, so the test stops here when no copy was found.
  ASSERT_NE(copy, 0);
  EXPECT_NE(copy, objectAt(6, 6)) << "the copy has a slot of its own";
  EXPECT_EQ(board().objects[copy].name.substr(0, 5), "Guard");
  EXPECT_EQ(board().scriptLines[copy][3], "$Halt!");
  EXPECT_EQ(itemAt(12, 5), ItemKind::Door) << "the original stays";

  save("rooms");
  resumeIdle();
  // Loading into a second board checks the file itself; the live board would match whether or not
  // the save wrote the pasted cells.
  Board saved;
  resetBoard(saved, Program::Game);
  loadBoard(saved, "rooms.tmk", Program::Game);
  for (int dx = 0; dx < 10; ++dx) {
    for (int dy = 0; dy < 5; ++dy) {
      EXPECT_EQ(saved.cells[60 + dx][4 + dy], saved.cells[3 + dx][3 + dy]) << dx << ", " << dy;
    }
  }
}

TEST_F(Block, ACutLeavesEmptyTerrainAndOneUndoBringsAllBack) {
  startIdle();
  openPlan(roomPlan());
  // The file text stands for the whole board, scripts and tables included, so the comparison after
  // the undo also catches changes outside the block.
  const std::string before = fileTextOf(board());
  markFromTo(3, 3, 12, 7, "x");
  EXPECT_EQ(note(), "Cut 10 x 5");
  for (int x = 3; x <= 12; ++x) {
    for (int y = 3; y <= 7; ++y) EXPECT_EQ(cell(x, y), (Cell{TerrainKind::Space, 0, 0}));
  }
  EXPECT_EQ(itemAt(12, 5), 0);
  EXPECT_EQ(creatureAt(9, 6), 0);
  EXPECT_EQ(objectAt(6, 6), 0);
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Undone: block");
  // With EXPECT_TRUE a failure reports only false; EXPECT_EQ would print both file texts.
  EXPECT_TRUE(fileTextOf(board()) == before);
  // The undo gives the board its room back but does not empty the clipboard. The shift is 27
  // columns right and 1 row up, which takes the door from (12, 5) to (39, 4).
  pasteAt(30, 2);
  EXPECT_EQ(itemAt(39, 4), ItemKind::Door) << "the cut block is on the clipboard";
}

// Each object takes its own script along, whatever slots it had and whatever slots it gets: the
// two in the block stand in slots 2 and 3 of the board, are slots 1 and 2 of the clipboard and
// land in the first free slots, 4 and 5.
TEST_F(Block, ScriptsTravelWithTheirObjectsWhateverTheirSlots) {
  startIdle();
  BoardPlan plan = roomPlan();
  plan.objects[0] = {"Far", 40, 11, 15, 0, 1, {"@Far", "#end"}};
  plan.objects[1] = {"Guard", 6, 6, 14, 0, 2, {"@Guard", ";touch", "$Halt!", "#end"}};
  plan.objects[2] = {"Cook", 8, 5, 12, 0, 3, {"@Cook", ";touch", "$Soup?", "#end"}};
  openPlan(plan);
  markFromTo(3, 3, 12, 7, "c");
  pasteAt(60, 4);
  // The scripts are read from fixed slots further down, so a paste into other slots has to end the
  // test here.
  ASSERT_EQ(objectAt(63, 7), 4);
  ASSERT_EQ(objectAt(65, 6), 5);
  const auto script = [this](int slot) {
    const auto& lines = board().scriptLines[slot];
    return std::vector<std::string>(lines.begin() + 1, lines.begin() + 5);
  };
  const std::vector<std::string> guard = {"@Guard", ";touch", "$Halt!", "#end"};
  const std::vector<std::string> cook = {"@Cook", ";touch", "$Soup?", "#end"};
  EXPECT_EQ(script(4), guard);
  EXPECT_EQ(script(5), cook);
  EXPECT_EQ(script(1), (std::vector<std::string>{"@Far", "#end", "", ""})) << "left as it was";
  EXPECT_EQ(script(2), guard);
  EXPECT_EQ(script(3), cook);
}

// The last slot of a table is as free as any: nine objects in use leave the tenth for a paste.
TEST_F(Block, ThePasteTakesTheLastFreeSlot) {
  startIdle();
  BoardPlan plan = roomPlan();
  // The Guard has slot 1 and the loop fills indices 1 to 8, which are slots 2 to 9. Only slot 10
  // stays free.
  for (int i = 1; i < maxObjects - 1; ++i)
    plan.objects[i] = {"Extra", 20 + i, 11, 15, 0, 1, {"#end"}};
  plan.items.resize(maxItems - 1, {ItemKind::None, 0, 0});
  // Door and key take the first two item slots and gems the rest up to the last but one. The gems
  // lie in row 12, clear of the marked block and of the paste.
  for (int i = 2; i < maxItems - 1; ++i) plan.items[i] = {ItemKind::Gem, 1 + i, 12, 14};
  plan.items.push_back({ItemKind::None, 0, 0});
  openPlan(plan);
  // This block of 2 x 3 holds just the key, in its top left cell, and the Guard, in its bottom
  // right one: one actor for each table with a single slot left.
  markFromTo(5, 4, 6, 6, "c");
  pasteAt(60, 4);
  EXPECT_EQ(note(), "Pasted");
  EXPECT_EQ(objectAt(61, 6), maxObjects);
  EXPECT_EQ(itemAt(60, 4), ItemKind::Key);
  EXPECT_EQ(board().items[maxItems].kind, ItemKind::Key) << "the key took the last item slot";
}

// A paste replaces exactly the cells of the block: the column to its right and the row below it
// keep their terrain and what stands on them.
TEST_F(Block, APasteTouchesOnlyItsOwnCells) {
  startIdle();
  BoardPlan plan = roomPlan();
  // The column at x = 33 and the row at y = 12 border the target, columns 30 to 32 and rows 9 to
  // 11, so a paste one cell too wide or too high would overwrite some of them.
  for (int y = 9; y <= 12; ++y) plan.cells.push_back({33, y, TerrainKind::Breakable, 6});
  for (int x = 30; x <= 33; ++x) plan.cells.push_back({x, 12, TerrainKind::Breakable, 6});
  plan.items[2] = {ItemKind::Gem, 33, 10, 14};
  openPlan(plan);
  markFromTo(3, 3, 5, 5, "c");
  pasteAt(30, 9);
  for (int x = 30; x <= 32; ++x) {
    for (int y = 9; y <= 11; ++y) EXPECT_EQ(cell(x, y), cell(x - 27, y - 6)) << x << ", " << y;
  }
  for (int y = 9; y <= 12; ++y) EXPECT_EQ(cell(33, y), (Cell{TerrainKind::Breakable, 6, 0})) << y;
  for (int x = 30; x <= 32; ++x) EXPECT_EQ(cell(x, 12), (Cell{TerrainKind::Breakable, 6, 0})) << x;
  EXPECT_EQ(itemAt(33, 10), ItemKind::Gem);
}

// Left and Up grow the block from where K was pressed towards the left and the top as well.
TEST_F(Block, TheArrowsGrowTheBlockEveryWay) {
  startIdle();
  openPlan(roomPlan());
  // The mark starts in the bottom right corner and the cursor ends in the top left one. The paste
  // still puts the wall corner at its own top left, so the block is put in order whichever corner
  // came first.
  markFromTo(12, 7, 3, 3, "c");
  EXPECT_EQ(note(), "Copied 10 x 5");
  pasteAt(60, 4);
  EXPECT_EQ(itemAt(69, 6), ItemKind::Door);
  EXPECT_EQ(cell(60, 4), (Cell{TerrainKind::Solid, 2, 0}));
}

// Alt+F1, F4, F6 and F9 grow it as the arrows of their letters do.
TEST_F(Block, TheAltFunctionKeysOfTheArrowsGrowItToo) {
  startIdle();
  openPlan(roomPlan());
  pressMovesTo(display().cursorX, display().cursorY, 12, 7);
  press({"k"});
  // Nine presses widen the block from 1 to 10 columns and four heighten it from 1 to 5 rows. Each
  // of the four keys then comes once more, and the opposite pairs cancel out, so the size stays 10
  // x 5.
  press(keys::altF(4), 9);
  press(keys::altF(1), 4);
  press({keys::altF(6), keys::altF(4), keys::altF(9), keys::altF(1), "c"});
  resumeIdle();
  EXPECT_EQ(note(), "Copied 10 x 5");
}

TEST_F(Block, APasteIsClippedAtTheBoardsEdges) {
  startIdle();
  openPlan(roomPlan());
  markFromTo(3, 3, 12, 7, "c");
  // The shift is 72 columns and 9 rows. The key goes from (5, 4) to (77, 13) and stays on the
  // board, while the door would go to (84, 14) and is dropped.
  pasteAt(75, 12);
  EXPECT_EQ(cell(75, 12), (Cell{TerrainKind::Solid, 2, 0}));
  EXPECT_EQ(cell(78, 12), (Cell{TerrainKind::Solid, 2, 0}));
  EXPECT_EQ(cell(75, 13), (Cell{TerrainKind::Solid, 2, 0}));
  EXPECT_EQ(cell(76, 13), (Cell{TerrainKind::Space, 0, 0})) << "the key's cell";
  EXPECT_EQ(itemAt(77, 13), ItemKind::Key);
  int doors = 0;
  for (int i = 1; i <= board().itemCount; ++i) doors += board().items[i].kind == ItemKind::Door;
  EXPECT_EQ(doors, 1) << "the door fell off the board";
  EXPECT_EQ(note(), "Pasted");
}

TEST_F(Block, ObjectsAreCopiedOnlyIntoFreeSlots) {
  startIdle();
  BoardPlan plan = roomPlan();
  // The Guard and this object stand inside the block; the extras in row 11 only use up the other
  // eight slots. Two copies then find no slot, while the items have free slots in their own table.
  plan.objects[1] = {"Second", 8, 4, 15, 0, 1, {"#end"}};
  for (int i = 2; i < maxObjects; ++i) plan.objects[i] = {"Extra", 20 + i, 11, 15, 0, 1, {"#end"}};
  openPlan(plan);
  markFromTo(3, 3, 12, 7, "c");
  pasteAt(60, 4);
  EXPECT_EQ(note(), "Pasted; 2 objects did not fit: 10 slots in use");
  EXPECT_EQ(itemAt(69, 6), ItemKind::Door) << "the rest of the block is pasted";
}

// The block from (20, 2) to (22, 3), cells numbered by their foreground:
//   1 2 3
//   4 5 6
TEST_F(Block, FlipsAndTurnsMoveCellsAndActors) {
  struct Case {
    std::string key;
    std::string note;
    int rows[2][3];
  };
  const Case cases[] = {
      {"h", "Flipped 3 x 2", {{3, 2, 1}, {6, 5, 4}}},
      {"v", "Turned upside down 3 x 2", {{4, 5, 6}, {1, 2, 3}}},
      {"r", "Turned by 180 degrees 3 x 2", {{6, 5, 4}, {3, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    BoardPlan plan;
    // i % 3 gives the column and i / 3 the row, so i = 4 puts foreground 5 at (21, 3).
    for (int i = 0; i < 6; ++i)
      plan.cells.push_back({20 + i % 3, 2 + i / 3, TerrainKind::Normal, i + 1});
    plan.items = {{ItemKind::Gem, 20, 2, 14}};
    startIdle();
    openPlan(withFreeSlots(plan), "flip" + c.key + ".tbk");
    markFromTo(20, 2, 22, 3, c.key);
    EXPECT_EQ(note(), c.note);
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(cell(20 + column, 2 + row).foreground, c.rows[row][column]);
      }
    }
    // The gem lay on cell 1 and moves with it.
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        // The expected table also says where the gem goes, since it started on cell 1: "h" takes
        // it to (22, 2), "v" to (20, 3) and "r" to (22, 3). The other five cells must hold no
        // item.
        const bool gemHere = c.rows[row][column] == 1;
        EXPECT_EQ(itemAt(20 + column, 2 + row), gemHere ? ItemKind::Gem : 0);
      }
    }
    press({keys::Esc});
    // Here the editor is meant to end, so that startIdle can begin afresh for the next case.
    ASSERT_TRUE(resume());
  }
}

TEST_F(Block, FillTakesTheTerrainBrushAndEscLeavesAllAsItWas) {
  startIdle();
  openPlan(roomPlan());
  const std::string before = fileTextOf(board());
  markFromTo(4, 4, 6, 5, keys::Esc);
  EXPECT_TRUE(fileTextOf(board()) == before);
  // Leaving the mark with Esc must not record an undo step either, or this key would find one.
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Nothing to undo");
  // A creature brush has no terrain to fill with, so the fill is refused and the board stays as it
  // was.
  press({"t", "2", "r", keys::Esc});
  markFromTo(4, 4, 6, 5, "f");
  EXPECT_EQ(note(), "Fill takes a terrain brush");
  EXPECT_TRUE(fileTextOf(board()) == before);
  press({"t", "1", "w", keys::Esc});
  markFromTo(4, 4, 6, 5, "f");
  EXPECT_EQ(note(), "Filled 3 x 2");
  for (int x = 4; x <= 6; ++x) {
    for (int y = 4; y <= 5; ++y) EXPECT_EQ(cell(x, y), (Cell{TerrainKind::Water, 15, 0}));
  }
  EXPECT_EQ(itemAt(5, 4), 0) << "the key under the filled cells is gone, as under any terrain";
}

TEST_F(Block, TheClipboardSurvivesAnOpen) {
  startIdle();
  openPlan(roomPlan());
  markFromTo(3, 3, 12, 7, "c");
  // The second plan needs free slots as well: the door that comes off the clipboard has to be
  // given an item slot on the new board.
  openPlan(withFreeSlots(BoardPlan{}), "empty.tbk");
  pasteAt(30, 5);
  EXPECT_EQ(itemAt(39, 7), ItemKind::Door);
  EXPECT_EQ(cell(30, 5), (Cell{TerrainKind::Solid, 2, 0}));
}

TEST_F(Block, NothingToPasteBeforeACopy) {
  startIdle();
  press({"p"});
  resumeIdle();
  EXPECT_EQ(note(), "Nothing to paste: mark a block with K and copy it first");
}

TEST_F(Block, TheMarkedBlockIsShownAndTheMenuNamesItsKeys) {
  startIdle();
  openPlan(roomPlan());
  pressMovesTo(display().cursorX, display().cursorY, 3, 3);
  // No command key follows, so the editor goes idle with the block, (3, 3) to (4, 4), still marked
  // and the menu still waiting.
  press({"k", keys::Right, keys::Down});
  resumeIdle();
  EXPECT_EQ(shownRow(19, 2, 71),
            "Block: C) Copy   X) Cut   F) Fill   H) Flip   V) Upside Down   R) Turn");
  // cellAt takes the row first, and the board is drawn one row down and one column in, so (4, 6)
  // on the screen is (5, 3) on the board.
  EXPECT_EQ(cellAt(4, 4), cellOf(219, 0, 7)) << "the wall at (3, 3), black on white";
  EXPECT_EQ(cellAt(5, 5).background, 7) << "(4, 4), the cursor's cell, in the block";
  EXPECT_EQ(cellAt(4, 6).background, 0) << "(5, 3) is outside";
}

}  // namespace
}  // namespace tarn::test
