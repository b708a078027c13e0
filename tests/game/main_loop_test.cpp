#include <utility>

#include "game/game_over.h"
#include "game_fixture.h"

namespace tarn::test {
namespace {

using MainLoop = GameTest;

// How long each of a run of ticks lasts on the virtual clock.
std::vector<Micros> tickLengths(GameState& game, MemoryScreen& screen, int count) {
  std::vector<Micros> lengths;
  for (int i = 0; i < count; ++i) {
    const Micros before = screen.now();
    runTicks(game, 1);
    lengths.push_back(screen.now() - before);
  }
  return lengths;
}

struct SpeedCase {
  int gameSpeed;
  Micros tickLength;
  // Names the case in test listings.
  friend void PrintTo(const SpeedCase& c, std::ostream* out) { *out << "speed " << c.gameSpeed; }
};

class TickLength : public GameTest, public ::testing::WithParamInterface<SpeedCase> {};

// A pass lasts 20 microseconds; 0 and 1 both make every pass a tick.
TEST_P(TickLength, IsTheSpeedTimesAPass) {
  start(GetParam().gameSpeed);
  for (Micros length : tickLengths(game, screen, 5)) {
    EXPECT_EQ(length, GetParam().tickLength);
  }
  EXPECT_EQ(game.tickCount, 5);
}

// A recording played back at its pace wakes for every tick, and each lasts as long.
struct PlayingBack : GameTape {
  bool playsBack() const override { return true; }
};

TEST_P(TickLength, IsTheSameWhenEveryTickIsWokenFor) {
  PlayingBack tape;
  useTape(game, tape);
  start(GetParam().gameSpeed);
  for (Micros length : tickLengths(game, screen, 5)) {
    EXPECT_EQ(length, GetParam().tickLength);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TickLength,
                         ::testing::Values(SpeedCase{0, 20}, SpeedCase{1, 20}, SpeedCase{2, 40},
                                           SpeedCase{500, 10'000}, SpeedCase{10000, 200'000}));

// A screen whose timed waits end a little late, as on a busy machine.
class LateScreen : public MemoryScreen {
 protected:
  void waitForInput(Micros deadline) override {
    MemoryScreen::waitForInput(deadline);
    if (deadline != forever) advanceClock(3'000);
  }
};

// The tick on which a wandering creature first acts, and the tick on which an arrow key pressed
// at `keyAt` moves the player, in a loop that sleeps over the ticks between (lookAhead) or wakes
// for each (1).
std::pair<int64_t, int64_t> actingAndMovingTicks(Micros keyAt, int64_t lookAhead) {
  InTempDir here;
  LateScreen screen;
  GameState game(screen);
  game.settings.gameSpeed = 500;
  startGame(game);
  seedRandom(game.random, 9);
  BoardPlan plan;
  plan.startX = 10;
  plan.startY = 10;
  plan.creatures = {{CreatureKind::Wanderer, 40, 5, 13}};
  loadBoardOnScreen(game.display, plan.writeTo("walk.tbk"), false);
  screen.pressKeyAt(screen.now() + keyAt, keys::Up);
  int64_t acted = 0;
  int64_t moved = 0;
  const Creature start = game.board.creatures[1];
  for (int64_t i = 0; i < 600; ++i) {
    runTicks(game, 1, lookAhead == 1 ? 1 : lookAhead - i);
    const Creature& now = game.board.creatures[1];
    if (acted == 0 && (now.x != start.x || now.y != start.y)) acted = game.tickCount;
    if (moved == 0 && game.board.player.y != 10) moved = game.tickCount;
  }
  return {acted, moved};
}

// A loop that wakes late for the tick on which something happens reads the key that came after
// that tick was due and before the loop woke on that tick, as the loop that wakes for every tick
// does: it sleeps over the ticks before it, not over that one.
TEST(SleepingLoop, AKeyThatCameWhileItWokeLateIsReadOnTheTickItWokeFor) {
  const Micros tick = 500 * passMicros;
  const int64_t acts = actingAndMovingTicks(0, 1).first;
  ASSERT_GT(acts, 1);
  for (const Micros late : {1'000, 2'000}) {
    const Micros keyAt = acts * tick + late;
    EXPECT_EQ(actingAndMovingTicks(keyAt, 600), std::make_pair(acts, acts)) << late;
    EXPECT_EQ(actingAndMovingTicks(keyAt, 1), std::make_pair(acts, acts)) << late;
  }
}

TEST_F(MainLoop, ShotsInFlightShortenTheDelay) {
  BoardPlan plan;
  plan.startY = 5;
  plan.ammo = 10;
  startWith(plan, 1000);

  press(keys::Right);  // faces right, at (2, 5)
  EXPECT_EQ(game.tickDelay, 1000);
  std::vector<int> delays;
  for (int shots = 1; shots <= 3; ++shots) {
    press(keys::Space);
    delays.push_back(game.tickDelay);  // set before the shot was fired
  }
  tick();
  delays.push_back(game.tickDelay);
  EXPECT_EQ(delays, (std::vector<int>{1000, 1000, 500, 333}));
  EXPECT_EQ(board().shotsInFlight, 3);
  // The next tick waits 333 passes.
  EXPECT_EQ(tickLengths(game, screen, 1)[0], 333 * 20);

  while (board().shotsInFlight > 0 && game.tickCount < 5000) tick();
  ASSERT_EQ(board().shotsInFlight, 0);
  tick();
  EXPECT_EQ(game.tickDelay, 1000);
}

TEST_F(MainLoop, ANewSpeedTakesEffectOnTheNextTick) {
  start(500);
  screen.setFunctionKeyHandler(FunctionKey::F2, [this] { game.settings.gameSpeed = 1000; });
  screen.pressKeyAt(screen.now() + 1000, keys::F2);
  // The wait in progress keeps its length; the tick then takes the new speed.
  EXPECT_EQ(tickLengths(game, screen, 2), (std::vector<Micros>{10'000, 20'000}));
}

TEST_F(MainLoop, AFunctionKeyDuringTheIdlePassesRunsAtOnce) {
  start(10000);
  const Micros started = screen.now();
  std::vector<Micros> handledAt;
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] { handledAt.push_back(screen.now()); });
  screen.pressKeyAt(started + 1000, keys::F2);
  tick();
  EXPECT_EQ(handledAt, std::vector<Micros>{started + 1000});
  EXPECT_EQ(screen.now(), started + 200'000);  // the rest of the passes are waited out
}

TEST_F(MainLoop, AfterALongMenuTheScheduleStartsAgainFromNow) {
  start(500);
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] { screen.advanceClock(5'000'000); });
  screen.pressKeyAt(screen.now() + 3000, keys::F2);
  const Micros started = screen.now();
  tick();
  EXPECT_EQ(screen.now(), started + 5'003'000);  // the tick runs as the menu is left
  // No burst of ticks to catch up: the following ticks keep their length.
  EXPECT_EQ(tickLengths(game, screen, 3), (std::vector<Micros>{10'000, 10'000, 10'000}));
}

TEST_F(MainLoop, TicksKeepTheirScheduleWhenATickItselfTakesTime) {
  start(500);
  const TestTurns slowTurns([&](GameState&) { screen.advanceClock(3000); });
  game.objectScheduler = &slowTurns;
  const Micros started = screen.now();
  tick(10);
  EXPECT_EQ(screen.now(), started + 10 * 10'000 + 3000);
}

// A board where nothing moves and no objects, once its title has gone: the loop rests there
// until a key comes.
class RestingLoop : public GameTest {
 protected:
  void SetUp() override {
    BoardPlan plan;
    plan.startX = 10;
    plan.startY = 5;
    startWith(plan, 500);
    game.objectScheduler = nullptr;  // objects' turns could come on any tick
    tick(200);
    settled = screen.now();
  }
  Micros settled = 0;
};

// The tick that reads the key, the same by count as ever, runs when the key comes rather than
// at its deadline, and the ticks after it keep their own; a second key in the same tick's time
// waits for the deadline of the first one's tick.
TEST_F(RestingLoop, AKeyIsAnsweredAtOnceAndTheScheduleStays) {
  screen.pressKeyAt(settled + 123'456, keys::Right);
  screen.pressKeyAt(settled + 125'000, keys::Right);
  runTicks(game, 13, 1000);
  EXPECT_EQ(player().x, 11);
  EXPECT_EQ(screen.now(), settled + 123'456);
  runTicks(game, 1, 1000);
  EXPECT_EQ(player().x, 12);
  EXPECT_EQ(screen.now(), settled + 130'000);
  // That was the fourteenth tick; woken for each, the next ones come at their deadlines.
  runTicks(game, 1, 1);
  EXPECT_EQ(screen.now(), settled + 150'000);
  runTicks(game, 1, 1);
  EXPECT_EQ(screen.now(), settled + 160'000);
}

// A loop that wakes for every tick reads the key at the tick's deadline.
TEST_F(RestingLoop, WokenForEveryTickAKeyWaitsForItsTick) {
  screen.pressKeyAt(settled + 123'456, keys::Right);
  for (int n = 0; n < 13; ++n) runTicks(game, 1, 1);
  EXPECT_EQ(player().x, 11);
  EXPECT_EQ(screen.now(), settled + 130'000);
}

class IgnoredKey : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(IgnoredKey, ChangesNothing) {
  BoardPlan plan;
  plan.startX = 5;
  plan.startY = 5;
  plan.ammo = 3;
  startWith(plan);
  const std::string before = dumpPage(screen, gamePage);
  press(GetParam());
  EXPECT_EQ(player().x, 5);
  EXPECT_EQ(player().y, 5);
  EXPECT_EQ(player().ammo, 3);
  EXPECT_EQ(game.lastDirection, Direction::None);
  EXPECT_FALSE(game.display.justMoved);
  EXPECT_TRUE(screen.sounds().empty());
  EXPECT_EQ(dumpPage(screen, gamePage), before);
}

INSTANTIATE_TEST_SUITE_P(Keys, IgnoredKey,
                         ::testing::Values("q", "h", "H", "m", "K", keys::Enter, keys::Esc,
                                           keys::Tab, keys::Home, keys::End, keys::PageUp,
                                           keys::Delete));

// Extended keys are recognised by their lower-cased scan code letters: Alt+F1, F4, F6 and F9 are
// NUL and h, k, m and p, and move as Up, Left, Right and Down do.
TEST_F(MainLoop, ArrowLettersAreFoundInEitherCase) {
  BoardPlan plan;
  plan.startX = 5;
  plan.startY = 5;
  startWith(plan);
  const auto scan = [](char code) { return std::string{'\0', code}; };
  const std::vector<std::pair<std::string, std::pair<int, int>>> moves = {
      {scan('H'), {5, 4}}, {scan('m'), {6, 4}}, {scan('P'), {6, 5}}, {scan('k'), {5, 5}},
      {scan('h'), {5, 4}}, {scan('M'), {6, 4}}, {scan('p'), {6, 5}}, {scan('K'), {5, 5}},
  };
  for (const auto& [key, at] : moves) {
    press(key);
    EXPECT_EQ(playerAt(), at);
  }
}

TEST_F(MainLoop, AMessageCyclesItsColoursFor80RoundsThenRetires) {
  BoardPlan plan;
  plan.cells = {{2, 1, TerrainKind::Water, 9}};
  startWith(plan);
  press(keys::Right);
  ASSERT_TRUE(game.messagePending);

  std::vector<int> colours;
  for (int i = 0; i < 1201; ++i) {
    tick();
    colours.push_back(shown(23, 3).foreground);
  }
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 31), "Your way is blocked by water!");
  EXPECT_EQ(std::vector<int>(colours.begin(), colours.begin() + 17),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 2}));
  EXPECT_EQ(colours[1199], 15);
  EXPECT_EQ(colours[1200], 0);
  EXPECT_FALSE(game.messagePending);
  EXPECT_EQ(shown(23, 2).foreground, 15);  // the border keeps its colour
  tick(30);
  EXPECT_EQ(shown(23, 3).foreground, 0);  // stays in colour 0 until overwritten
}

TEST_F(MainLoop, AMessagePostedMidWayGetsOnlyTheRoundsLeft) {
  BoardPlan plan;
  plan.cells = {{2, 1, TerrainKind::Water}};
  startWith(plan);
  press(keys::Right);
  tick(600);           // 40 rounds
  press(keys::Space);  // no ammunition: a new message, shown on this tick for the 601st time
  EXPECT_EQ(game.messageText, "You have no ammo!!!");
  tick(599);
  EXPECT_TRUE(game.messagePending);
  tick();
  EXPECT_FALSE(game.messagePending);
  // The shorter message leaves the tail of the longer one.
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 31), "You have no ammo!!! by water!");
}

TEST_F(MainLoop, CreaturesTakeTheirTurnsBeforeTheObjectsOnEveryTick) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::StillFace, 10, 10}};
  startWith(plan);
  std::vector<int> timersSeen;
  const TestTurns turns([&](GameState& g) { timersSeen.push_back(g.board.creatures[1].timer); });
  game.objectScheduler = &turns;
  tick(3);
  EXPECT_EQ(timersSeen, (std::vector<int>{2, 3, 4}));
}

}  // namespace
}  // namespace tarn::test
