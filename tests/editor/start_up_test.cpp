/*
 * Runs the whole editor on a screen held in memory and checks what it shows and remembers, from
 * the room prompt at the start to the keys of the main loop. Keys are queued first; the editor
 * then uses them up and stops where it would wait for the next one. The helper runs tells the two
 * outcomes apart: false means still waiting for a key, true means the editor has ended. startIdle
 * gets past the room prompt, so tests of the prompt itself run the editor directly. Tests that
 * need a fresh start for each case make a screen and editor of their own.
 */
#include <filesystem>

#include "editor/editor_status.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

using StartUp = EditorTest;

TEST_F(StartUp, SetsTheModePlaysTheTuneAndShowsTheGamePage) {
  startIdle();
  EXPECT_EQ(screen.tunes(), std::vector<std::string>{"MBp8"});
  EXPECT_EQ(screen.scanLines(), 350);
  EXPECT_EQ(screen.visiblePage(), gamePage);
  EXPECT_EQ(screen.activePage(), gamePage);
  EXPECT_FLOAT_EQ(board().formatVersion, 1.71f);
  EXPECT_EQ(board().objectCount, 10);
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
  for (FunctionKey key : {FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}) {
    EXPECT_FALSE(screen.trapOn(key));
  }
}

TEST_F(StartUp, AsksForTheRoomNameAtRow16UnderTheDefaultTitle) {
  // No Enter follows, so the editor is still inside the prompt when the screen is read.
  type("Cas");
  ASSERT_FALSE(runs([this] { runEditorProgram(editor); }));
  EXPECT_EQ(shownRow(16, 3, 26), "Enter Name for room: Cas");
  EXPECT_EQ(shownRow(18, 3, 38), "<<< Tarnwick - Editing - Default >>>");
  EXPECT_TRUE(screen.cursorVisible());
}

TEST_F(StartUp, RoomNameBecomesTheTitle) {
  const std::string seventy(70, 'n');
  struct Case {
    // An empty name becomes "Untitled", and one of 70 characters is cut to its first 50.
    std::string typed, stored;
  } cases[] = {{"Castle Keep", "Castle Keep"}, {"", "Untitled"}, {seventy, seventy.substr(0, 50)}};
  for (const Case& c : cases) {
    // The name is asked for only at the start, so each case needs a new editor; these two hide the
    // fixture's own.
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText(c.typed);
    screen.pressKey(keys::Enter);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    EXPECT_EQ(editor.board.boardName, c.stored) << c.typed;
    // The marks on both sides add 8 characters: "Castle Keep" has 11, so its title runs from
    // column 3 to column 21.
    EXPECT_EQ(rowText(screen, gamePage, 18, 3, 3 + 8 + c.stored.size() - 1),
              "<<< " + c.stored + " >>>");
  }
}

// The help's return lays the board view over the screen; at the prompt there is none yet.
TEST_F(StartUp, F1AtTheRoomPromptLeavesThePromptAndTheTypingInPlace) {
  InTempDir folder;
  writeFile("help.dat", "$Index\r\nHelp text\r\n*\r\n");
  type("Tarn");
  press({keys::F1});
  type(" Hall");
  ASSERT_FALSE(runs([this] { runEditorProgram(editor); })) << "waits inside the prompt";
  EXPECT_EQ(shownRow(16, 3, 32), "Enter Name for room: Tarn Hall");
  EXPECT_EQ(shownRow(18, 3, 38), "<<< Tarnwick - Editing - Default >>>");
  EXPECT_EQ(screen.cursorRow(), 16);
  // The prompt's 21 characters and the 9 typed start in column 3, so the next free column is 33.
  EXPECT_EQ(screen.cursorColumn(), 33);

  // A second editor gets the same keys and then Enter, to show that the name typed around F1 is
  // stored whole.
  MemoryScreen next;
  EditorState named(next);
  next.typeText("Tarn");
  next.pressKey(keys::F1);
  next.typeText(" Hall\r");
  ASSERT_FALSE(runs([&] { runEditorProgram(named); }));
  EXPECT_EQ(named.board.boardName, "Tarn Hall");
  EXPECT_TRUE(next.trapOn(FunctionKey::F1));
}

TEST_F(StartUp, WritesTheThreeHintLinesAndTheBrushSample) {
  startIdle();
  EXPECT_EQ(shownRow(16, 3, 58), "C) Change Foreground Color    B) Change Background Color");
  EXPECT_EQ(shownRow(17, 3, 68),
            "Q) Quits    S) Save Board    O) Open Board    T) Type    J) Object");
  EXPECT_EQ(shownRow(21, 3, 39), "') Refresh Screen    \\) Board Options");
  EXPECT_EQ(cellAt(16, 3), cellOf('C', 15, 1));
  // The brush sample is the single cell in column 71, with a blank on either side.
  EXPECT_EQ(cellAt(16, 70), cellOf(' ', 15, 0));
  EXPECT_EQ(cellAt(16, 71), cellOf(178, 15, 0));
  EXPECT_EQ(cellAt(16, 72), cellOf(' ', 15, 0));
  EXPECT_EQ(shownRow(19, 3, 16), "F1 ) Help  ESC");
  EXPECT_EQ(shownRow(19, 18, 30), ") Quit Editor");
}

// The help lays the board view over the whole screen; what the editor showed comes back with it:
// the brush sample and the note in the main loop, the marked block with its menu while K waits.
TEST_F(StartUp, TheHelpGivesBackWhatTheEditorShowed) {
  InTempDir folder;
  writeFile("help.dat", "$Index\r\nHelp text\r\n*\r\n");
  startIdle();
  // "u" has nothing to take back and so leaves a note, which the help must bring back along with
  // the changed brush.
  press({"t", "2", "r", keys::Esc, "b", "b", "u", keys::F1, keys::Esc});
  resumeIdle();
  EXPECT_EQ(cellAt(16, 70), cellOf(' ', 15, 0));
  EXPECT_EQ(cellAt(16, 71), cellOf(5, 15, 2));
  EXPECT_EQ(cellAt(16, 72), cellOf(' ', 15, 0));
  EXPECT_EQ(note(), "Nothing to undo");

  // Right stretches the block from 39, 7 to 40, 7. Esc closes only the help, and the block's menu
  // goes on waiting.
  press({"k", keys::Right, keys::F1, keys::Esc});
  resumeIdle();
  EXPECT_EQ(shownRow(19, 2, 8), "Block: ");
  EXPECT_EQ(boardCell(40, 7).background, 7) << "the block's cells in black on white";
  EXPECT_EQ(boardCell(39, 7).background, 7);
  EXPECT_EQ(cellAt(16, 71), cellOf(5, 15, 2)) << "and the brush sample";
}

TEST_F(StartUp, CursorStartsAt39_7WithoutAMark) {
  startIdle();
  EXPECT_EQ(display().cursorX, 39);
  EXPECT_EQ(display().cursorY, 7);
  // The board's 78 by 13 cells lie one row and one column further in on the screen, so rows 2 to
  // 14 and columns 2 to 79 cover them all.
  for (int row = 2; row <= 14; ++row) {
    for (int column = 2; column <= 79; ++column) ASSERT_NE(characterAt(row, column), 197);
  }
  press({keys::Right});
  resumeIdle();
  EXPECT_EQ(boardCell(40, 7), cellOf(197, 31, 1));
}

TEST_F(StartUp, RefreshKeysShowTheCursorMark) {
  for (const std::string& key : {std::string("`"), std::string("'")}) {
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\r");
    screen.pressKey(key);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    // The page is indexed by row and then column: the cursor at 39, 7 is in row 8, column 40.
    EXPECT_EQ(screen.page(gamePage)[8][40].character, 197) << key;
  }
}

using KeyLoop = EditorTest;

TEST_F(KeyLoop, CursorStopsAtTheBoardEdges) {
  struct Case {
    // Each case goes on from where the last one stopped, so their order matters. Together they
    // reach all four edges, 1 and 78 across and 1 and 13 down.
    std::string key;
    int times, x, y;
  } cases[] = {{keys::Up, 10, 39, 1},
               {keys::Left, 50, 1, 1},
               {keys::Down, 20, 1, 13},
               {keys::Right, 100, 78, 13},
               {keys::Up, 1, 78, 12}};
  startIdle();
  for (const Case& c : cases) {
    press(c.key, c.times);
    resumeIdle();
    EXPECT_EQ(display().cursorX, c.x);
    EXPECT_EQ(display().cursorY, c.y);
    EXPECT_EQ(boardCell(c.x, c.y), cellOf(197, 31, 1));
  }
}

TEST_F(KeyLoop, AltFunctionKeysMoveLikeTheArrows) {
  struct Case {
    std::string key;
    // These moves also build on each other: up, left, right and down again, ending at the start.
    int x, y;
  } cases[] = {{keys::altF(1), 39, 6},
               {keys::altF(4), 38, 6},
               {keys::altF(6), 39, 6},
               {keys::altF(9), 39, 7}};
  startIdle();
  for (const Case& c : cases) {
    press({c.key});
    resumeIdle();
    EXPECT_EQ(display().cursorX, c.x);
    EXPECT_EQ(display().cursorY, c.y);
  }
}

TEST_F(KeyLoop, EscAndQQuitAtOnceWithoutSaving) {
  for (const std::string& key : {keys::Esc, std::string("q"), std::string("Q")}) {
    InTempDir folder;
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\r");
    // The blank changes the board, so the editor quits with something unsaved and still must
    // neither ask nor write a file.
    screen.pressKey(" ");
    screen.pressKey(key);
    EXPECT_TRUE(runs([&] { runEditorProgram(editor); })) << "the editor ends on " << key;
    EXPECT_TRUE(std::filesystem::is_empty(folder.dir().path()));
  }
}

TEST_F(KeyLoop, UpperCaseLettersActLikeLowerCase) {
  startIdle();
  press({"T", "1", "W", keys::Esc, "C"});
  resumeIdle();
  EXPECT_EQ(brush().terrain, TerrainKind::Water);
  // The foreground starts at 15, so one step wraps round to 0.
  EXPECT_EQ(brush().foreground, 0);
}

TEST_F(KeyLoop, KeysWithoutCommandOnlyRewriteTheStatus) {
  startIdle();
  const std::string before = dumpPage(screen, gamePage);
  // The braces build the last key from two characters; as a plain literal it would end at its zero
  // byte.
  for (const std::string& key : {std::string("x"), keys::F2, std::string{'\0', 65}}) {
    screen.setCursor(16, 3);
    // The hint line and the sample are spoiled on purpose, so the page can match only if the key
    // rewrites both.
    screen.writeText("scribbled over the hint line");
    screen.setCursor(16, 71);
    screen.writeText("?");
    press({key});
    resumeIdle();
    EXPECT_EQ(dumpPage(screen, gamePage), before) << "key " << key;
  }
  EXPECT_EQ(display().cursorX, 39);
  EXPECT_EQ(brush().target, BrushTarget::Terrain);
  EXPECT_FALSE(editor.drawMode);
}

TEST_F(KeyLoop, F1IsTrappedOnlyOutsideThePickerAndTheScriptEditor) {
  startIdle();
  int helpShown = 0;
  // This replaces the editor's own F1 handler, so the key is counted and no help opens.
  screen.setFunctionKeyHandler(FunctionKey::F1, [&] { ++helpShown; });
  press({keys::F1});
  resumeIdle();
  EXPECT_EQ(helpShown, 1);
  press(
      {"t", keys::F1, "3", "o", keys::F1, keys::Enter, keys::F1, keys::Esc, keys::Esc, keys::Esc});
  resumeIdle();
  EXPECT_EQ(helpShown, 2) << "once more in the type menu, not in the picker or script editor";
  EXPECT_EQ(editor.lineBuffer[1], "@noname") << "F1 typed nothing into the script";
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
}

TEST_F(KeyLoop, TabTabSwitchesDrawModeOnAndOffWithOneRedraw) {
  startIdle();
  press({keys::Tab});
  resumeIdle();
  EXPECT_TRUE(editor.drawMode);
  EXPECT_NE(boardCell(39, 7).character, 197) << "switching on draws nothing";
  press({keys::Tab});
  resumeIdle();
  EXPECT_FALSE(editor.drawMode);
  EXPECT_EQ(boardCell(39, 7), cellOf(197, 31, 1)) << "the redraw ends with the refresh";
}

}  // namespace
}  // namespace tarn::test
