// A game closed from outside (a signal, a closed terminal) at an awkward moment is kept whole: in
// a text window, as it stood when the window opened, which shows again when the game is taken
// up; during a board drawn row by row, with the board read whole; during a tick's steps, after
// the tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/game.h"
#include "persistence/game_recorder.h"
#include "persistence/game_session.h"
#include "persistence/saved_game.h"
#include "persistence/start_options.h"
#include "persistence/state_comparison.h"
#include "programs/game_options/replay_check.h"
#include "scripts/object_scripts.h"
#include "shell/file_picker.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

constexpr int speed = 500;
constexpr Micros tickLength = speed * passMicros;

// A screen that is closed, as by SIGTERM, the first time it looks for input while the condition
// holds, and stays closed, as a terminal does; or whose page has the game kept while a row of a
// board stands, as a page closed then has it (keepsWhileShowing).
class ClosingScreen : public MemoryScreen {
 public:
  std::function<bool()> closesWhen;
  std::function<void()> keepsWhileShowing;

  void showFor(Micros length) override {
    if (keepsWhileShowing) {
      keepsWhileShowing();
      keepsWhileShowing = {};
    }
    MemoryScreen::showFor(length);
  }

 protected:
  void fetchInput() override {
    closed_ = closed_ || (closesWhen && closesWhen());
    if (closed_) throw ScreenClosed{15};
    MemoryScreen::fetchInput();
  }

 private:
  bool closed_ = false;
};

// A game on the screen, recorded, with the board named at start-up; played until the screen is
// closed, and then kept as the program keeps it.
struct ClosedGame {
  explicit ClosedGame(const std::string& board) {
    installObjectScheduler(game);
    useTape(game, recorder);
    game.settings.gameSpeed = speed;
    startGame(game);
    seedRandom(game.random, 5);
    if (!board.empty()) followOptions(game, readStartOptions(board, ""));
  }
  // Returns whether the screen was closed within the ticks.
  bool playUntilClosed(int most) {
    try {
      for (int tick = 0; tick < most; ++tick) runTicks(game, 1);
    } catch (const ScreenClosed&) {
      keepGame(game);
      recorder.finish(game);
      return true;
    }
    return false;
  }
  void pressEvery(int ticks, const std::vector<std::string>& keys) {
    Micros when = screen.now();
    for (const std::string& key : keys) screen.pressKeyAt(when += ticks * tickLength + 1, key);
  }

  ClosingScreen screen;
  GameState game{screen};
  GameRecorder recorder{"game.rec"};
};

// The guard says his words and sends the player to the yard; the game is closed while his
// window waits. Taken up, the window shows again, and its Enter leads to the yard.
TEST(ClosedGame, InsideATextWindowGoesOnOnItsBoard) {
  InTempDir here;
  BoardPlan gate;
  gate.title = "Gate";
  gate.startX = 2;
  gate.objects = {
      {"Guard",
       3,
       1,
       15,
       0,
       1,
       {"#end", ";touch", "$Go on, then.", "$The yard is east.", "#board yard", "#end"}}};
  gate.writeTo("gate.tbk");
  BoardPlan yard;
  yard.title = "Yard";
  yard.writeTo("yard.tbk");

  ClosedGame first("gate.tbk");
  // The window is scrolled, then closed with the game.
  first.pressEvery(5, {keys::Right, keys::Down});
  first.screen.closesWhen = [&first] {
    return rowText(first.screen, gamePage, 5, 11, 27) == "The yard is east.";
  };
  ASSERT_TRUE(first.playUntilClosed(100));
  const SaveReading kept = readSaveFile("save.tws");
  ASSERT_TRUE(kept.game) << kept.reason;
  EXPECT_EQ(kept.game->board.boardName, "Gate");
  // The recording leaves out the tick in which the window stood, its scroll too.
  EXPECT_EQ(checkRecording("game.rec").status, 0) << checkRecording("game.rec").line;
  EXPECT_EQ(readFile("game.rec").find(" down\n"), std::string::npos);

  ClosedGame taken("");
  followOptions(taken.game, readStartOptions("gate.tbk", "save.tws"));
  EXPECT_EQ(taken.game.board.boardName, "Gate");
  bool windowShown = false;
  taken.screen.presented = [&](const MemoryScreen& s) {
    windowShown = windowShown || rowText(s, gamePage, 5, 11, 22) == "Go on, then.";
  };
  taken.pressEvery(10, {keys::Enter});
  runTicks(taken.game, 20);
  EXPECT_TRUE(windowShown);
  EXPECT_EQ(taken.game.board.boardName, "Yard");
}

// Redraw type 1 draws the board a row at a time as it is read; a game closed at the first row's
// showing keeps the board read whole, as it loads without a stop.
TEST(ClosedGame, DuringARowByRowLoadKeepsTheWholeBoard) {
  InTempDir here;
  BoardPlan busy;
  busy.title = "Busy";
  busy.startX = 30;
  for (int x = 1; x <= 78; x += 7) busy.cells.push_back({x, 13, TerrainKind::Solid, 4});
  busy.creatures = {{CreatureKind::Ruffian, 40, 12, 12}};
  busy.items = {{ItemKind::Gem, 50, 13, 11}};
  busy.objects = {{"Last", 70, 13, 15, 0, 1, {"#end"}}};
  busy.writeTo("busy.tbk");
  writeFile("Config.dat", " 500  0  1 \r\n");

  ClosedGame whole("busy.tbk");
  ClosedGame cut("");
  cut.screen.closesWhen = [&cut] { return cut.game.board.boardName == "Busy"; };
  std::vector<std::string> picks = {keys::F2, "o"};
  for (const PickerEntry& entry : listDirectory(".")) {
    if (entry.name == "busy.tbk") break;
    picks.push_back(keys::Down);
  }
  picks.push_back(keys::Enter);
  cut.pressEvery(1, picks);
  ASSERT_TRUE(cut.playUntilClosed(100));
  const SaveReading kept = readSaveFile("save.tws");
  ASSERT_TRUE(kept.game) << kept.reason;
  const Board& board = kept.game->board;
  EXPECT_EQ(board.cells, whole.game.board.cells);
  EXPECT_EQ(board.creatures, whole.game.board.creatures);
  EXPECT_EQ(board.items, whole.game.board.items);
  EXPECT_EQ(board.objects, whole.game.board.objects);
  EXPECT_EQ(board.player, whole.game.board.player);
}

// A page closed while a board is drawn row by row keeps the game at once, in the middle of the
// load: it keeps the game as it stood before the load. From the menu's Open that is the board
// before; from a script's #board, the board before with the script on its #board line, which
// sends the player on again when the game is taken up.
TEST(ClosedGame, KeptWhileABoardLoadsRowByRowKeepsItAsBefore) {
  InTempDir here;
  BoardPlan yard;
  yard.title = "Yard";
  yard.writeTo("yard.tbk");
  BoardPlan gate;
  gate.title = "Gate";
  gate.objects = {{"Porter", 5, 5, 15, 0, 1, {"/i", "#board yard", "#end"}}};
  gate.writeTo("gate.tbk");
  writeFile("Config.dat", " 500  0  1 \r\n");

  ClosedGame byMenu("gate.tbk");
  byMenu.screen.keepsWhileShowing = [&byMenu] { keepGame(byMenu.game); };
  std::vector<std::string> picks = {keys::F2, "o"};
  for (const PickerEntry& entry : listDirectory(".")) {
    if (entry.name == "yard.tbk") break;
    picks.push_back(keys::Down);
  }
  picks.push_back(keys::Enter);
  byMenu.pressEvery(1, picks);
  runTicks(byMenu.game, 20);
  ASSERT_EQ(byMenu.game.board.boardName, "Yard");
  SaveReading kept = readSaveFile("save.tws");
  ASSERT_TRUE(kept.game) << kept.reason;
  EXPECT_EQ(kept.game->board.boardName, "Gate");

  ClosedGame byScript("gate.tbk");
  byScript.screen.keepsWhileShowing = [&byScript] { keepGame(byScript.game); };
  runTicks(byScript.game, 150);
  ASSERT_EQ(byScript.game.board.boardName, "Yard");
  kept = readSaveFile("save.tws");
  ASSERT_TRUE(kept.game) << kept.reason;
  EXPECT_EQ(kept.game->board.boardName, "Gate");
  ClosedGame taken("");
  StartOptions resumed;
  resumed.saved = std::move(kept.game);
  followOptions(taken.game, resumed);
  runTicks(taken.game, 5);
  EXPECT_EQ(taken.game.board.boardName, "Yard");
}

// Closed as a tick's steps look at the keyboard, the game ends after the tick, as the game that
// was not closed has it then; its recording holds that tick.
TEST(ClosedGame, DuringATicksStepsEndsAfterTheTick) {
  InTempDir here;
  BoardPlan field;
  field.title = "Field";
  field.startX = 10;
  field.startY = 5;
  field.creatures = {{CreatureKind::Wanderer, 30, 8, 13}, {CreatureKind::Ruffian, 50, 3, 12}};
  field.writeTo("field.tbk");
  ClosedGame closed("field.tbk");
  ClosedGame open("field.tbk");
  for (ClosedGame* game : {&closed, &open}) {
    game->pressEvery(7, {keys::Right, keys::Down, keys::Right, keys::Right, keys::Up});
  }
  runTicks(closed.game, 30);
  runTicks(open.game, 30);
  closed.screen.closesWhen = [&closed] { return closed.game.inTickSteps; };
  ASSERT_TRUE(closed.playUntilClosed(10));
  runTicks(open.game, 1);
  EXPECT_EQ(closed.game.tickCount, 31);
  EXPECT_EQ(firstDifference(closed.game, open.game), "");
  const CheckResult checked = checkRecording("game.rec");
  EXPECT_EQ(checked.line, finalStateLine(open.game));
}

}  // namespace
}  // namespace tarn::test
