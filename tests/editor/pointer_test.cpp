/*
 * Scripts mouse and key events into an in-memory screen and checks what the editor makes of them.
 * Screen rows and columns count from 1 and board cells from 0, so there is one event builder for
 * each. The first tests take the hint lookup and the event queue alone; the fixture tests queue
 * input with press, let the editor use it up with resumeIdle, then read the board, brush, cursor
 * or note row.
 */
#include "editor/pointer.h"

#include "editor/editor_status.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

// Cell (10, 4) is drawn at row 5, column 11: the event takes its row first, and each is one more
// than the cell's y or x.
InputEvent mouse(MouseAction action, int x, int y) {
  return InputEvent::ofPointer({action, y + 1, x + 1});
}
InputEvent clickAt(int row, int column) {
  return InputEvent::ofPointer({MouseAction::Press, row, column});
}

// A hint's span runs up to the column where the next one begins: on hintLine1 column 32 still
// gives "c" and 33 gives "b". Column 2 and the column after the last hint give an empty key.
TEST(HintKeys, EachColumnOfTheHintLinesNamesItsKey) {
  struct Case {
    std::string_view line;
    int column;
    std::string key;
  };
  const Case cases[] = {
      {hintLine1, 2, ""},    {hintLine1, 3, "c"},   {hintLine1, 28, "c"}, {hintLine1, 32, "c"},
      {hintLine1, 33, "b"},  {hintLine1, 58, "b"},  {hintLine1, 59, ""},  {hintLine2, 3, "q"},
      {hintLine2, 14, "q"},  {hintLine2, 15, "s"},  {hintLine2, 31, "s"}, {hintLine2, 32, "o"},
      {hintLine2, 48, "o"},  {hintLine2, 49, "t"},  {hintLine2, 59, "t"}, {hintLine2, 60, "j"},
      {hintLine2, 68, "j"},  {hintLine2, 69, ""},   {hintLine3, 3, "'"},  {hintLine3, 23, "'"},
      {hintLine3, 24, "\\"}, {hintLine3, 39, "\\"}, {hintLine3, 40, ""},  {hintLine4, 3, "k"},
      {hintLine4, 12, "k"},  {hintLine4, 13, "p"},  {hintLine4, 22, "p"}, {hintLine4, 23, "m"},
      {hintLine4, 30, "m"},  {hintLine4, 31, "n"},  {hintLine4, 36, "n"}, {hintLine4, 37, ""},
      {hintLine5, 3, "g"},   {hintLine5, 9, "g"},   {hintLine5, 10, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hintKeyAt(c.line, c.column), c.key) << c.line << " at column " << c.column;
  }
}

// Pointer events come only to a program that asks for them, in their places among the keys; a
// read of keys only takes one as "", which no key loop has a use for.
TEST(MouseEvents, ComeOnlyWhileTheProgramAsksForThemAndAreNoKeys) {
  MemoryScreen screen;
  const InputEvent click = clickAt(25, 80);
  screen.press(click);
  screen.pressKey("a");
  screen.sleepUntil(screen.now() + 10);
  EXPECT_EQ(screen.pollKey(), "a") << "a program that never asked sees no pointer";
  screen.reportMouse(true);
  screen.pressKey("b");
  // This click stands between two keys, so the reads below must give b, the click, then c; the
  // second click is left for a key read to swallow.
  screen.press(click);
  screen.pressKey("c");
  screen.press(click);
  screen.sleepUntil(screen.now() + 10);
  EXPECT_EQ(screen.waitForEvent(), scriptedKey("b"));
  EXPECT_EQ(screen.waitForEvent(), click);
  EXPECT_EQ(screen.pollKey(), "c");
  EXPECT_EQ(screen.pollKey(), "") << "the click, taken";
  // The empty string alone could also mean an empty queue, so this shows that the click was really
  // removed.
  EXPECT_FALSE(screen.keyQueued());
}

class Pointer : public EditorTest {
 protected:
  InTempDir folder;
  const Cell& cell(int x, int y) { return board().cells[x][y]; }
  const Cell normalWall{TerrainKind::Normal, 15, 0};
  const Cell empty{TerrainKind::Space, 0, 0};
};

TEST_F(Pointer, AClickMovesTheCursorAndASecondClickPlacesTheBrush) {
  startIdle();
  press({mouse(MouseAction::Press, 10, 4), mouse(MouseAction::Release, 10, 4)});
  resumeIdle();
  EXPECT_EQ(display().cursorX, 10);
  EXPECT_EQ(display().cursorY, 4);
  // The board cell stays empty while the screen shows the mark over it: the first click placed
  // nothing.
  EXPECT_EQ(cell(10, 4), empty);
  EXPECT_EQ(boardCell(10, 4), cellOf(197, 31, 1)) << "the cursor mark";
  press({mouse(MouseAction::Press, 10, 4), mouse(MouseAction::Release, 10, 4)});
  resumeIdle();
  EXPECT_EQ(cell(10, 4), normalWall);
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Undone: placement");
}

// In draw mode every cursor move places the brush, and so does the first click on another cell.
TEST_F(Pointer, InDrawModeAClickPlacesTheBrushAtOnce) {
  startIdle();
  press({keys::Tab, mouse(MouseAction::Press, 10, 4), mouse(MouseAction::Release, 10, 4)});
  resumeIdle();
  EXPECT_EQ(display().cursorX, 10);
  EXPECT_EQ(cell(10, 4), normalWall);
  EXPECT_TRUE(editor.drawMode);
}

TEST_F(Pointer, ADragPaintsEveryCellItCrossesAsOneStroke) {
  startIdle();
  // The pointer jumps from x 6 to 10 and from y 5 to 7, so cells 7 to 9 and (10, 6) have no event
  // of their own and the editor must fill them in.
  press({mouse(MouseAction::Press, 5, 5), mouse(MouseAction::Drag, 6, 5),
         mouse(MouseAction::Drag, 10, 5), mouse(MouseAction::Drag, 10, 7),
         mouse(MouseAction::Release, 10, 7)});
  resumeIdle();
  for (int x = 5; x <= 10; ++x) EXPECT_EQ(cell(x, 5), normalWall) << x;
  EXPECT_EQ(cell(10, 6), normalWall);
  EXPECT_EQ(cell(10, 7), normalWall);
  EXPECT_EQ(cell(4, 5), empty);
  EXPECT_EQ(cell(11, 5), empty);
  EXPECT_FALSE(editor.drawMode) << "the stroke ends with the release";
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Undone: draw-mode stroke");
  for (int x = 5; x <= 10; ++x) EXPECT_EQ(cell(x, 5), empty) << x;
  EXPECT_EQ(cell(10, 7), empty);
}

TEST_F(Pointer, ALineStrokeIsJoinedOnceTheButtonIsReleased) {
  startIdle();
  press({"t", "1", "l", keys::Esc});
  press({mouse(MouseAction::Press, 5, 5), mouse(MouseAction::Drag, 7, 5),
         mouse(MouseAction::Drag, 7, 7), mouse(MouseAction::Release, 7, 7)});
  resumeIdle();
  // Rows and columns here are screen ones: row 6, columns 6 to 8 are cells x 5 to 7 at y 5.
  EXPECT_EQ(rowText(screen, terrainPage, 6, 6, 8), "├─┐");
  EXPECT_EQ(rowText(screen, terrainPage, 7, 8, 8), "│");
  EXPECT_EQ(rowText(screen, terrainPage, 8, 8, 8), "┴");
}

TEST_F(Pointer, TheRightButtonPicksUpTheCell) {
  startIdle();
  BoardPlan plan;
  plan.items = {{ItemKind::Gem, 20, 3, 11}};
  openPlan(plan);
  press({mouse(MouseAction::PickUp, 20, 3)});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Item);
  EXPECT_EQ(brush().code, ItemKind::Gem);
  EXPECT_EQ(brush().foreground, 11);
  EXPECT_EQ(display().cursorX, 20);
}

TEST_F(Pointer, AClickOnAHintRunsItsKey) {
  startIdle();
  // Row 16 shows hintLine1, where column 40 falls in the span 33 to 58 of "b".
  press({clickAt(16, 40)});
  resumeIdle();
  EXPECT_EQ(brush().background, 1) << "B) Change Background Color";
  press({clickAt(21, 30)});
  resumeIdle();  // stops inside the box, which the next keys do not reach
  bool boxOpen = false;
  for (int row = 4; row <= 20; ++row) boxOpen |= shownRow(row).find("Title:") != std::string::npos;
  EXPECT_TRUE(boxOpen) << "\\) Board Options opens its box";
  press({clickAt(21, 46)});
  resumeIdle();
  EXPECT_EQ(shownRow(19, 2, 7), "Block:") << "K) Block, the second hint on row 21";
  press({clickAt(17, 5)});
  EXPECT_TRUE(resume()) << "Q) Quits";
}

TEST_F(Pointer, TheMouseMarksABlockAndItsMenuRunsTheCommand) {
  startIdle();
  press({mouse(MouseAction::Press, 3, 3), mouse(MouseAction::Release, 3, 3)});
  // The block runs from the cursor at (3, 3) to the end of the drag at (8, 5): 8 - 3 + 1 = 6 wide
  // and 5 - 3 + 1 = 3 high. The click on row 19 then picks the copy command from the block menu.
  press(
      {" ", "k", mouse(MouseAction::Press, 7, 4), mouse(MouseAction::Drag, 8, 5), clickAt(19, 10)});
  resumeIdle();
  EXPECT_EQ(note(), "Copied 6 x 3");
}

}  // namespace
}  // namespace tarn::test
