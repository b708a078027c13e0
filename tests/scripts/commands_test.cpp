/*
 * Runs single script lines in a loaded game and checks what they leave behind. A test builds a
 * BoardPlan, loads it, lets the game tick, then compares objects, cells, player, message, sounds
 * or drawn pages with the expected outcome. Tables of lines feed one parameterised test each for
 * "#put", "#give", "#cycle" and the moves, and the TEST_F tests take the cases a table row can't
 * hold, such as limits, positions off the board and longer scripts. Objects start at a pace of one
 * script line per tick, so tick counts here are line counts until a script changes its pace;
 * adding a line to a script means adding to the ticks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scripted_board.h"
#include "tests/support/page_dump.h"
#include "view/renderer.h"

namespace tarn::test {
namespace {

using Commands = ScriptedBoard;

// ---- "#put" ----

struct PutCase {
  std::string line;
  int x, y;  // the cell that changes, for an object at (10, 5)
  // Both are 0 where the line has no word the command knows for them: "#put e green solid" lays
  // kind 0 in colour 0.
  int kind, foreground;
  // Names the case in test listings.
  friend void PrintTo(const PutCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

// gtest wants one fixture class per suite, so a table that needs its own row type gets its own
// class on top of ScriptedBoard.
class Put : public ScriptedBoard, public ::testing::WithParamInterface<PutCase> {};

TEST_P(Put, LaysTerrainNextToTheObjectAndRedraws) {
  BoardPlan plan = boardWith(scriptedObject(10, 5, {"x"}));
  // The cells around the object start as Solid with foreground 2 and background 3, so a laid cell
  // differs from its surroundings even when the result is kind 0, and a background left at 3 would
  // show.
  for (int x = 8; x <= 12; ++x) {
    for (int y = 3; y <= 7; ++y) plan.cells.push_back({x, y, TerrainKind::Solid, 2, 3});
  }
  load(plan);
  // The line goes in after loading because a board file drops blanks at the ends of a line, and
  // some rows depend on them. The "x" in the plan only holds the place.
  setScript(1, {GetParam().line, "#end"});
  const Board before = game.board;
  tick(1);
  const PutCase& c = GetParam();
  // The whole grid is compared, so a line that changes a second cell fails as well.
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) {
      const Cell& cell = game.board.cells[x][y];
      const Cell expected = x == c.x && y == c.y ? Cell{static_cast<int16_t>(c.kind),
                                                        static_cast<int16_t>(c.foreground), 0}
                                                 : before.cells[x][y];
      EXPECT_EQ(cell.kind, expected.kind) << x << ", " << y;
      EXPECT_EQ(cell.foreground, expected.foreground) << x << ", " << y;
      EXPECT_EQ(cell.background, expected.background) << x << ", " << y;
    }
  }
  // With "x" as direction the cell lies under the object itself, so the terrain look is checked
  // only for the neighbours. The page is indexed row first, one beyond the board position: cell
  // 10,6 is at row 7, column 11.
  if (c.x != 10 || c.y != 5) {
    const ScreenCell& drawn = screen.page(terrainPage)[c.y + 1][c.x + 1];
    EXPECT_EQ(drawn.character, terrainGlyph(c.kind));
    EXPECT_EQ(drawn.foreground, c.foreground);
    EXPECT_EQ(drawn.background, 0);
  }
}

// For "#put", n and s go along x while e and w go along y: n from 10,5 is 9,5 and e is 10,6. A
// missing or unknown direction means the object's own cell, as "#put" and "#putn blue fake" show.
INSTANTIATE_TEST_SUITE_P(
    Commands, Put,
    ::testing::Values(PutCase{"#put e red breakable", 10, 6, TerrainKind::Breakable, 4},
                      PutCase{"#put n blue fake", 9, 5, TerrainKind::Fake, 1},
                      PutCase{"#put s red fake", 11, 5, TerrainKind::Fake, 4},
                      PutCase{"#put w blue breakable", 10, 4, TerrainKind::Breakable, 1},
                      PutCase{"#PUT E RED BREAKABLE", 10, 6, TerrainKind::Breakable, 4},
                      PutCase{"#put   e   red   breakable  ", 10, 6, TerrainKind::Breakable, 4},
                      PutCase{"#put x red fake", 10, 5, TerrainKind::Fake, 4},
                      PutCase{"#put e green solid", 10, 6, 0, 0},
                      PutCase{"#put e breakable", 10, 6, TerrainKind::Breakable, 0},
                      PutCase{"#put e red", 10, 6, 0, 0}, PutCase{"#put", 10, 5, 0, 0},
                      PutCase{"#putn blue fake", 10, 5, TerrainKind::Fake, 0}),
    [](const auto& info) { return caseName(info.param.line, info.index); });

TEST_F(Commands, PutOutsideTheGridChangesNothingAtAll) {
  BoardPlan plan;
  // The targets lie just outside the grid: 0,1 and 1,0 here, then 79,13 and 78,14 for the opposite
  // corner.
  plan.objects.push_back(scriptedObject(1, 1, {"#put n red fake", "#put w red fake", "#end"}));
  plan.objects.push_back(scriptedObject(78, 13, {"#put s red fake", "#put e red fake", "#end"}));
  plan.objects.push_back(scriptedObject(0, 5, {"#put x red fake", "#end"}));
  // One step further from these coordinates no longer fits in 16 bits, so a target that wrapped
  // round would be a different position.
  plan.objects.push_back(scriptedObject(32767, -32768, {"#put s red fake", "#put w red", "#end"}));
  load(plan);
  const Board before = game.board;
  const std::string pagesBefore =
      dumpPage(screen, 0) + dumpPage(screen, 1) + dumpPage(screen, 2) + dumpPage(screen, 3);
  tick(3);
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) {
      EXPECT_EQ(game.board.cells[x][y].kind, before.cells[x][y].kind);
      EXPECT_EQ(game.board.cells[x][y].foreground, before.cells[x][y].foreground);
    }
  }
  EXPECT_EQ(dumpPage(screen, 0) + dumpPage(screen, 1) + dumpPage(screen, 2) + dumpPage(screen, 3),
            pagesBefore)
      << "not even a redraw";
}

TEST_F(Commands, PutFromOffTheGridOntoItsEdgeLaysTheCell) {
  // The target cell decides, not the object's place: from x 0, s gives x 1, which is on the board.
  load(boardWith(scriptedObject(0, 5, {"#put s red fake", "#end"})));
  tick(1);
  EXPECT_EQ(game.board.cells[1][5].kind, TerrainKind::Fake);
  EXPECT_EQ(game.board.cells[1][5].foreground, 4);
}

// ---- "#give" ----

struct GiveCase {
  std::string line;
  int ammo, torches, health;  // added
  std::string message;        // "" when none is posted
  // Names the case in test listings.
  friend void PrintTo(const GiveCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class Give : public ScriptedBoard, public ::testing::WithParamInterface<GiveCase> {};

TEST_P(Give, AddsOneDigitAndPostsTheMessages) {
  BoardPlan plan = boardWith(scriptedObject(10, 5, {"x", "#end"}));
  // Health 50 and ammo 3 leave room below the limits, so the full gift shows in the sums.
  plan.health = 50;
  plan.ammo = 3;
  load(plan);
  setScript(1, {GetParam().line, "#end"});
  const int torches = player().torches;
  tick(1);
  const GiveCase& c = GetParam();
  EXPECT_EQ(player().ammo, 3 + c.ammo);
  EXPECT_EQ(player().torches, torches + c.torches);
  EXPECT_EQ(player().health, 50 + c.health);
  EXPECT_EQ(game.messageText, c.message);
  EXPECT_EQ(game.messagePending, !c.message.empty());
}

// Compared letter for letter with the posted message, so a change of wording in the game must be
// made here too.
const std::string badAmount = "Invalid #give typea <number>!";
const std::string badType = "Invalid #give <type> number!";

// The last digit counts: 25 gives 5, and 10 gives 0 without a message. The blank after the type
// matters as well: "#give ammo" fails on the type, "#give ammo " on the amount.
INSTANTIATE_TEST_SUITE_P(
    Commands, Give,
    ::testing::Values(
        GiveCase{"#give ammo 5", 5, 0, 0, ""}, GiveCase{"#give torch 7", 0, 7, 0, ""},
        GiveCase{"#give health 9", 0, 0, 9, ""}, GiveCase{"#GIVE AMMO 4", 4, 0, 0, ""},
        GiveCase{"#give ammo 25", 5, 0, 0, ""}, GiveCase{"#give ammo 10", 0, 0, 0, ""},
        GiveCase{"#give ammo five", 0, 0, 0, badAmount}, GiveCase{"#give ammo", 0, 0, 0, badType},
        GiveCase{"#give ammo ", 0, 0, 0, badAmount}, GiveCase{"#give gold 5", 0, 0, 0, badType},
        GiveCase{"#give  ammo 5", 0, 0, 0, badType}, GiveCase{"#give", 0, 0, 0, badType},
        GiveCase{"#giveammo 5", 0, 0, 0, badType}),
    [](const auto& info) { return caseName(info.param.line, info.index); });

TEST_F(Commands, GiveRedrawsTheStatusPanelWithItsLimits) {
  BoardPlan plan = boardWith(scriptedObject(10, 5, {"#give health 9", "#give ammo 8", "#end"}));
  plan.health = 96;
  plan.ammo = 9998;
  load(plan);
  tick(2);
  // 96 + 9 would be 105 and 9998 + 8 would be 10006; both stop at their limits.
  EXPECT_EQ(player().health, 100) << "kept at the maximum";
  EXPECT_EQ(player().ammo, 10000);
  EXPECT_EQ(shownText(16, 3, 36), "Health:   100/  100    Ammo: 10000");
}

// ---- "#cycle" ----

struct CycleCase {
  std::string line;
  int cycle;  // from 4
  bool beeps;
  // Names the case in test listings.
  friend void PrintTo(const CycleCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class Cycle : public ScriptedBoard, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(Cycle, TakesTheDigitInColumnEightOrBeeps) {
  // The first line sets the pace to 4, a value no accepted row gives, so a 4 at the end means the
  // tested line was refused.
  load(boardWith(scriptedObject(10, 5, {"#cycle 4", GetParam().line, "#end"})));
  tick(1);
  screen.clearSounds();
  tick(5);  // the second line's step
  EXPECT_EQ(object().cycle, GetParam().cycle);
  const std::vector<SoundEvent> beep = {{SoundEvent::Kind::Beep, "", 0, 0}};
  EXPECT_EQ(screen.sounds(), GetParam().beeps ? beep : std::vector<SoundEvent>{});
}

// Only column 8 is read: "#cycle 12" gives 1, "#cycle-9" gives 9, and "#cycle  3" beeps because
// its column 8 is a blank.
INSTANTIATE_TEST_SUITE_P(
    Commands, Cycle,
    ::testing::Values(CycleCase{"#cycle 2", 2, false}, CycleCase{"#CYCLE 7", 7, false},
                      CycleCase{"#Cycle 0", 0, false}, CycleCase{"#cycle 12", 1, false},
                      CycleCase{"#cycle x", 4, true}, CycleCase{"#cycle", 4, true},
                      CycleCase{"#cycle  3", 4, true}, CycleCase{"#cycle-9", 9, false}),
    [](const auto& info) { return caseName(info.param.line, info.index); });

TEST_F(Commands, PaceOutsideItsRangeIsBroughtBackByTheStep) {
  load(boardWith(scriptedObject(10, 5, {"#end"})));
  // A script can only set 0 to 9, so the out-of-range pace is written straight into the object.
  // The tick counter is set with it so that one tick is enough for the step.
  object().cycle = 30;
  object().tick = 30;
  tick(1);
  EXPECT_EQ(object().cycle, 10);
  object().cycle = -4;
  tick(1);
  EXPECT_EQ(object().cycle, 0);
}

// ---- moves ----

struct MoveCase {
  std::string line;
  int dx, dy;
  // Names the case in test listings.
  friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }
};

class Move : public ScriptedBoard, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Move, StepsOneCellWithoutLookingAndRedraws) {
  BoardPlan plan = boardWith(scriptedObject(10, 5, {"x"}));
  // Solid terrain on all four sides: a move that looked at its target would stay put.
  plan.cells = {{9, 5, TerrainKind::Solid},
                {11, 5, TerrainKind::Solid},
                {10, 4, TerrainKind::Solid},
                {10, 6, TerrainKind::Solid}};
  load(plan);
  setScript(1, {GetParam().line, "#end"});
  tick(1);
  const int x = 10 + GetParam().dx;
  const int y = 5 + GetParam().dy;
  EXPECT_EQ(object().x, x);
  EXPECT_EQ(object().y, y);
  EXPECT_EQ(shown(y + 1, x + 1).character, 1);
  if (GetParam().dx != 0 || GetParam().dy != 0) {
    EXPECT_EQ(shown(6, 11).character, ' ') << "the old cell is empty again";
  }
}

// Here n is one up in y, unlike "#put n", which goes along x. Test names hold only letters, digits
// and underscores, in which "/e", "/e " and " /e" are alike, hence the index beside the line.
INSTANTIATE_TEST_SUITE_P(Commands, Move,
                         ::testing::Values(MoveCase{"/n", 0, -1}, MoveCase{"/u", 0, -1},
                                           MoveCase{"/s", 0, 1}, MoveCase{"/d", 0, 1},
                                           MoveCase{"/e", 1, 0}, MoveCase{"/r", 1, 0},
                                           MoveCase{"/w", -1, 0}, MoveCase{"/l", -1, 0},
                                           MoveCase{"/E", 1, 0}, MoveCase{"/e ", 0, 0},
                                           MoveCase{" /e", 0, 0}, MoveCase{"/east", 0, 0}),
                         [](const auto& info) { return caseName(info.param.line, info.index); });

TEST_F(Commands, ObjectWalkedOffTheBoardIsDrawnOnlyWhereThePageReaches) {
  std::vector<std::string> script = {"/e", "/w"};
  for (int n = 0; n < 12; ++n) script.push_back("/s");
  script.insert(script.end(), {"/e", "/e", "#end"});
  BoardPlan plan = boardWith(scriptedObject(78, 13, script));
  // The plan counts its objects from 0, the loaded board from 1.
  plan.objects[0].glyph = 'Q';
  load(plan);
  tick(1);
  EXPECT_EQ(object().x, 79);
  EXPECT_EQ(shown(14, 80).character, 'Q') << "over the frame's right side";
  // One tick for "/w", back to x 78, and eleven for "/s": 13 + 11 = 24, drawn on row 25.
  tick(1 + 11);
  EXPECT_EQ(object().y, 24);
  EXPECT_EQ(shown(25, 79).character, 'Q') << "on the last row of the page";
  const std::string lastOnPage = dumpPage(screen, gamePage);
  // The twelfth "/s" leaves the page at y 25, then two "/e" go from 78 to 80. The object stays
  // active and keeps moving although nothing is drawn.
  tick(1 + 2);
  EXPECT_EQ(object().x, 80);
  EXPECT_EQ(object().y, 25);
  EXPECT_EQ(object().active, 1);
  EXPECT_EQ(dumpPage(screen, gamePage), lastOnPage) << "off the page nothing more is drawn";
}

TEST_F(Commands, PositionsSaturateFarOffTheBoard) {
  BoardPlan plan;
  plan.objects.push_back(scriptedObject(32767, 32767, {"/e", "/s", "/w", "#end"}));
  plan.objects.push_back(scriptedObject(-32768, -32768, {"/w", "/n", "/e", "#end"}));
  load(plan);
  tick(2);
  EXPECT_EQ(game.board.objects[1].x, 32767);
  EXPECT_EQ(game.board.objects[1].y, 32767);
  EXPECT_EQ(game.board.objects[2].x, -32768);
  EXPECT_EQ(game.board.objects[2].y, -32768);
  // The step back starts from the limit itself: the moves that were held there leave no excess to
  // work off first.
  tick(1);
  EXPECT_EQ(game.board.objects[1].x, 32766);
  EXPECT_EQ(game.board.objects[2].x, -32767);
}

// ---- "#end", other lines ----

TEST_F(Commands, EndRepeatsItsLine) {
  load(boardWith(scriptedObject(10, 5, {"#give ammo 1", "#end", "#give ammo 1"})));
  tick(10);
  EXPECT_EQ(player().ammo, 1);
  EXPECT_EQ(object().currentLine, 1);
}

TEST_F(Commands, LinesThatAreNoCommandDoNothingButStillServeEvents) {
  load(boardWith(scriptedObject(10, 5, {"hello", "", "#zap", "/x", "#end", ";touch", "#end"})));
  const Board before = game.board;
  const std::string pageBefore = dumpPage(screen, gamePage);
  tick(1);
  EXPECT_EQ(dumpPage(screen, gamePage), pageBefore);
  touch(1);
  tick(1);
  EXPECT_EQ(object().currentLine, 6);
  EXPECT_EQ(object().x, before.objects[1].x);
  EXPECT_EQ(player().ammo, before.player.ammo);
}

}  // namespace
}  // namespace tarn::test
