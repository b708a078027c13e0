/*
 * Checks the character picker through whole editor runs: what it draws, how keys move its
 * highlight, which code Enter gives the brush and what its closing leaves on the screen. Keys are
 * queued first and then consumed by a resume. When they run out the wait throws, which unwinds the
 * picker as well, so the next resume begins in the main loop and has to open the picker again. The
 * choice of the starting cell for a stored code is checked directly, as a plain function.
 */
#include "editor/glyph_picker.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

// Cells are numbered 1 to 256 row by row, so cell n stands in table row (n - 1) / 16 + 1 and
// column (n - 1) % 16 + 1. Cell 66 is row 5, column 2, which is screen row 9, column 62.
class GlyphPicker : public EditorTest {
 protected:
  // Opens the picker with a new object brush (code 1), then the keys.
  void openWith(std::initializer_list<Input> pickerKeys) {
    // This runs the program to its first wait, but the keys below are merely queued: a caller has
    // to resume before it looks at the picker.
    startIdle();
    press({"t", "3", "o"});
    press(pickerKeys);
  }
  // Closes the picker with Enter, then the script editor and the menus.
  int chosenAfter(std::initializer_list<Input> pickerKeys) {
    openWith(pickerKeys);
    press({keys::Enter, keys::Esc, keys::Esc, keys::Esc});
    resumeIdle();
    return brush().code;
  }
  // The screen cell of table row and column 1..16.
  const ScreenCell& tableCell(int row, int column) const { return cellAt(row + 4, column + 60); }
};

TEST_F(GlyphPicker, DrawsTheTableInABoxWithAShadow) {
  openWith({});
  resumeIdle();  // stops inside the picker
  EXPECT_EQ(cellAt(4, 60), cellOf(218, 15, 1));
  EXPECT_EQ(cellAt(4, 77), cellOf(191, 15, 1));
  EXPECT_EQ(cellAt(21, 60), cellOf(192, 15, 1));
  EXPECT_EQ(cellAt(21, 77), cellOf(217, 15, 1));
  for (int column = 61; column <= 76; ++column) EXPECT_EQ(cellAt(4, column).character, 196);
  for (int row = 5; row <= 20; ++row) EXPECT_EQ(cellAt(row, 60).character, 179);
  for (int code = 1; code <= 256; ++code) {
    // Cells 7 to 13 and 28 to 32 show the block 219 instead of their own character, and cell 256,
    // which no byte can hold, shows 255.
    const int expected = (code >= 7 && code <= 13) || (code >= 28 && code <= 32) ? 219
                         : code == 256                                           ? 255
                                                                                 : code;
    ASSERT_EQ(tableCell((code - 1) / 16 + 1, (code - 1) % 16 + 1).character, expected) << code;
  }
  EXPECT_EQ(tableCell(5, 2), cellOf('B', 15, 1));
  // The shadow keeps the characters the screen showed there, in dark grey on black.
  for (int row = 5; row <= 22; ++row) {
    for (int column : {78, 79}) {
      EXPECT_EQ(cellAt(row, column), cellOf(characterAt(row, column, workPage), 8, 0));
    }
  }
  // The shadow lies one row below and two columns right of the box, so its bottom strip starts at
  // column 62, not 60, and meets the side strip at 78.
  for (int column = 62; column <= 77; ++column) {
    EXPECT_EQ(cellAt(22, column), cellOf(characterAt(22, column, workPage), 8, 0));
  }
}

TEST_F(GlyphPicker, ANewObjectStartsOnTheTopLeftCell) {
  openWith({});
  resumeIdle();
  EXPECT_EQ(tableCell(1, 1), cellOf(1, 4, 1));
  // The look above ended inside the picker, so this starts the program over and opens it a second
  // time.
  EXPECT_EQ(chosenAfter({}), 1);
}

TEST_F(GlyphPicker, ArrowsMoveTheHighlightAndRestoreTheCellLeft) {
  // The highlight goes 1, 2, 18, 34. Each cell it left must be back to white, foreground 15.
  openWith({keys::Right, keys::Down, keys::Down});
  resumeIdle();
  EXPECT_EQ(tableCell(3, 2), cellOf(34, 4, 1));
  EXPECT_EQ(tableCell(2, 2), cellOf(18, 15, 1));
  EXPECT_EQ(tableCell(1, 2), cellOf(2, 15, 1));
  EXPECT_EQ(tableCell(1, 1), cellOf(1, 15, 1));
}

// The result is the character standing on the cell, not the cell's number, so cells 7 and 28 both
// give 219 and cell 256 gives 255. The last case walks 1, 2, 3, 19, 18, 34, 18.
TEST_F(GlyphPicker, ChoosesTheCodeReadBackFromTheScreen) {
  struct Case {
    std::string name;
    std::vector<std::string> moves;
    int code;
  } cases[] = {
      {"a placeholder of 7..13", std::vector<std::string>(6, keys::Right), 219},
      {"a placeholder of 28..32",
       [] {
         std::vector<std::string> moves(11, keys::Right);
         moves.push_back(keys::Down);
         return moves;
       }(),
       219},
      {"A", {keys::Down, keys::Down, keys::Down, keys::Down}, 'A'},
      {"the last cell",
       [] {
         std::vector<std::string> moves(15, keys::Down);
         moves.insert(moves.end(), 15, keys::Right);
         return moves;
       }(),
       255},
      {"up in the top row and right in the last column stay",
       [] {
         std::vector<std::string> moves(20, keys::Right);
         moves.push_back(keys::Up);
         return moves;
       }(),
       16},
      {"left and up return", {keys::Right, keys::Down, keys::Left, keys::Up}, 1},
      {"Esc and other keys do not close it", {keys::Esc, "x", " ", keys::Right}, 2},
      {"Alt+F6, F9, F4 and F1 move as the arrows of their letters",
       {keys::altF(6), keys::altF(6), keys::altF(9), keys::altF(4), keys::altF(9), keys::altF(1)},
       18},
  };
  for (const Case& c : cases) {
    // These hide the fixture's screen and editor, so no brush or leftover key passes from one case
    // to the next.
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\rt3o");
    for (const std::string& key : c.moves) screen.pressKey(key);
    screen.typeText("\r\x1b\x1b\x1b");
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); })) << c.name;
    EXPECT_EQ(editor.brush.code, c.code) << c.name;
    EXPECT_EQ(editor.brush.sampleGlyph, c.code) << c.name;
  }
}

TEST_F(GlyphPicker, ClosingRestoresTheBoardView) {
  openWith({keys::Enter});
  resumeIdle();  // stops in the script editor, which the picker's close precedes
  // With the table still there, these two cells would show 'A' (65) and 'O' (79).
  EXPECT_EQ(characterAt(9, 61), ' ') << "the table is gone behind the box";
  EXPECT_EQ(characterAt(9, 75), ' ');
  EXPECT_EQ(characterAt(9, 78), ' ') << "and so is the shadow";
}

TEST(GlyphPickerStart, CodesOutsideTheTableStartOnTheCellOfTheCharacterDrawn) {
  struct Case {
    // The low byte decides, with 0 counted as 256: 321 - 256 is 65, -1 wraps to 255, and -32768
    // has a low byte of 0.
    int code, cell;
  } cases[] = {{1, 1},    {65, 65},  {255, 255},  {256, 256},   {0, 256},
               {321, 65}, {-1, 255}, {-256, 256}, {32767, 255}, {-32768, 256}};
  for (const Case& c : cases) EXPECT_EQ(startCellOfCode(c.code), c.cell) << c.code;
}

TEST_F(GlyphPicker, ALoadedGlyphZeroStartsOnTheLastCell) {
  InTempDir folder;
  BoardPlan plan;
  plan.startX = 20;
  plan.startY = 4;
  plan.objects = {{"Blank", 20, 4, 15, 0, 0, {"@blank"}}};
  plan.writeTo("blank.tbk");
  editor.chooseFile = [](TextScreen&) { return std::string("blank.tbk"); };
  startIdle();
  press({"o", keys::Enter});
  resumeIdle();  // stops in the picker
  EXPECT_EQ(tableCell(16, 16), cellOf(255, 4, 1));
}

}  // namespace
}  // namespace tarn::test
