#include "game/game_over.h"

#include <filesystem>

#include "game/adventure.h"
#include "game/message.h"
#include "game/message_log.h"
#include "game/tunes.h"
#include "game_fixture.h"
#include "shell/file_picker.h"
#include "view/renderer.h"

namespace tarn::test {
namespace {

using GameOver = GameTest;

BoardPlan boardWithHealth(int health) {
  BoardPlan plan;
  plan.health = health;
  plan.startX = 5;
  plan.startY = 5;
  plan.creatures = {{CreatureKind::Ruffian, 40, 7}};
  return plan;
}

TEST_F(GameOver, ABoardStoredWithNoHealthEndsTheGameOnItsFirstTick) {
  startWith(boardWithHealth(0));
  tick();
  EXPECT_EQ(player().health, -1);
  EXPECT_TRUE(game.messagePending);
  EXPECT_EQ(game.messageText, "Game Over!!!   Hit F2 to continue!!!");
  EXPECT_EQ(tunes(), std::vector<std::string>{"MBo0l16cdegdegaega>c<l8c"});
  tick();
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 38), "Game Over!!!   Hit F2 to continue!!!");
  // Retired after its 80 rounds and posted again at once; the tune stays at one.
  tick(5000);
  EXPECT_TRUE(game.messagePending);
  EXPECT_EQ(tunes().size(), 1u);
  EXPECT_EQ(objectTurnCalls, 0);
}

// A key other than Enter pressed while the game is over is dropped, and the loop still sleeps
// over the repetitions that only change the message's colour.
TEST_F(GameOver, AKeyPressedMeanwhileDoesNotKeepTheLoopAwake) {
  startWith(boardWithHealth(0), 500);
  tick(2);
  screen.pressKey(keys::Right);
  const int repetitions = 2000;
  bool sleptOver = false;
  for (int n = 1; n <= repetitions; ++n) {
    const Micros due = screen.now() + passMicros;
    runTicks(game, 1, repetitions - n + 1);
    sleptOver = sleptOver || screen.now() > due;
  }
  EXPECT_TRUE(sleptOver);
  EXPECT_EQ(playerAt(), (std::pair<int, int>{5, 5}));
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 38), "Game Over!!!   Hit F2 to continue!!!");
}

// What people said holds a game over once, however long it lasts, and again when another game
// over follows something said in between, although the slot still holds its text.
TEST_F(GameOver, IsSaidOnceForEachGameOver) {
  startWith(boardWithHealth(0));
  tick(5000);
  EXPECT_EQ(game.messageLog.count, 1);
  player().health = 50;  // as a board opened from the menu gives it
  tick();
  ASSERT_EQ(game.messageText, "Game Over!!!   Hit F2 to continue!!!");
  logText(game.messageLog, "Hermit", {"Welcome back."});
  player().health = 0;
  tick(100);
  EXPECT_EQ(game.messageLog.count, 3);
  EXPECT_TRUE(saidLast(game.messageLog, "Status line", {"Game Over!!!   Hit F2 to continue!!!"}));
}

// Many colour steps at once stand where as many single steps stand, from every state the
// display can be in (its first step, any round, its last before it retires, and states off its
// cycle that a saved game may bring), retiring it on the way or not.
TEST(MessageColours, ManyStepsAtOnceAreAsManySteps) {
  MemoryScreen screen;
  const std::pair<int, int> starts[] = {{0, 0},  {1, 0},  {15, 0}, {7, 3},  {15, 79},
                                        {1, 79}, {0, 80}, {3, 80}, {0, 12}, {16, 79},
                                        {-3, 4}, {7, -2}, {40, 0}, {0, 500}};
  const int64_t counts[] = {1, 2, 15, 16, 1200, 1201, 1202, 2402, 5000, 123'457};
  for (const auto& [colour, rounds] : starts) {
    for (const int64_t count : counts) {
      GameState one(screen);
      GameState many(screen);
      for (GameState* game : {&one, &many}) {
        game->messageColour = static_cast<int16_t>(colour);
        game->messageRounds = static_cast<int16_t>(rounds);
        game->messagePending = true;
      }
      int16_t last = 0;
      for (int64_t i = 0; i < count; ++i) last = stepMessageColour(one);
      EXPECT_EQ(stepMessageColours(many, count), last) << colour << "/" << rounds << " " << count;
      EXPECT_EQ(many.messageColour, one.messageColour) << colour << "/" << rounds << " " << count;
      EXPECT_EQ(many.messageRounds, one.messageRounds) << colour << "/" << rounds << " " << count;
      EXPECT_EQ(many.messagePending, one.messagePending) << colour << "/" << rounds << " " << count;
    }
  }
}

// The loop passes a game over's quiet repetitions all at once: the game, its pages and its
// clock are as the loop that runs one tick at a time leaves them, F3 and the tune again included.
TEST(GameOverAtOnce, IsTheGameOverRunRepetitionByRepetition) {
  InTempDir here;
  BoardPlan plan;
  plan.health = 0;
  plan.writeTo("over.tbk");
  struct Run {
    MemoryScreen screen;
    GameState game{screen};
  };
  Run byOne;
  Run atOnce;
  for (Run* run : {&byOne, &atOnce}) {
    run->game.settings.gameSpeed = 500;
    startGame(run->game);
    seedRandom(run->game.random, 3);
    loadBoardOnScreen(run->game.display, "over.tbk", false);
    for (const Micros at : {1'234'567, 2'000'000, 2'500'011}) {
      run->screen.pressKeyAt(run->screen.now() + at, keys::F3);
    }
  }
  constexpr int64_t repetitions = 200'000;
  for (int64_t i = 0; i < repetitions; ++i) runTicks(byOne.game, 1, repetitions - i);
  runTicks(atOnce.game, repetitions);
  EXPECT_EQ(atOnce.game.tickCount, byOne.game.tickCount);
  const auto loop = [](const GameState& g) {
    return std::vector<int>{
        g.messageColour, g.messageRounds, g.messagePending, g.board.player.health,
        g.tickDelay,     g.spinCount,     g.shotPace};
  };
  EXPECT_EQ(loop(atOnce.game), loop(byOne.game));
  EXPECT_EQ(atOnce.screen.now(), byOne.screen.now());
  EXPECT_EQ(dumpPage(atOnce.screen, gamePage), dumpPage(byOne.screen, gamePage));
  EXPECT_EQ(atOnce.screen.tunes().size(), 5u);  // the start-up tune, the game over, each F3
  EXPECT_EQ(atOnce.screen.tunes(), byOne.screen.tunes());
}

TEST_F(GameOver, HealthOneIsStillPlaying) {
  startWith(boardWithHealth(1));
  tick(200);
  EXPECT_EQ(player().health, 1);
  EXPECT_TRUE(tunes().empty());
  EXPECT_EQ(objectTurnCalls, 200);
}

// The player, with a shot in flight, runs into a creature with the last 10 health.
TEST_F(GameOver, EverythingStandsStillWhileTheGameIsOver) {
  BoardPlan plan;
  plan.health = 10;
  plan.ammo = 2;
  plan.startY = 5;
  plan.creatures = {{CreatureKind::StillFace, 1, 6}, {CreatureKind::Ruffian, 40, 2}};
  startWith(plan);
  press(keys::Right);
  press(keys::Space);
  press(keys::Left);
  press(keys::Down);
  ASSERT_EQ(player().health, 0);
  tick();
  ASSERT_EQ(player().health, -1);
  const Shot shot = board().shots[1];
  ASSERT_TRUE(shot.active);
  const int objectTurns = objectTurnCalls;
  const std::string statusBefore = rowText(screen, gamePage, 16);
  for (const std::string& key : {keys::Up, keys::Space, keys::Right, keys::Down}) {
    for (int i = 0; i < 50; ++i) press(key);
  }
  EXPECT_EQ(playerAt(), std::make_pair(1, 6));
  EXPECT_EQ(player().ammo, 1);
  EXPECT_EQ(board().shots[1].column, shot.column);
  EXPECT_EQ(board().shots[1].row, shot.row);
  EXPECT_EQ(board().creatures[2].x, 40);
  EXPECT_EQ(board().creatures[2].y, 2);
  EXPECT_EQ(board().creatures[2].timer, 5);  // its clock stopped after four ticks
  EXPECT_EQ(objectTurnCalls, objectTurns);
  EXPECT_EQ(rowText(screen, gamePage, 16), statusBefore);
  EXPECT_EQ(stepClicks(), 3);  // the three arrows before the game ended
}

TEST_F(GameOver, OpeningABoardFromTheMenuResumesPlay) {
  startWith(boardWithHealth(0));
  player().gems = 3;
  player().torches = 2;
  game.lastDirection = Direction::Left;
  BoardPlan next = boardWithHealth(50);
  next.ammo = 7;
  next.score = 40;
  next.keys = {0, -1, 0, 0, 0};
  next.writeTo("next.tbk");
  screen.setFunctionKeyHandler(FunctionKey::F2,
                               [&] { loadBoardOnScreen(game.display, "next.tbk", false); });
  tick(10);
  ASSERT_EQ(player().health, -1);
  const int objectTurns = objectTurnCalls;
  press(keys::F2);
  EXPECT_EQ(player().health, 50);
  EXPECT_EQ(player().ammo, 7);
  EXPECT_EQ(player().score, 40);
  EXPECT_EQ(player().keys[2], flagTrue);
  EXPECT_EQ(player().gems, 3);
  EXPECT_EQ(player().torches, 2);
  EXPECT_EQ(game.lastDirection, Direction::Left);
  EXPECT_EQ(objectTurnCalls, objectTurns + 1);  // the same repetition went on with the tick
  press(keys::Up);
  EXPECT_EQ(playerAt(), std::make_pair(5, 4));
}

// The new board's bottom border stays whole: the message of the ended game is not shown on it,
// neither in colour nor, once its rounds would have run out, in colour 0.
TEST_F(GameOver, ABoardOpenedFromTheGameOverShowsNoGameOverMessage) {
  startWith(boardWithHealth(0));
  boardWithHealth(50).writeTo("next.tbk");
  screen.setFunctionKeyHandler(FunctionKey::F2,
                               [&] { loadBoardOnScreen(game.display, "next.tbk", false); });
  tick(10);
  ASSERT_EQ(rowText(screen, gamePage, 23, 3, 38), "Game Over!!!   Hit F2 to continue!!!");
  press(keys::F2);
  std::string border = "└";
  for (int column = 2; column <= 79; ++column) border += "─";
  border += "┘";
  EXPECT_EQ(rowText(screen, gamePage, 23), border);
  tick(1300);
  EXPECT_EQ(rowText(screen, gamePage, 23), border);
  EXPECT_FALSE(game.messagePending);
  // A message of the new game is shown as ever.
  game.messageText = "Hello";
  game.messagePending = true;
  tick();
  EXPECT_EQ(rowText(screen, gamePage, 23, 3, 7), "Hello");
}

// The menu's Cancel refreshes the screen, and the status panel lifts -1 to 0.
TEST_F(GameOver, LeavingTheMenuWithoutABoardPlaysTheTuneAgain) {
  startWith(boardWithHealth(0));
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] { refreshScreen(game.display); });
  tick(3);
  press(keys::F2);
  EXPECT_EQ(player().health, -1);
  EXPECT_EQ(tunes(), (std::vector<std::string>{tunes::gameOver, tunes::gameOver}));
  tick(100);
  EXPECT_EQ(tunes().size(), 2u);
}

// Repetitions have no idle passes but are paced like passes, waiting once per millisecond,
// with function keys served at every one.
TEST_F(GameOver, RepetitionsArePacedAndServeFunctionKeys) {
  startWith(boardWithHealth(0), 500);
  tick();
  const Micros started = screen.now();
  std::vector<int> colours;
  for (int i = 0; i < 3; ++i) {
    tick();
    colours.push_back(shown(23, 3).foreground);
  }
  EXPECT_EQ(colours[1], colours[0] + 1);
  EXPECT_EQ(colours[2], colours[1] + 1);
  tick(997);
  EXPECT_EQ(screen.now() - started, 1000 * 20);

  std::vector<Micros> handledAt;
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] { handledAt.push_back(screen.now()); });
  screen.pressKeyAt(screen.now() + 300, keys::F2);
  tick(50);
  EXPECT_EQ(handledAt, std::vector<Micros>{started + 20'000 + 300});
}

// A fall and the way back: the board is opened with F2 and O, the player steps right, spends a
// round, steps back and runs into two creatures, one after the other, with the last of their
// health; at the game-over
// screen they press Enter.
class StartAgain : public GameTest {
 protected:
  static BoardPlan fallBoard() {
    BoardPlan plan;
    plan.title = "Fall";
    plan.startX = 5;
    plan.startY = 5;
    plan.health = 20;
    plan.maxHealth = 30;
    plan.ammo = 4;
    plan.score = 70;
    plan.keys = {0, -1, 0, 0, 0};
    plan.creatures = {{CreatureKind::StillFace, 4, 5}, {CreatureKind::StillFace, 3, 5}};
    return plan;
  }

  // F2, O and Down until the file stands on the picker's top row, then Enter.
  void openWithTheMenu(const std::string& file) {
    const std::vector<PickerEntry> entries = listDirectory(".");
    size_t down = 0;
    while (down < entries.size() && entries[down].name != file) ++down;
    ASSERT_LT(down, entries.size());
    std::vector<std::string> presses = {keys::F2, "o"};
    presses.insert(presses.end(), down, keys::Down);
    presses.push_back(keys::Enter);
    for (const std::string& key : presses) screen.pressKey(key);
    tick();
  }

  void fall() {
    for (const std::string& key :
         {keys::Right, std::string(" "), keys::Left, keys::Left, keys::Left}) {
      press(key);
    }
    tick(3);
    ASSERT_EQ(player().health, -1);
  }

  std::vector<std::string> logged() const { return messageLogLines(game.messageLog); }
  int gameOverTunes() const {
    const std::vector<std::string> played = tunes();
    return static_cast<int>(std::count(played.begin(), played.end(), tunes::gameOver));
  }
};

TEST_F(StartAgain, EnterStartsTheBoardAgainWithWhatThePlayerBroughtOntoIt) {
  fallBoard().writeTo("fall.tbk");
  start();
  player().gems = 2;
  player().torches = 3;
  openWithTheMenu("fall.tbk");
  ASSERT_EQ(board().boardName, "Fall");
  fall();
  ASSERT_EQ(player().score, 270);
  press(keys::Right);  // dropped: nothing moves while the game is over
  EXPECT_EQ(player().health, -1);

  press(keys::Enter);
  EXPECT_EQ(playerAt(), std::make_pair(5, 5));
  EXPECT_EQ(std::vector<int>({player().health, player().maxHealth, player().ammo, player().score,
                              player().gems, player().torches}),
            std::vector<int>({20, 30, 4, 70, 2, 3}));
  EXPECT_EQ(player().keys, (std::array<int16_t, 6>{0, 0, -1, 0, 0, 0}));
  EXPECT_EQ(board().creatures[1].alive, 1);
  EXPECT_EQ(board().creatures[2].alive, 1);
  EXPECT_EQ(rowText(screen, gamePage, 16, 3, 21), "Health:    20/   30");
  EXPECT_EQ(gameOverTunes(), 1);
  tick();
  EXPECT_FALSE(game.messagePending);
  press(keys::Right);
  EXPECT_EQ(playerAt(), std::make_pair(6, 5)) << "play goes on";
  EXPECT_EQ(game.adventure.deaths, 1);
  EXPECT_EQ(game.adventure.creaturesBeaten, 2);
  EXPECT_EQ(game.adventure.boardsVisited, 1);
}

// The message log keeps the game over with what Enter does, once.
TEST_F(StartAgain, TheMessageLogSaysWhatEnterDoes) {
  fallBoard().writeTo("fall.tbk");
  start();
  openWithTheMenu("fall.tbk");
  fall();
  tick(2000);
  EXPECT_EQ(logged(),
            (std::vector<std::string>{"What people said, newest first:", "",
                                      "Status line:", "  Game Over!!!   Hit F2 to continue!!!",
                                      "  Enter starts this board again as you came onto it."}));
}

// A board loaded without an arrival (a game kept before arrivals were, say): Enter is dropped
// like any other key, and the log does not promise it.
TEST_F(StartAgain, EnterDoesNothingWhereTheBoardIsNotKnown) {
  startWith(boardWithHealth(0));
  tick(3);
  press(keys::Enter);
  EXPECT_EQ(player().health, -1);
  EXPECT_EQ(game.messageText, gameOverMessage);
  EXPECT_EQ(logged().back(), "  Game Over!!!   Hit F2 to continue!!!");
}

TEST_F(StartAgain, ABoardGoneSinceLeavesTheGameOverAndTheLogSaysWhy) {
  fallBoard().writeTo("fall.tbk");
  start();
  openWithTheMenu("fall.tbk");
  fall();
  std::filesystem::remove("fall.tbk");
  press(keys::Enter);
  tick(3);
  EXPECT_EQ(player().health, -1);
  EXPECT_EQ(board().boardName, "Fall");
  const std::vector<std::string> lines = logged();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  Board not found: fall.tbk"), lines.end());
}

// Deaths count the games over, not the repetitions nor the tunes played again after the menu;
// time played counts the ticks of play alone.
TEST_F(StartAgain, TheAdventureCountsDeathsAndTicksOfPlay) {
  fallBoard().writeTo("fall.tbk");
  start();
  openWithTheMenu("fall.tbk");
  const int32_t played = game.adventure.ticksPlayed;
  fall();
  const int32_t untilTheFall = game.adventure.ticksPlayed;
  EXPECT_EQ(untilTheFall, played + 5) << "the five keys' ticks; the next one found the game over";
  screen.setFunctionKeyHandler(FunctionKey::F2, [&] { refreshScreen(game.display); });
  tick(500);
  press(keys::F2);
  tick(500);
  EXPECT_EQ(gameOverTunes(), 2);
  EXPECT_EQ(game.adventure.deaths, 1);
  EXPECT_EQ(game.adventure.ticksPlayed, untilTheFall);
  press(keys::Enter);
  tick(10);
  EXPECT_EQ(game.adventure.ticksPlayed, untilTheFall + 10);
  fall();
  EXPECT_EQ(game.adventure.deaths, 2);
}

}  // namespace
}  // namespace tarn::test
