/*
 * Draws the frame, the status panel and the message box on a screen held in memory, then reads
 * characters and colours back from its pages. Drawing also writes to the board: a cut title and
 * clamped player values are stored, so several tests check the board after the draw. Rows and
 * columns count from 1 on the screen, but dumped rows and their strings are indexed from 0.
 * Colours are dumped as one hex digit per cell, so 'f' is 15.
 */
#include "view/frame.h"

#include <gtest/gtest.h>

#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "view/renderer.h"

namespace tarn {
namespace {

// A row of 80 cells built from a fill and pieces of text placed at 1-based columns.
std::string rowOf(const std::string& fill,
                  std::initializer_list<std::pair<int, std::string>> parts) {
  // 81 entries let a column be its own index; entry 0 is never read.
  std::vector<std::string> cells(81, fill);
  for (const auto& [column, text] : parts) {
    // Split the UTF-8 text into characters.
    int at = column;
    for (size_t i = 0; i < text.size();) {
      size_t length = 1;
      const unsigned char lead = text[i];
      // The first byte tells how many bytes a character takes, so "│☻" is six bytes but fills two
      // columns. The byte is unsigned because a plain char may be negative and fail these
      // comparisons.
      if (lead >= 0xF0)
        length = 4;
      else if (lead >= 0xE0)
        length = 3;
      else if (lead >= 0xC0)
        length = 2;
      // Later parts overwrite earlier ones, and a text must end by column 80.
      cells[at++] = text.substr(i, length);
      i += length;
    }
  }
  std::string row;
  for (int column = 1; column <= 80; ++column) row += cells[column];
  return row;
}

// The display is built from the screen and the board, so they are declared before it.
struct GameScreen {
  MemoryScreen screen;
  Board board;
  Display display{screen, board, Program::Game};
  GameScreen() { resetBoard(board, Program::Game); }
};

TEST(Frame, ResetGameBoardShowsTheWholeFrame) {
  GameScreen g;
  drawFrame(g.display);
  g.screen.setPage(gamePage);
  redrawBoard(g.display);

  const std::string top = rowOf("─", {{1, "┌"}, {80, "┐"}});
  const std::string side = rowOf(" ", {{1, "│"}, {80, "│"}});
  const std::string panel = rowOf("█", {{1, "│"}, {80, "│"}});
  // The border shifts the board by one, so the player at 1,1 appears in row 2, column 2.
  std::vector<std::string> expected = {top, rowOf(" ", {{1, "│☻"}, {80, "│"}})};
  for (int row = 3; row <= 14; ++row) expected.push_back(side);
  expected.push_back(rowOf("─", {{1, "├"}, {70, "┬"}, {80, "┤"}}));
  expected.push_back(
      rowOf("█", {{1, "│"},
                  {3, "Health:   100/  100    Ammo:     0    Player (x, y):  1 /  1"},
                  {70, "│ KEYS:"},
                  {80, "│"}}));
  expected.push_back(rowOf(
      "█",
      {{1, "│"}, {3, "Score:     0    Torches:     0    Gems:     0"}, {70, "│ "}, {80, "│"}}));
  expected.push_back(rowOf("─", {{1, "├"}, {3, "<<< Untitled >>>"}, {70, "┴"}, {80, "┤"}}));
  expected.push_back(rowOf("█", {{1, "│"}, {3, "F1) Help or ?"}, {80, "│"}}));
  expected.push_back(rowOf("█", {{1, "│"}, {3, "F2) Menu"}, {80, "│"}}));
  expected.push_back(panel);
  expected.push_back(panel);
  expected.push_back(rowOf("─", {{1, "└"}, {80, "┘"}}));
  expected.push_back(std::string(80, ' '));
  expected.push_back(std::string(80, ' '));

  EXPECT_EQ(dumpRows(g.screen, gamePage), expected);
  EXPECT_EQ(g.board.boardName, "Untitled") << "the shown name is stored";
  // White on blue frame and panel text; the panel's blocks are blue.
  const auto foregrounds = dumpForegrounds(g.screen, gamePage);
  const auto backgrounds = dumpBackgrounds(g.screen, gamePage);
  EXPECT_EQ(foregrounds[0], std::string(80, 'f'));
  EXPECT_EQ(backgrounds[0], std::string(80, '1'));
  // Index 18 is screen row 19, and the 14 cells from index 1 are columns 2 to 15.
  EXPECT_EQ(foregrounds[18].substr(1, 14), "1eeffffffffffe")
      << "block, F1 in yellow, ) Help or in white, ? in yellow";
  EXPECT_EQ(foregrounds[20][40], '1');
}

TEST(Frame, EditorHintsAndTitleCut) {
  MemoryScreen screen;
  Board board;
  resetBoard(board, Program::Editor);
  board.boardName = std::string(70, 'n');
  Display display{screen, board, Program::Editor};
  drawFrame(display);
  EXPECT_EQ(board.boardName, std::string(60, 'n'));
  // The gap at column 17 is the blue panel showing through.
  EXPECT_EQ(rowText(screen, 0, 19, 3, 41), "F1 ) Help  ESC█) Quit Editor███? ) Help");
  // The 39 cells from column 3. Blanks count too: the one after F1 is yellow like the key's name,
  // while the gap at column 17 has the panel's blue.
  EXPECT_EQ(dumpForegrounds(screen, 0, 19, 19)[0].substr(2, 39),
            "eee"
            "ffffff"
            "ee"
            "eee"
            "1"
            "fffffffffffff"
            "111"
            "e"
            "fffffff");
  EXPECT_EQ(rowText(screen, 0, 18, 3, 70), "<<< " + std::string(60, 'n') + " >>>");
  EXPECT_EQ(rowText(screen, 0, 16, 3, 10), "████████") << "no status panel in the editor";
}

// The title as the frame shows it is what its file reads back as: no blanks at its ends, a
// cut's among them.
TEST(Frame, TitleAsDrawn) {
  const std::string long59 = std::string(59, 'n');
  // The cut to 60 comes before the end is trimmed: 59 letters and " tail" are cut just after the
  // blank, which then goes, leaving 59. A tab is dropped at the start but kept at the end.
  const struct {
    std::string title, shown;
  } cases[] = {{"", "Untitled"},
               {"   ", "Untitled"},
               {" \tHall  ", "Hall"},
               {"Hall\t", "Hall\t"},
               {long59 + " tail", long59},
               {long59 + "x tail", long59 + "x"},
               {std::string(70, 'n'), std::string(60, 'n')}};
  for (const auto& c : cases) EXPECT_EQ(titleAsDrawn(c.title), c.shown) << c.title;
}

TEST(Status, ClampsAndStoresThePlayersValues) {
  struct Case {
    PlayerState in;
    int16_t health, maxHealth, ammo, score, torches;
  };
  // The maximum is limited first and health then follows it: -5 becomes 1, which pulls health from
  // 50 down to 1. Fields not named keep their defaults, such as 100 for health.
  const Case cases[] = {
      {{.health = 150, .maxHealth = 120}, 120, 120, 0, 0, 0},
      {{.health = 50, .maxHealth = -5}, 1, 1, 0, 0, 0},
      {{.health = -3, .ammo = 20000, .score = -4, .torches = 12000}, 0, 100, 10000, 0, 10000},
      {{.maxHealth = 20000, .score = 31000}, 100, 10000, 0, 30000, 0},
  };
  for (const Case& c : cases) {
    GameScreen g;
    g.board.player = c.in;
    drawStatus(g.display);
    const PlayerState& p = g.board.player;
    EXPECT_EQ(p.health, c.health);
    EXPECT_EQ(p.maxHealth, c.maxHealth);
    EXPECT_EQ(p.ammo, c.ammo);
    EXPECT_EQ(p.score, c.score);
    EXPECT_EQ(p.torches, c.torches);
  }
}

TEST(Status, HeldKeysStandSideBySideInTheirColours) {
  GameScreen g;
  g.board.player.keys[2] = flagTrue;
  g.board.player.keys[5] = flagTrue;
  drawStatus(g.display);
  // Slots 2 and 5 are drawn next to each other in columns 72 and 73, with no gaps for keys not
  // held.
  EXPECT_EQ(rowText(g.screen, 0, 17, 70, 74), "│ √√ ");
  EXPECT_EQ(dumpForegrounds(g.screen, 0, 17, 17)[0].substr(71, 2), "25");
  EXPECT_EQ(dumpBackgrounds(g.screen, 0, 17, 17)[0].substr(71, 2), "11");
  EXPECT_EQ(g.screen.foreground(), 15);
  EXPECT_EQ(g.screen.background(), 1);
}

TEST(Status, NumbersTooWideForTheirFieldAreMarked) {
  EXPECT_EQ(fixedWidth(100, 5), "  100");
  EXPECT_EQ(fixedWidth(-12, 5), "  -12");
  // A number that is too wide keeps all its digits behind a "%", so the result is wider than the
  // field.
  EXPECT_EQ(fixedWidth(123, 2), "%123");
  GameScreen g;
  // Gems are not raised to 0 as a negative score is, and -1234 just fills its five columns.
  g.board.player.gems = -1234;
  drawStatus(g.display);
  EXPECT_EQ(rowText(g.screen, 0, 17, 3, 47), "Score:     0    Torches:     0    Gems: -1234");
}

TEST(Box, InsideIsClearedButTheMarker) {
  MemoryScreen screen;
  // Fills the page with x on colour 7 first, so that any cell the box fails to clear shows up in
  // text or background.
  screen.setColour(7, 7);
  screen.clearScreen();
  for (int row = 1; row <= 25; ++row) {
    screen.setCursor(row, 1);
    screen.writeText(std::string(80, 'x'));
  }
  screen.setColour(15, 0);
  drawBox(screen, 6);
  EXPECT_EQ(
      rowText(screen, 0, 4, 9, 72), "x┌" + [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "─";
        return s;
      }() + "┐x");
  EXPECT_EQ(rowText(screen, 0, 5, 9, 72), "x│>" + std::string(59, ' ') + "│x");
  EXPECT_EQ(rowText(screen, 0, 12, 9, 72), "x│" + std::string(60, ' ') + "│x");
  EXPECT_EQ(rowText(screen, 0, 20, 10, 10), "└");
  EXPECT_EQ(rowText(screen, 0, 20, 71, 71), "┘");
  // Columns 10 to 12: the border in the box's colour 6, the marker in white, then a cleared cell
  // in colour 6 again.
  EXPECT_EQ(dumpForegrounds(screen, 0, 5, 5)[0].substr(9, 3), "6f6");
  EXPECT_EQ(dumpBackgrounds(screen, 0, 12, 12)[0].substr(9, 62), std::string(62, '0'));
}

}  // namespace
}  // namespace tarn
