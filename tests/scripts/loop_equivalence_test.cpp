// The main loop that sleeps over ticks on which nothing can happen, and redraws that draw only
// the cells that changed, play the same game as the loop that wakes for every tick and draws
// the whole board: two games side by side on in-memory screens, the same board, the same seed
// and the same keys at the same moments, compared after every tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_menu.h"
#include "persistence/state_comparison.h"
#include "persistence/state_description.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

constexpr int ticksCompared = 10'000;
constexpr int speed = 500;
constexpr Micros tickLength = speed * passMicros;

struct Player {
  MemoryScreen screen;
  GameState game{screen};
};

// How the second game of a pair differs from the first, which wakes for every tick and draws
// the whole terrain at every redraw.
struct Twin {
  const char* name;
  bool sleepsOverTicks;
  bool drawsChangesOnly;
  friend void PrintTo(const Twin& twin, std::ostream* out) { *out << twin.name; }
};
constexpr Twin twins[] = {
    {"sleeps over ticks", true, false},
    {"draws only what changed", false, true},
    {"both, as the program plays", true, true},
};

// What a test sets on the loaded board before the two games run, as a save taken up would.
using Preparation = std::function<void(GameState&)>;

std::unique_ptr<Player> startedOn(const std::string& path, bool drawsChangesOnly,
                                  const Preparation& prepare) {
  auto player = std::make_unique<Player>();
  GameState& game = player->game;
  game.display.drawChangesOnly = drawsChangesOnly;
  installObjectScheduler(game);
  game.settings.gameSpeed = speed;
  startGame(game);
  seedRandom(game.random, 7);
  player->screen.setFunctionKeyHandler(FunctionKey::F3, [&game] { onF3(game.display); });
  loadBoardOnScreen(game.display, path, false);
  if (prepare) prepare(game);
  return player;
}

struct TimedKey {
  Micros when;
  std::string key;
};

// Keys a few ticks to a minute of ticks apart, at any moment of a tick and some exactly on a
// tick's deadline: arrows mostly, shots, letters, Enter for text windows and F3. Never two
// within one tick: a probe discards the keys waiting behind its own, and a key that ends a rest
// is answered when it comes, before a second one typed in the same tick is there to be
// discarded, where the loop that wakes for every tick finds both at the deadline.
std::vector<TimedKey> keysFrom(Micros start) {
  std::mt19937 random(20261225);
  auto number = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const std::vector<std::string> choices = {keys::Right, keys::Left,  keys::Up,    keys::Down,
                                            keys::Right, keys::Up,    keys::Space, "a",
                                            keys::Enter, keys::Enter, keys::F3};
  std::vector<TimedKey> timed;
  Micros when = start;
  while (when < start + (ticksCompared + 100) * tickLength) {
    when += number(1, 40) * tickLength;
    Micros moment = number(0, 3) == 0 ? 0 : number(1, tickLength - 1);
    if (!timed.empty() && when + moment - timed.back().when <= tickLength) {
      when += tickLength;
      moment = 0;
    }
    timed.push_back({when + moment, choices[number(0, static_cast<int>(choices.size()) - 1)]});
  }
  // Windows still open at the end are closed.
  for (int n = 1; n <= 50; ++n) timed.push_back({when + n * tickLength, keys::Enter});
  return timed;
}

// The first page on which the screens differ, pageCount when only which page is shown does, or
// -1.
int differentPage(const MemoryScreen& a, const MemoryScreen& b) {
  for (int page = 0; page < pageCount; ++page) {
    if (a.page(page) != b.page(page)) return page;
  }
  const bool same = a.activePage() == b.activePage() && a.visiblePage() == b.visiblePage();
  return same ? -1 : pageCount;
}

// The running parts that the two ways of running the loop must also agree on.
bool sameLoopState(const GameState& a, const GameState& b) {
  return a.tickCount == b.tickCount && a.settings == b.settings;
}

constexpr Micros frameWait = gameOverRepetitionsPerWake * passMicros;

// The first tick on which the two games differ, described, or "" when they never do. A tick
// that changes the pages or sounds must also come at its deadline in the second game, or, for a
// key that ended a rest, between the key and that deadline.
std::string firstDifference(const std::string& path, const Twin& twin,
                            const Preparation& prepare = {}) {
  const std::unique_ptr<Player> everyTick = startedOn(path, false, prepare);
  const std::unique_ptr<Player> sleeping = startedOn(path, twin.drawsChangesOnly, prepare);
  MemoryScreen& a = everyTick->screen;
  MemoryScreen& b = sleeping->screen;
  const std::vector<TimedKey> timed = keysFrom(a.now());
  for (const TimedKey& k : timed) {
    a.pressKeyAt(k.when, k.key);
    b.pressKeyAt(k.when, k.key);
  }
  auto redrawnBetween = [&timed](Micros from, Micros to) {
    return std::any_of(timed.begin(), timed.end(), [&](const TimedKey& k) {
      return k.key == keys::F3 && k.when >= from && k.when <= to;
    });
  };
  auto keyAt = [&timed](Micros when) {
    return std::any_of(timed.begin(), timed.end(),
                       [&](const TimedKey& k) { return k.key != keys::F3 && k.when == when; });
  };
  bool sleptOver = false;
  Page before = a.page(gamePage);
  size_t soundsBefore = a.sounds().size();
  for (int tick = 1; tick <= ticksCompared; ++tick) {
    const Micros waitBegan = a.now();
    const bool repetition = everyTick->game.repeatingGameOver;
    runTicks(everyTick->game, 1);
    runTicks(sleeping->game, 1, twin.sleepsOverTicks ? ticksCompared - tick + 1 : 1);
    const std::string at = "tick " + std::to_string(tick) + ": ";
    const std::string differs = firstDifference(everyTick->game, sleeping->game);
    if (!differs.empty()) return at + "the games differ at " + differs;
    if (!sameLoopState(everyTick->game, sleeping->game)) return at + "the loops differ";
    if (const int page = differentPage(a, b); page >= 0) {
      const int shown = page < pageCount ? page : gamePage;
      return at + "page " + std::to_string(page) + " differs\n" + dumpPage(a, shown) + "\n" +
             dumpPage(b, shown);
    }
    if (a.sounds() != b.sounds()) return at + "the sounds differ";
    // F3 redraws when it comes, not on a tick; a game-over repetition's colour shows when the
    // loop wakes for the next frame.
    const bool byTick = !redrawnBetween(waitBegan, a.now());
    const Micros late = b.now() - a.now();
    const bool shows = a.page(gamePage) != before || a.sounds().size() != soundsBefore;
    // A key that ends a rest is answered at once: its tick comes when the key does, or, for a
    // key that came sooner, when the tick before it was due, never before that.
    const bool answered =
        twin.sleepsOverTicks && b.now() >= waitBegan && (b.now() == waitBegan || keyAt(b.now()));
    if ((late < 0 && !answered) || (shows && byTick && late > (repetition ? frameWait : 0))) {
      return at + "shown at " + std::to_string(b.now()) + " instead of " + std::to_string(a.now());
    }
    before = a.page(gamePage);
    soundsBefore = a.sounds().size();
    sleptOver = sleptOver || late > 0;
  }
  return sleptOver || !twin.sleepsOverTicks ? "" : "the loop never slept over a tick";
}

std::vector<std::string> shippedBoards() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".tbk" || extension == ".tmk") names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Scripts of random commands: walks, puts of every terrain (lines that join among them), pauses,
// paces, gifts and deaths.
BoardPlan randomScripts() {
  std::mt19937 random(1225);
  auto number = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const std::vector<std::string> commands = {"/n",
                                             "/s",
                                             "/e",
                                             "/w",
                                             "/e",
                                             "/w",
                                             "#put n red line",
                                             "#put s cyan double",
                                             "#put e blue normal",
                                             "#put w white breakable",
                                             "#put x red clear",
                                             "#put s green water",
                                             "#put n red passage",
                                             "#pause",
                                             "#cycle 0",
                                             "#cycle 4",
                                             "#give ammo 3",
                                             "#die",
                                             "",
                                             ";label"};
  BoardPlan plan;
  plan.startX = 39;
  plan.startY = 7;
  for (int slot = 0; slot < 10; ++slot) {
    std::vector<std::string> lines = {"@random"};
    for (int n = 0; n < 120; ++n) {
      lines.push_back(commands[number(0, static_cast<int>(commands.size()) - 2)]);
    }
    plan.objects.push_back({"random", number(3, 76), number(2, 12), number(9, 15), 0, 1, lines});
  }
  for (int x = 20; x <= 60; ++x) plan.cells.push_back({x, 9, TerrainKind::Line, 7, 0});
  return plan;
}

class Equivalence : public ::testing::TestWithParam<Twin> {
 protected:
  Equivalence() {
    for (const std::string& name : shippedBoards()) {
      fs::copy_file(fs::path(TARNWICK_DATA_DIR) / name, name);
    }
  }
  InTempDir here;
};

TEST_P(Equivalence, OnEveryShippedBoard) {
  const std::vector<std::string> boards = shippedBoards();
  ASSERT_FALSE(boards.empty());
  for (const std::string& name : boards) {
    EXPECT_EQ(firstDifference(name, GetParam()), "") << name;
  }
}

// Creatures of every kind, items of every kind, every terrain, and objects that walk, put,
// give, pause, change their pace, open a text window, answer touches and shots, zap their touch
// handler and die.
BoardPlan everyKindOfActor() {
  BoardPlan plan;
  plan.startX = 30;
  plan.startY = 10;
  plan.ammo = 40;
  plan.health = 60;
  const int kinds[] = {TerrainKind::Normal,      TerrainKind::Solid,  TerrainKind::Fake,
                       TerrainKind::Breakable,   TerrainKind::Line,   TerrainKind::Water,
                       TerrainKind::DoubleLines, TerrainKind::Passage};
  for (int k = 0; k < 8; ++k) {
    for (int x = 5; x <= 50; x += 9) plan.cells.push_back({x + k, 4 + k, kinds[k], 14, 1});
  }
  // Lines that join: a row with a branch above and a double line below, on the board's last rows.
  for (int x = 60; x < 78; ++x) plan.cells.push_back({x, 12, TerrainKind::Line, 7, 0});
  plan.cells.push_back({70, 11, TerrainKind::Line, 7, 0});
  plan.cells.push_back({70, 13, TerrainKind::DoubleLines, 7, 0});
  plan.creatures = {
      {CreatureKind::StillFace, 12, 3, 10, 0}, {CreatureKind::StillFaceDark, 14, 3, 11, 0},
      {CreatureKind::Ruffian, 40, 12, 12, 0},  {CreatureKind::Ruffian, 45, 8, 12, 0},
      {CreatureKind::Wanderer, 35, 12, 13, 0}, {CreatureKind::Wanderer, 25, 6, 13, 0}};
  plan.items = {{ItemKind::Ammo, 32, 10, 9, 0},
                {ItemKind::Torch, 33, 10, 9, 0},
                {ItemKind::Gem, 34, 10, 11, 0},
                {ItemKind::Key, 35, 11, 9, 0},
                {ItemKind::Door, 36, 12, 9, 0}};
  plan.objects = {
      {"walker", 5, 13, 15, 0, 1, {"@walker", "#cycle 2", "/e", "/e", "/e", "/w", "/w", "/w"}},
      {"builder",
       50,
       5,
       12,
       0,
       2,
       {"@builder", "#put s red normal", "#pause", "#put s red clear", "#cycle 5", "#give ammo 2",
        "#end", ";touch", "Hello there.", "#zap touch", "#end", ";shot", "#die"}},
      {"pacer", 55, 12, 10, 0, 3, {"@pacer", "#cycle 9", "/n", "/s", "#pause", "/w", "/e"}},
      {"quiet", 58, 2, 11, 0, 4, {"@quiet", ";touch", "#give score 1", "#end"}},
  };
  return plan;
}

TEST_P(Equivalence, OnABoardOfEveryKindOfActor) {
  EXPECT_EQ(firstDifference(everyKindOfActor().writeTo("actors.tbk"), GetParam()), "");
}

TEST_P(Equivalence, OnABoardOfRandomScripts) {
  EXPECT_EQ(firstDifference(randomScripts().writeTo("random.tbk"), GetParam()), "");
}

// Health 0 in the file: the game is over on the first tick and its message repeats.
TEST_P(Equivalence, InTheGameOver) {
  BoardPlan plan = everyKindOfActor();
  plan.health = 0;
  EXPECT_EQ(firstDifference(plan.writeTo("over.tbk"), GetParam()), "");
}

// Objects taken up in the middle of a pause, at every count a save can hold: each steps on the
// opportunity the count leaves it, and the loop that sleeps wakes for it.
TEST_P(Equivalence, WithPausesAtEveryCountASaveHolds) {
  BoardPlan plan;
  plan.startX = 39;
  plan.startY = 7;
  for (int slot = 1; slot <= maxObjects; ++slot) {
    plan.objects.push_back(
        {"pauser",
         4 + slot * 6,
         3 + slot % 8,
         9 + slot % 6,
         0,
         1,
         {"#cycle " + std::to_string(slot % 3), "/e", "/i", "/w", "/i", "#end"}});
  }
  const std::string path = plan.writeTo("pauses.tbk");
  for (int first = keptLimits::idleCount.low; first <= keptLimits::idleCount.high;
       first += maxObjects) {
    const auto pausedAt = [first](GameState& game) {
      for (int slot = 1; slot <= maxObjects; ++slot) {
        game.board.objects[slot].currentLine = 2;
        game.board.events[slot].idleCount = static_cast<int16_t>(first + slot - 1);
      }
    };
    EXPECT_EQ(firstDifference(path, GetParam(), pausedAt), "") << "pauses from " << first;
  }
}

INSTANTIATE_TEST_SUITE_P(Twins, Equivalence, ::testing::ValuesIn(twins),
                         [](const ::testing::TestParamInfo<Twin>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             if (std::isalpha(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace tarn::test
