/*
 * Plays single steps on small boards and checks what each one leaves behind: position, direction,
 * tunes, clicks, touch flags and the drawn page. A test fills a BoardPlan, hands it to startWith,
 * sends keys and then reads the state back through the fixture's helpers. Changes made directly to
 * board() come after startWith, since they alter the board already in play. The player starts at
 * 1, 1 unless the plan says otherwise, so most obstacles sit at 2, 1 and are met with one press of
 * Right.
 */
#include "game/tunes.h"
#include "game_fixture.h"

namespace tarn::test {
namespace {

using Movement = GameTest;

// One kind of terrain placed at 2, 1, with whether a step from 1, 1 gets in and the exact tunes it
// causes. An empty list means the step must play no tune.
struct TerrainCase {
  int kind;
  bool enters;
  std::vector<std::string> tunes;
  // Names the case in test listings.
  friend void PrintTo(const TerrainCase& c, std::ostream* out) { *out << "kind " << c.kind; }
};

class WalkInto : public GameTest, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(WalkInto, TerrainDecidesAndKeepsItsKind) {
  BoardPlan plan;
  plan.cells = {{2, 1, GetParam().kind, 6, 0}};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(GetParam().enters ? 2 : 1, 1));
  // The whole list is compared, so an extra tune fails the case just as a missing one does.
  EXPECT_EQ(tunes(), GetParam().tunes);
  EXPECT_EQ(board().cells[2][1].kind, GetParam().kind);  // only shots break walls
  // Direction and click are expected of a blocked step too, not only of one that moves the player.
  EXPECT_EQ(game.lastDirection, Direction::Right);
  EXPECT_EQ(stepClicks(), 1);
  // Glyph 2 is the player, looked up wherever the step ended, so a blocked player must still be
  // drawn at 1, 1.
  EXPECT_EQ(glyphOnBoard(player().x, player().y), 2);
}

// Kinds given as bare numbers, negative and very large ones included, must let the player in
// silently and stay stored unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WalkInto,
    ::testing::Values(
        TerrainCase{TerrainKind::Normal, false, {}}, TerrainCase{TerrainKind::Space, true, {}},
        TerrainCase{TerrainKind::Solid, false, {}}, TerrainCase{TerrainKind::Fake, true, {}},
        TerrainCase{TerrainKind::Breakable, false, {}}, TerrainCase{TerrainKind::Line, false, {}},
        TerrainCase{TerrainKind::Water, false, {"MBO0l32>>>c>c"}},
        TerrainCase{TerrainKind::DoubleLines, false, {}},
        TerrainCase{TerrainKind::Passage, true, {"MBO2l32cegc#fg#df#ad#ga#eg#>c"}},
        TerrainCase{0, true, {}}, TerrainCase{8, true, {}}, TerrainCase{18, true, {}},
        TerrainCase{21, true, {}}, TerrainCase{-3, true, {}}, TerrainCase{30000, true, {}}));

TEST_F(Movement, WaterStopsThePlayerWithAMessageAtEveryAttempt) {
  BoardPlan plan;
  plan.cells = {{2, 1, TerrainKind::Water, 9}};
  startWith(plan);
  press(keys::Right);
  EXPECT_TRUE(game.messagePending);
  EXPECT_EQ(game.messageText, "Your way is blocked by water!");
  // The message is set by the step, but its text on row 23 is checked only after a further tick.
  tick();
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 31), "Your way is blocked by water!");
  // Cleared by hand so that the next check can pass only if the second attempt raises the message
  // again.
  game.messagePending = false;
  press(keys::Right);
  EXPECT_TRUE(game.messagePending);
  EXPECT_EQ(tunes(), (std::vector<std::string>{tunes::blockedByWater, tunes::blockedByWater}));
  EXPECT_EQ(playerAt(), std::make_pair(1, 1));
}

// The steps land on 2, then 3, then 2 again. Three tunes are expected, so coming back to a passage
// already visited counts like a first visit.
TEST_F(Movement, EveryStepOntoAPassagePlaysItsTune) {
  BoardPlan plan;
  plan.cells = cellRow(2, 1, 2, TerrainKind::Passage);
  startWith(plan);
  press(keys::Right);
  press(keys::Right);
  press(keys::Left);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_EQ(tunes(), std::vector<std::string>(3, tunes::passage));
}

TEST_F(Movement, TheStepShowsOnTheScreen) {
  BoardPlan plan;
  plan.startX = 10;
  plan.startY = 5;
  plan.cells = {{10, 5, TerrainKind::Fake, 4}};
  startWith(plan);
  press(keys::Down);
  EXPECT_EQ(glyphOnBoard(10, 6), 2);
  // Screen rows and columns are the board's y and x plus one for the frame: cell 10, 6 is row 7,
  // column 11.
  EXPECT_EQ(shown(7, 11).foreground, 15);
  EXPECT_EQ(shown(7, 11).background, 1);
  EXPECT_EQ(glyphOnBoard(10, 5), 178);  // the terrain page shows through where it stood
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 62),
            "Health:   100/  100    Ammo:     0    Player (x, y): 10 /  6");
}

// A start cell on the border, a key that leads off the board, a key that leads back in, and the
// direction expected after the outward one.
struct EdgeCase {
  int startX, startY;
  std::string outward, inward;
  int16_t direction;
  // Names the case in test listings.
  friend void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.startX << "," << c.startY << " " << c.direction;
  }
};

class AtTheEdge : public GameTest, public ::testing::WithParamInterface<EdgeCase> {};

// Without a probe the second waiting key is not discarded: it moves the player on the next tick.
TEST_P(AtTheEdge, TheArrowRefreshesAndClicksWithoutAProbe) {
  const EdgeCase& edge = GetParam();
  BoardPlan plan;
  plan.startX = edge.startX;
  plan.startY = edge.startY;
  startWith(plan);
  // Both keys are queued before the first tick. The outward one is used up there without a move,
  // and the inward one must survive for the second tick.
  screen.pressKey(edge.outward);
  screen.pressKey(edge.inward);
  tick();
  EXPECT_EQ(playerAt(), std::make_pair(edge.startX, edge.startY));
  EXPECT_EQ(game.lastDirection, edge.direction);
  EXPECT_EQ(stepClicks(), 1);
  EXPECT_EQ(glyphOnBoard(edge.startX, edge.startY), 2);
  tick();
  EXPECT_NE(playerAt(), std::make_pair(edge.startX, edge.startY));
}

// Two corners cover the four edges: 1, 1 for up and left, 78, 13 for right and down.
INSTANTIATE_TEST_SUITE_P(
    Edges, AtTheEdge,
    ::testing::Values(EdgeCase{1, 1, keys::Up, keys::Down, Direction::Up},
                      EdgeCase{1, 1, keys::Left, keys::Right, Direction::Left},
                      EdgeCase{78, 13, keys::Right, keys::Left, Direction::Right},
                      EdgeCase{78, 13, keys::Down, keys::Up, Direction::Down}));

// The probe drops two waiting keys, so a held arrow key does not build up a queue of moves.
TEST_F(Movement, EachProbeDiscardsUpToTwoWaitingKeys) {
  // A move uses up to three keys, the one read and two dropped. With 7 waiting, the first move
  // leaves 4, the second leaves 1 and the third takes the last, so x goes from 1 to 4.
  for (const auto& [pressed, moves] :
       std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 2}, {7, 3}}) {
    BoardPlan plan;
    plan.startY = 5;
    startWith(plan);
    for (int i = 0; i < pressed; ++i) screen.pressKey(keys::Right);
    // One tick per key pressed is more than enough to empty the queue, so the final x shows the
    // full number of moves.
    tick(pressed);
    EXPECT_EQ(player().x, 1 + moves) << pressed << " keys";
  }
}

TEST_F(Movement, AnActiveObjectBlocksAndIsTouched) {
  BoardPlan plan;
  plan.objects = {{"Sign", 2, 1, 14, 0, 'S', {"#end", ":touch", "$Hello"}}};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(1, 1));
  // Objects and their events count from 1, so index 1 is the plan's first object. Walking into it
  // must raise the touch flag without raising the shot flag.
  EXPECT_TRUE(board().events[1].touchPending);
  EXPECT_FALSE(board().events[1].shotPending);
}

TEST_F(Movement, ARemovedObjectMakesEvenAWallPassable) {
  BoardPlan plan;
  plan.cells = {{2, 1, TerrainKind::Solid}};
  plan.objects = {{"Gone", 2, 1, 14, 0, 'G', {"#end"}}};
  startWith(plan);
  // The plan places a live object, so it is switched off only once the board is running. Its
  // inactive record then outweighs the solid wall in the same cell.
  board().objects[1].active = 0;
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_FALSE(board().events[1].touchPending);
}

// The active flags of two objects sharing a cell, and what one step into that cell must do to the
// player and to each object.
struct TwoObjectsCase {
  int firstActive, secondActive;
  bool enters, firstTouched, secondTouched;
  // Names the case in test listings.
  friend void PrintTo(const TwoObjectsCase& c, std::ostream* out) {
    *out << c.firstActive << "," << c.secondActive;
  }
};

class TwoObjectsOnACell : public GameTest, public ::testing::WithParamInterface<TwoObjectsCase> {};

// Blocking and touching are separate results. With 1, 0 the first object is touched, yet the
// inactive second one has the last word and the player enters. With 0, 1 the second blocks and
// only it is touched.
TEST_P(TwoObjectsOnACell, TheLaterOneDecidesAndEveryActiveOneIsTouched) {
  const TwoObjectsCase& c = GetParam();
  BoardPlan plan;
  plan.objects = {{"One", 2, 1, 14, 0, '1', {"#end"}}, {"Two", 2, 1, 14, 0, '2', {"#end"}}};
  startWith(plan);
  board().objects[1].active = static_cast<int16_t>(c.firstActive);
  board().objects[2].active = static_cast<int16_t>(c.secondActive);
  press(keys::Right);
  EXPECT_EQ(player().x, c.enters ? 2 : 1);
  EXPECT_EQ(board().events[1].touchPending, c.firstTouched);
  EXPECT_EQ(board().events[2].touchPending, c.secondTouched);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoObjectsOnACell,
                         ::testing::Values(TwoObjectsCase{1, 1, false, true, true},
                                           TwoObjectsCase{1, 0, true, true, false},
                                           TwoObjectsCase{0, 1, false, false, true},
                                           TwoObjectsCase{0, 0, true, false, false}));

TEST_F(Movement, RunningIntoALiveCreatureKillsItAndTakesItsCell) {
  BoardPlan plan;
  plan.score = 50;
  plan.creatures = {{CreatureKind::Ruffian, 2, 1, 4}};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  // The collision costs 10 health, from 100 to 90, and adds 100 to the 50 points the plan starts
  // with.
  EXPECT_EQ(player().health, 90);
  EXPECT_EQ(player().score, 150);
  EXPECT_EQ(board().creatures[1].alive, 0);
  EXPECT_EQ(board().creatures[1].kind, CreatureKind::None);  // swept on the same tick
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBO0l32c>cd#"});
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 21), "Health:    90/  100");
}

TEST_F(Movement, ADeadCreaturesRecordIsFreeForThePlayer) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::StillFace, 2, 1}};
  startWith(plan);
  // Marked dead after the start, so the tick below can clear the record before the player arrives.
  // Unchanged health and score and the absence of a tune show that no collision took place.
  board().creatures[1].alive = 0;
  tick();  // the sweep
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(2, 1));
  EXPECT_EQ(player().health, 100);
  EXPECT_EQ(player().score, 0);
  EXPECT_TRUE(tunes().empty());
}

// Health 5 less the 10 of a collision gives -5, which drawing the panel writes back as 0. The end
// of the game comes one tick later and leaves health at -1, so the two values must be checked on
// either side of that tick.
TEST_F(Movement, ACollisionBelowZeroHealthShowsZeroThenEndsTheGame) {
  BoardPlan plan;
  plan.health = 5;
  plan.creatures = {{CreatureKind::Ruffian, 2, 1}};
  startWith(plan);
  press(keys::Right);
  EXPECT_EQ(player().health, 0);  // the status panel cut -5 back
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 21), "Health:     0/  100");
  tick();
  EXPECT_EQ(player().health, -1);
  EXPECT_EQ(tunes(), (std::vector<std::string>{tunes::playerHitsCreature, tunes::gameOver}));
}

// The same board played with the arrows on a screen of its own.
struct ArrowPlayer {
  // Loads the board from a file into a second, independent game. The fixed seed makes its random
  // choices repeatable, and sounds are cleared last so that only those of the steps remain for
  // comparison.
  explicit ArrowPlayer(const std::string& board) {
    startGame(game);
    seedRandom(game.random, 7);
    loadBoardOnScreen(game.display, board, false);
    screen.clearSounds();
  }
  void press(const std::string& key) {
    screen.pressKey(key);
    runTicks(game, 1);
  }
  // Must stay declared before game, which is constructed from it: members are initialised in order
  // of declaration.
  MemoryScreen screen;
  GameState game{screen};
};

// s w a d s and their capitals walk as the arrows do: the same cells, the same direction for
// the next shot, the same pages and clicks, into a wall and at the board's edge too.
TEST_F(Movement, WASDWalkAsTheArrowsDo) {
  BoardPlan plan;
  plan.startX = 2;
  plan.startY = 1;
  plan.cells = {{3, 2, TerrainKind::Solid, 7}};
  startWith(plan);
  // Reads the board from test.tbk in the fixture's folder, so it has to come after startWith.
  ArrowPlayer arrows(here.dir().file("test.tbk"));
  struct Step {
    std::string letter, arrow;
    std::pair<int, int> at;
    int16_t direction;
  };
  // Three of the steps go nowhere but still turn the player: "D" at 2, 2 meets the wall at 3, 2,
  // the second "W" meets the top edge at 2, 1, and the last "a" meets the left edge at 1, 1.
  const std::vector<Step> steps = {
      {"s", keys::Down, {2, 2}, Direction::Down}, {"w", keys::Up, {2, 1}, Direction::Up},
      {"a", keys::Left, {1, 1}, Direction::Left}, {"d", keys::Right, {2, 1}, Direction::Right},
      {"s", keys::Down, {2, 2}, Direction::Down}, {"D", keys::Right, {2, 2}, Direction::Right},
      {"W", keys::Up, {2, 1}, Direction::Up},     {"W", keys::Up, {2, 1}, Direction::Up},
      {"A", keys::Left, {1, 1}, Direction::Left}, {"a", keys::Left, {1, 1}, Direction::Left},
      {"S", keys::Down, {1, 2}, Direction::Down},
  };
  for (const Step& step : steps) {
    press(step.letter);
    arrows.press(step.arrow);
    EXPECT_EQ(playerAt(), step.at) << step.letter;
    EXPECT_EQ(game.lastDirection, step.direction) << step.letter;
    // Comparing whole pages after each step names the first letter at which the two games part,
    // rather than just a different end state.
    EXPECT_EQ(dumpPage(screen, gamePage), dumpPage(arrows.screen, gamePage)) << step.letter;
  }
  EXPECT_EQ(screen.sounds(), arrows.screen.sounds());
  // One click per step, the three blocked ones included.
  EXPECT_EQ(stepClicks(), static_cast<int>(steps.size()));
}

}  // namespace
}  // namespace tarn::test
