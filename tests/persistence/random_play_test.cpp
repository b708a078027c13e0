// Random games on every shipped board, with every kind of key a player presses: the arrows and
// Space, L and its window, F1 and the help's keys, F3, F4, Esc, Enter in the text windows, the
// menu's Open (of the shipped boards and of a board that ends the game), its settings and Cancel.
// At random ticks the game is kept, taken up again in a game of its own and played on beside the
// one that never stopped, with the same keys: the two must not differ. At the end each game's
// recording replays in step to the game's last state.
//
// TARNWICK_SAVE_CORPUS names a folder to keep the saves in (the saves_in_corpus target keeps
// some in fuzz/corpus/saved_game).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

namespace fs = std::filesystem;

constexpr int ticksPerBoard = 30'000;

// The in-memory screen of a random game: a window that waits for a key no gesture gave it gets
// one the game's own place chooses, so that a game and its twin taken up from a save get the
// same.
class RandomPlayScreen : public MemoryScreen {
 public:
  std::function<std::string()> whenWaiting;

 protected:
  void waitForInput(Micros deadline) override {
    if (deadline == forever && scriptedKeysLeft() == 0 && whenWaiting) {
      pressKey(whenWaiting());
      return;
    }
    MemoryScreen::waitForInput(deadline);
  }
};

struct Player {
  Player() {
    installObjectScheduler(game);
    screen.whenWaiting = [this] { return keyForAWaitingWindow(); };
  }
  // Enter mostly, which closes the text windows; the help's links and scrolls; Esc, which
  // closes the help. The picker is only ever left with Esc: its folders lead out of the game's.
  std::string keyForAWaitingWindow() const {
    if (rowText(screen, screen.visiblePage(), 5, 12, 12) == "<") return keys::Esc;
    const std::string choices[] = {keys::Enter, keys::Enter, keys::Enter, keys::Down,
                                   keys::Up,    keys::Enter, keys::Esc};
    const uint64_t place = static_cast<uint64_t>(game.tickCount) * 31 + game.screen.readsBegun();
    return choices[place % std::size(choices)];
  }

  RandomPlayScreen screen;
  GameState game{screen};
};

// The keys of one tick: a gesture as a player makes it, or none.
class Gestures {
 public:
  explicit Gestures(uint32_t seed) : random_(seed) {}

  std::vector<std::string> next(const std::vector<std::string>& boards) {
    if (number(0, 3) != 0) return {};
    const int roll = number(0, 99);
    if (roll < 45) return {arrow()};
    if (roll < 55) return {" "};
    if (roll < 60) return withScrolls({"l"}, keys::Enter);
    if (roll < 64) return withScrolls({keys::F1}, keys::Esc);
    if (roll < 67) return {keys::F3};
    if (roll < 69) return {keys::F4};
    if (roll < 72) return {keys::Esc};
    if (roll < 80) return {keys::Enter};
    if (roll < 83) return {"a"};
    if (roll < 85) return {keys::F2, "c"};
    if (roll < 88) return opening(boards);
    if (roll < 89) return {keys::F2, "o", keys::Esc};
    if (roll < 90) return settings();
    return {};
  }

 private:
  int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  std::string arrow() {
    const std::string arrows[] = {keys::Up, keys::Down, keys::Left, keys::Right};
    return arrows[number(0, 3)];
  }
  std::vector<std::string> withScrolls(std::vector<std::string> keys, const std::string& close) {
    for (int n = number(0, 3); n > 0; --n) keys.push_back(number(0, 1) ? keys::Down : keys::Up);
    keys.push_back(close);
    return keys;
  }
  // F2 O, then the picker's Downs to a board of the folder (never to a folder of it) and Enter.
  std::vector<std::string> opening(const std::vector<std::string>& boards) {
    const std::string& board = boards[number(0, static_cast<int>(boards.size()) - 1)];
    std::vector<std::string> keys = {keys::F2, "o"};
    for (const PickerEntry& entry : listDirectory(".")) {
      if (entry.name == board) break;
      keys.push_back(keys::Down);
    }
    keys.push_back(keys::Enter);
    return keys;
  }
  std::vector<std::string> settings() {
    std::vector<std::string> keys = {keys::F2, "s"};
    if (number(0, 1)) {
      const std::string speeds[] = {"1", "120", "500", "2500"};
      keys.push_back("s");
      for (const char c : speeds[number(0, 3)]) keys.push_back(std::string(1, c));
      keys.push_back(keys::Enter);
    }
    if (number(0, 2) == 0) keys.insert(keys.end(), {"r", number(0, 1) ? "1" : "0", keys::Enter});
    keys.push_back(keys::Enter);
    return keys;
  }

  std::mt19937 random_;
};

// The game taken up from a save, and how long it plays on beside the game that never stopped.
struct Twin {
  std::unique_ptr<Player> player;
  int ticksLeft = 0;
};

struct Figures {
  int savePoints = 0;
  int boards = 0;
  int64_t ticks = 0;
  int gameOvers = 0;
  int64_t opens = 0;
  std::map<std::string, int> keys;
};

std::string keyName(const std::string& key) {
  const std::pair<std::string, const char*> names[] = {
      {keys::Up, "arrows"}, {keys::Down, "arrows"}, {keys::Left, "arrows"}, {keys::Right, "arrows"},
      {keys::F1, "F1"},     {keys::F2, "F2"},       {keys::F3, "F3"},       {keys::F4, "F4"},
      {keys::Esc, "Esc"},   {keys::Enter, "Enter"}, {" ", "Space"},         {"l", "L"}};
  for (const auto& [k, name] : names) {
    if (k == key) return name;
  }
  return "letters and digits";
}

// One save point in this many goes into the corpus.
constexpr int savesPerCorpusFile = 250;

void keepForTheCorpus(const std::string& text, const std::string& board, int n) {
  const char* folder = std::getenv("TARNWICK_SAVE_CORPUS");
  if (folder == nullptr || *folder == '\0' || n % savesPerCorpusFile != 0) return;
  const std::string name = "random-" + fs::path(board).stem().string() + "-" + std::to_string(n);
  writeFile((fs::path(folder) / (name + ".tws")).string(), text);
}

// The game kept now and taken up in a game of its own, which goes on from the same tick.
std::unique_ptr<Player> takenUp(const std::string& text, const GameState& from) {
  const SaveReading reading = readSavedGame(text);
  if (!reading.game) return nullptr;
  auto twin = std::make_unique<Player>();
  startGame(twin->game);
  continueSavedGame(twin->game, *reading.game);
  twin->game.tickCount = from.tickCount;
  return twin;
}

// One board's random game; returns what went wrong, or "".
std::string playRandomly(const std::string& board, uint32_t seed,
                         const std::vector<std::string>& boards, Figures& figures) {
  Player played;
  GameRecorder recorder("random.rec");
  useTape(played.game, recorder);
  startGame(played.game);
  seedRandom(played.game.random, seed);
  followOptions(played.game, readStartOptions(board, ""));
  Gestures gestures(seed);
  std::mt19937 moments(seed + 1);
  auto number = [&](int low, int high) {
    return std::uniform_int_distribution(low, high)(moments);
  };
  Twin twin;
  int untilSave = number(5, 40);
  for (int tick = 0; tick < ticksPerBoard; ++tick) {
    const std::vector<std::string> keys = gestures.next(boards);
    for (const std::string& key : keys) {
      played.screen.pressKey(key);
      if (twin.player) twin.player->screen.pressKey(key);
      ++figures.keys[keyName(key)];
    }
    const bool quiet = played.screen.scriptedKeysLeft() == 0 && !played.screen.keyQueued();
    // A game that is over is never kept (keepGame removes its save instead).
    const bool keepable = played.game.board.player.health > 0;
    if (!twin.player && quiet && keepable && --untilSave <= 0) {
      const std::string text = savedGameText(played.game);
      twin.player = takenUp(text, played.game);
      if (!twin.player) return "tick " + std::to_string(tick) + ": the save was refused";
      twin.ticksLeft = number(10, 100);
      keepForTheCorpus(text, board, figures.savePoints);
      ++figures.savePoints;
    }
    const bool wasOver = played.game.repeatingGameOver;
    // Now and then a game over lasts: its repetitions pass as many at once as the loop can.
    const bool lasting = wasOver && !twin.player && quiet && number(0, 30) == 0;
    runTicks(played.game, lasting ? number(1'000, 200'000) : 1);
    if (played.game.repeatingGameOver && !wasOver) ++figures.gameOvers;
    if (!twin.player) continue;
    runTicks(twin.player->game, 1);
    if (--twin.ticksLeft > 0) continue;
    const std::string differs = firstDifference(played.game, twin.player->game);
    if (!differs.empty()) {
      return "the game taken up at a save point differs " + std::to_string(tick) + ": " + differs;
    }
    twin.player.reset();
    untilSave = number(0, 20);
  }
  // Windows still open at the end are closed by their waits' own keys; the game ends as a
  // closed terminal ends it.
  figures.ticks += played.game.tickCount;
  figures.opens += played.game.boardFolder.opens;
  if (!recorder.finish(played.game)) return "the recording could not be written";
  const CheckResult checked = checkRecording("random.rec");
  if (checked.status != 0 || checked.line != finalStateLine(played.game)) {
    return "the recording replays to: " + checked.line;
  }
  ++figures.boards;
  return "";
}

std::vector<std::string> shippedBoards() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
    if (matchesBoardMask(entry.path().filename().string())) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RandomPlay, EverySavePointGoesOnAsTheGameDidAndEveryGameReplays) {
  InTempDir here;
  for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
    fs::copy_file(entry.path(), entry.path().filename());
  }
  BoardPlan over;
  over.title = "Over";
  over.health = 0;
  over.writeTo("over.tbk");
  const std::vector<std::string> boards = shippedBoards();
  ASSERT_GE(boards.size(), 8u);
  std::vector<std::string> openable = boards;
  openable.push_back("over.tbk");
  Figures figures;
  uint32_t seed = 20260101;
  for (const std::string& board : boards) {
    EXPECT_EQ(playRandomly(board, seed++, openable, figures), "") << board;
  }
  std::cout << "random play: " << figures.boards << " boards, " << figures.ticks << " ticks, "
            << figures.savePoints << " save points, " << figures.gameOvers << " game overs, "
            << figures.opens << " boards opened; keys:";
  for (const auto& [name, count] : figures.keys) std::cout << " " << name << " " << count;
  std::cout << "\n";
  EXPECT_GE(figures.savePoints, 2000);
  EXPECT_GT(figures.gameOvers, 0);
}

}  // namespace
}  // namespace tarn::test
