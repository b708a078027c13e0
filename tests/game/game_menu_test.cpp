/*
 * Drives the F2 menu by queueing keys first and then calling onF2, which reads them in order. The
 * call ends in one of three ways the tests tell apart: it returns to the game, throws ProgramEnd
 * for Exit and Editor, or throws OutOfKeys when the queue runs dry while the menu still waits. The
 * checks then read what is left behind: page contents, the trap state of F1 to F4, the settings
 * and the files written. A derived fixture adds board files and picks them by row through Open,
 * and the last tests call boardFileToLoad, onF3 and onF4 directly.
 */
#include "game/game_menu.h"

#include <gtest/gtest.h>

#include "shell/file_picker.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

class GameMenuTest : public ShellTest {
 protected:
  GameMenuTest() {
    // Speed 250 and display mode 1 lead the line Exit saves, so the tests below expect " 250  1  0
    // " in Config.dat unless a key changed a value.
    settings = {250, 1, 0};
    // The handlers count into handled, indexed by key number, so a zero there proves that a queued
    // function key was not acted on.
    trapCountingKeys();
  }

  bool trapsOn(std::initializer_list<FunctionKey> keys) const {
    for (FunctionKey key : keys) {
      if (!screen.trapOn(key)) return false;
    }
    return true;
  }

  // The menu is waiting: the test scripted no key that ends it.
  void openMenuAndWait() { EXPECT_THROW(onF2(display, settings), OutOfKeys); }

  // The seven characters of "X) Exit" fill columns 22 to 28 of the panel's first text row; a board
  // redrawn over the menu replaces them.
  bool menuShown() const { return shown(4, 22, 28) == "X) Exit"; }

  // Config.dat, temp.dat and the boards are named by relative path, and the picker's row numbers
  // count on a directory holding just what the test put there.
  InTempDir here;
};

TEST_F(GameMenuTest, DrawsItsFramedPanelWithYellowLetters) {
  openMenuAndWait();
  EXPECT_EQ(screen.visiblePage(), gamePage);
  EXPECT_EQ(screen.activePage(), gamePage);
  std::string rule;
  // Appended one at a time because the line glyph takes several bytes in UTF-8, which rules out
  // the repeating std::string constructor. Columns 21 to 59 lie between the corners at 20 and 60.
  for (int column = 21; column <= 59; ++column) rule += "─";
  EXPECT_EQ(shown(3, 20, 60), "┌" + rule + "┐");
  EXPECT_EQ(shown(15, 21, 59), rule);
  EXPECT_EQ(shown(15, 20, 20), "└");
  EXPECT_EQ(shown(15, 60, 60), "┘");
  EXPECT_EQ(shown(9, 20, 20), "│");
  EXPECT_EQ(shown(9, 60, 60), "│");
  struct Item {
    int row;
    std::string text;
  };
  for (const Item& item :
       {Item{4, "X) Exit"}, Item{5, "O) Open"}, Item{6, "E) Editor (might not work)"},
        Item{8, "S) Change Settings"}, Item{14, "C) Cancel"}}) {
    // The end column is inclusive: seven characters starting at 22 end at 21 + 7 = 28.
    EXPECT_EQ(shown(item.row, 22, 21 + static_cast<int>(item.text.size())), item.text) << item.row;
    EXPECT_EQ(foregroundAt(item.row, 22), 14);
    EXPECT_EQ(foregroundAt(item.row, 23), 15);
    EXPECT_EQ(backgroundAt(item.row, 22), 1);
  }
  // The rest of the panel is solid blue.
  EXPECT_EQ(shown(10, 22, 22), "█");
  EXPECT_EQ(foregroundAt(10, 22), 1);
  EXPECT_EQ(backgroundAt(10, 22), 1);
  // Composed out of sight: the work page holds the same menu.
  EXPECT_EQ(rowText(screen, workPage, 4, 22, 28), "X) Exit");
}

TEST_F(GameMenuTest, CancelInEitherCaseReturnsToTheGame) {
  for (const std::string key : {"c", "C"}) {
    pressKey(key);
    onF2(display, settings);
    EXPECT_FALSE(menuShown());
    EXPECT_TRUE(trapsOn({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}));
    EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");
  }
}

TEST_F(GameMenuTest, OtherKeysKeepTheMenuWaiting) {
  // OutOfKeys comes only once the queue is used up, so all five keys were read and none ended the
  // menu, Enter and Esc included.
  pressKeys({"q", keys::Enter, keys::Esc, keys::Up, " "});
  openMenuAndWait();
  EXPECT_TRUE(menuShown());
}

TEST_F(GameMenuTest, HelpAndMenuKeysAreNotActedOnWhileTheMenuWaits) {
  pressKeys({keys::F1, keys::F2});
  openMenuAndWait();
  EXPECT_EQ(handled[1], 0);
  EXPECT_EQ(handled[2], 0);
  EXPECT_TRUE(menuShown());
  // The exception left the menu midway, so the traps still stand as they do during the wait.
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));
  EXPECT_FALSE(screen.trapOn(FunctionKey::F2));
}

TEST_F(GameMenuTest, RedrawAndDisplayModeStayLiveAndTheMenuKeysStillWork) {
  // The real handlers replace the counting ones for F3 and F4, so these keys have their full
  // effect from inside the menu.
  screen.setFunctionKeyHandler(FunctionKey::F3, [this] { onF3(display); });
  screen.setFunctionKeyHandler(FunctionKey::F4, [this] { onF4(display, settings); });
  pressKeys({keys::F3});
  openMenuAndWait();
  EXPECT_FALSE(menuShown());  // the board was redrawn over it
  EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");

  // F4 flips display mode 1 to 0 in the same settings that Exit then saves, hence the 0 in the
  // second field of Config.dat.
  pressKeys({keys::F4, "x"});
  EXPECT_THROW(onF2(display, settings), ProgramEnd);
  EXPECT_EQ(settings.displayMode, 0);
  EXPECT_EQ(readFile("Config.dat"), " 250  0  0 \r\n");
}

TEST_F(GameMenuTest, ExitInEitherCaseWritesTheSettingsAndClearsTheScreen) {
  for (const std::string key : {"x", "X"}) {
    // Removed on each pass, or the file written for "x" would satisfy the check for "X".
    std::filesystem::remove("Config.dat");
    pressKey(key);
    EXPECT_THROW(onF2(display, settings), ProgramEnd);
    EXPECT_EQ(readFile("Config.dat"), " 250  1  0 \r\n");
    for (int row : {1, 4, 12, 25}) EXPECT_EQ(shown(row), std::string(80, ' '));
    EXPECT_EQ(foregroundAt(12, 40), 15);
    EXPECT_EQ(backgroundAt(12, 40), 1);
    EXPECT_FALSE(std::filesystem::exists("temp.dat"));
  }
}

TEST_F(GameMenuTest, EditorLeavesAnEmptyHandOverFileAndTheMenuOnScreen) {
  for (const std::string key : {"e", "E"}) {
    // Stale content has to be there beforehand: the hand-over file must be emptied, not merely
    // exist.
    writeFile("temp.dat", "left from an earlier run");
    pressKey(key);
    EXPECT_THROW(onF2(display, settings), ProgramEnd);
    ASSERT_TRUE(std::filesystem::exists("temp.dat"));
    EXPECT_EQ(readFile("temp.dat"), "");
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(std::filesystem::exists("Config.dat"));
  }
}

TEST_F(GameMenuTest, SettingsRunWithEveryFunctionKeyUntrapped) {
  // The first "s" opens the settings, the four function keys are pressed there, and the second "s"
  // leads to the speed entry that takes 900. The Enter queued last leaves the settings.
  pressKeys({"s", keys::F1, keys::F2, keys::F3, keys::F4, "s"});
  typeText("900\r");
  pressKey(keys::Enter);
  onF2(display, settings);
  EXPECT_EQ(handled, (std::array<int, 5>{}));
  EXPECT_EQ(settings.gameSpeed, 900);
  EXPECT_EQ(readFile("Config.dat"), " 900  1  0 \r\n");
  EXPECT_TRUE(trapsOn({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}));
  EXPECT_FALSE(menuShown());
}

// The menu's bottom corners stand on the separator below the board, which full redraws leave
// as the work page holds it.
TEST_F(GameMenuTest, LaterRedrawsShowNoTraceOfTheMenu) {
  std::string separator;
  // Columns 18 to 62 reach two cells past the panel on both sides, so the corners at 20 and 60
  // fall inside the compared stretch.
  for (int column = 18; column <= 62; ++column) separator += "─";
  for (const std::string key : {"c", "s"}) {
    pressKey(key);
    // The settings need an Enter of their own before onF2 returns; Cancel needs no further key.
    if (key == "s") pressKey(keys::Enter);
    onF2(display, settings);
    redrawBoard(display);
    EXPECT_EQ(shown(15, 18, 62), separator) << key;
    EXPECT_EQ(rowText(screen, workPage, 15, 18, 62), separator);
  }
}

TEST_F(GameMenuTest, CancelAfterGameOverShowsHealthZero) {
  board.player.health = -1;  // the game-over tune has played
  pressKey("c");
  onF2(display, settings);
  EXPECT_EQ(board.player.health, 0);
}

// --- Open ---

class OpenBoardTest : public GameMenuTest {
 protected:
  void writeBoard(const std::string& path, const std::string& title, int health = 100) {
    BoardPlan plan;
    plan.title = title;
    plan.health = health;
    plan.maxHealth = 100;
    plan.startX = 5;
    plan.startY = 3;
    plan.writeTo(path);
  }

  // Opens through the menu, picking the entry that many rows down.
  void openEntry(int down) {
    // Rows count from 0 at the top of the picker, where <..> and <.> normally come first, so the
    // first board is usually entry 2. A name that sorts before "<" shifts them down.
    pressKey("o");
    for (int i = 0; i < down; ++i) pressKey(keys::Down);
    pressKey(keys::Enter);
    onF2(display, settings);
  }
};

TEST_F(OpenBoardTest, BothBoardExtensionsLoadAlike) {
  writeBoard("a.tbk", "From tbk");
  writeBoard("b.TMK", "From tmk", 40);
  // Entries: <..>, <.>, a.tbk, b.TMK.
  openEntry(3);
  EXPECT_EQ(board.boardName, "From tmk");
  EXPECT_EQ(board.player.health, 40);
  EXPECT_EQ(board.player.x, 5);
  EXPECT_EQ(shown(18, 3, 18), "<<< From tmk >>>");
  openEntry(2);
  EXPECT_EQ(board.boardName, "From tbk");
  EXPECT_TRUE(trapsOn({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}));
}

TEST_F(OpenBoardTest, NameWithoutADotFourthFromTheEndGetsTbkAppended) {
  // In "x.tank" the fourth character from the end is "t", not a dot, so ".tbk" is appended and the
  // second file is loaded although the first one was picked.
  writeBoard("x.tank", "Not this one");
  writeBoard("x.tank.tbk", "The appended name");
  openEntry(2);  // x.tank
  EXPECT_EQ(board.boardName, "The appended name");
}

TEST_F(OpenBoardTest, ForeignExtensionLoadsNothing) {
  writeBoard("start.tbk", "Before");
  // Here the dot does stand fourth from the end, so nothing is appended, and .tik is not a board
  // extension. A valid board stored under that name shows that the name alone decides.
  writeBoard("notes.tik", "Never loaded");
  openEntry(3);  // start.tbk
  ASSERT_EQ(board.boardName, "Before");
  openEntry(2);  // notes.tik
  EXPECT_EQ(board.boardName, "Before");
  EXPECT_EQ(shown(18, 3, 16), "<<< Before >>>");  // the refresh brings the board back
}

TEST_F(OpenBoardTest, CancellingThePickerLoadsNothing) {
  writeBoard("start.tbk", "Before");
  // Were a cancelled pick treated as an empty name and given the extension, this file would be
  // loaded and its title would show.
  writeBoard(".tbk", "An empty name plus .tbk");
  openEntry(3);  // .tbk, <..>, <.>, start.tbk
  ASSERT_EQ(board.boardName, "Before");
  pressKeys({"o", keys::Down, keys::Esc});
  onF2(display, settings);
  EXPECT_EQ(board.boardName, "Before");
  EXPECT_EQ(shown(18, 3, 16), "<<< Before >>>");
  EXPECT_TRUE(trapsOn({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}));
}

TEST_F(OpenBoardTest, NoFunctionKeyActsWhileThePickerIsOpen) {
  writeBoard("a.tbk", "Picked");
  pressKeys({"o", keys::F1, keys::F2, keys::F3, keys::F4, keys::Down, keys::Down, keys::Enter});
  onF2(display, settings);
  EXPECT_EQ(handled, (std::array<int, 5>{}));
  EXPECT_EQ(board.boardName, "Picked");
}

TEST_F(OpenBoardTest, OpeningABoardEndsTheGameOverState) {
  writeBoard("a.tbk", "Fresh", 60);
  // The file's health of 60 must replace the -1; a refresh alone would only lift it to 0, as
  // Cancel does.
  board.player.health = -1;
  openEntry(2);
  EXPECT_EQ(board.player.health, 60);
}

TEST_F(OpenBoardTest, OpensTheShippedSampleBoards) {
  for (const char* name : {"Config.dat", "help.dat", "hollow.tbk", "start.tbk", "vault.tmk"}) {
    // The two .dat files take no rows in the picker, so start.tbk is still entry 3 and vault.tmk
    // entry 4.
    std::filesystem::copy_file(std::string(TARNWICK_DATA_DIR) + "/" + name, name);
  }
  // <..> <.> hollow.tbk start.tbk vault.tmk
  openEntry(3);
  EXPECT_EQ(shown(18, 3, 21), "<<< First Steps >>>");
  openEntry(4);
  EXPECT_EQ(shown(18, 3, 26), "<<< The Sunken Vault >>>");
  EXPECT_EQ(board.objectCount, 5);
}

TEST(BoardFileToLoad, AppliesTheExtensionRules) {
  struct Case {
    std::string picked;
    std::optional<std::string> loaded;
  };
  // The extension matches in any case and the name keeps its spelling. Names shorter than four
  // characters get .tbk, ".tbk" itself passes with its dot at the very start, and an empty name
  // gives no file.
  const Case cases[] = {
      {"castle.tbk", "castle.tbk"},
      {"CASTLE.TMK", "CASTLE.TMK"},
      {"Castle.Tbk", "Castle.Tbk"},
      {"LEVEL2", "LEVEL2.tbk"},
      {"ab", "ab.tbk"},
      {"x.tank", "x.tank.tbk"},
      {".tbk", ".tbk"},
      {"notes.txt", std::nullopt},
      {"notes.tik", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(boardFileToLoad(c.picked), c.loaded) << c.picked;
}

// --- F3 and F4 ---

TEST_F(GameMenuTest, RedrawRestoresFrameAndBoard) {
  // Cells are indexed x first: cell (2, 1) appears at row 1 + 1 = 2, column 2 + 1 = 3, which the
  // "x" below overwrites.
  board.cells[2][1] = {TerrainKind::Solid, 4, 0};
  screen.setCursor(18, 3);
  screen.writeText("scribbled over the title");
  screen.setCursor(2, 3);
  screen.writeText("x");
  ASSERT_EQ(screen.repaints(), 0);
  onF3(display);
  EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");
  EXPECT_EQ(shown(2, 2, 3), "☻█") << "the player on its start, the wall beside it";
  // What another program wrote over the device's picture is not in the pages: the front end is
  // asked to send every cell again.
  EXPECT_EQ(screen.repaints(), 1);
  EXPECT_EQ(handled, (std::array<int, 5>{}));
  EXPECT_TRUE(trapsOn({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}));
}

TEST_F(GameMenuTest, DisplayModeTogglesAndTheFrameSurvivesTheNextRefresh) {
  settings.displayMode = 0;
  onF4(display, settings);
  EXPECT_EQ(settings.displayMode, 1);
  EXPECT_EQ(screen.scanLines(), 400);
  EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");
  // The frame must outlast a refresh as well as the mode switch itself, so title and help line are
  // read again after it.
  refreshScreen(display);  // the next move
  EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");
  EXPECT_EQ(shown(19, 3, 10), "F1) Help");

  // The second press goes back from mode 1 with 400 scan lines to mode 0 with 350.
  onF4(display, settings);
  EXPECT_EQ(settings.displayMode, 0);
  EXPECT_EQ(screen.scanLines(), 350);
  EXPECT_EQ(shown(18, 3, 18), "<<< Untitled >>>");
  EXPECT_FALSE(std::filesystem::exists("Config.dat"));  // written only by Exit and the settings
}

}  // namespace
}  // namespace tarn::test
