// A started game on the in-memory screen, with boards written inline and opened as the menu
// opens them, keys pressed one tick at a time and the real main loop run tick by tick.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"

namespace tarn::test {

// The objects' turns as a test gives them: a step of its own in place of the scripts'.
class TestTurns final : public ObjectScheduler {
 public:
  explicit TestTurns(std::function<void(GameState&)> turns) : turns_(std::move(turns)) {}
  void runObjectTurns(GameState& game) const override { turns_(game); }

 private:
  std::function<void(GameState&)> turns_;
};

class GameTest : public ::testing::Test {
 protected:
  GameTest() { game.objectScheduler = &countedTurns; }

  // Config.dat is absent, so the speed set before start-up stays.
  void start(int speed = 0) {
    game.settings.gameSpeed = static_cast<int16_t>(speed);
    startGame(game);
    seedRandom(game.random, 7);
  }
  void open(const BoardPlan& plan, const std::string& name = "test.tbk") {
    loadBoardOnScreen(game.display, plan.writeTo(here.dir().file(name)), false);
    screen.clearSounds();
  }
  void startWith(const BoardPlan& plan, int speed = 0) {
    start(speed);
    open(plan);
  }

  void tick(int64_t n = 1) { runTicks(game, n); }
  // Runs ticks one at a time until the condition holds, at most limit of them; returns how many
  // ran.
  template <typename Condition>
  int tickUntil(Condition holds, int limit) {
    int ticks = 0;
    for (; !holds() && ticks < limit; ++ticks) tick();
    return ticks;
  }
  // One key, read on the next tick.
  void press(const std::string& key) {
    screen.pressKey(key);
    tick();
  }
  // The keys, one every 50 ticks from now, then ticks until the last has been served.
  void playKeys(const std::vector<std::string>& keys) {
    Micros when = screen.now();
    for (const std::string& key : keys) screen.pressKeyAt(when += 50 * passMicros, key);
    tickUntil([&] { return screen.now() >= when + 50 * passMicros; }, 100'000);
  }
  // From now on (after start-up, which registers the game's own handlers) F3 keeps in `seen`
  // the text rows of the box as they stand while a window waits: rows 5..19, columns 11..70,
  // without the blank rows below the last.
  void keepWindowRowsOnF3() {
    screen.setFunctionKeyHandler(FunctionKey::F3, [this] {
      std::vector<std::string> rows;
      for (int row = 5; row <= 19; ++row) rows.push_back(rowText(screen, gamePage, row, 11, 70));
      while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos) {
        rows.pop_back();
      }
      seen.push_back(rows);
    });
  }

  Board& board() { return game.board; }
  PlayerState& player() { return game.board.player; }
  std::pair<int, int> playerAt() const { return {game.board.player.x, game.board.player.y}; }
  const ScreenCell& shown(int row, int column) const { return screen.page(gamePage)[row][column]; }
  // What the game page shows at a board cell.
  int glyphOnBoard(int x, int y) const { return shown(y + 1, x + 1).character; }
  std::vector<std::string> tunes() const { return screen.tunes(); }
  int stepClicks() const {
    int clicks = 0;
    for (const SoundEvent& e : screen.sounds()) {
      if (e.kind == SoundEvent::Kind::Tone && e.hertz == 30000 && e.ticks == 1) ++clicks;
    }
    return clicks;
  }

  InTempDir here;
  MemoryScreen screen;
  GameState game{screen};
  std::vector<std::vector<std::string>> seen;
  int objectTurnCalls = 0;
  TestTurns countedTurns{[this](GameState&) { ++objectTurnCalls; }};
};

// A row of cells of one kind, from x to x + length - 1.
inline std::vector<BoardPlan::CellAt> cellRow(int x, int y, int length, int kind) {
  std::vector<BoardPlan::CellAt> cells;
  for (int i = 0; i < length; ++i) cells.push_back({x + i, y, kind});
  return cells;
}

}  // namespace tarn::test
