// The shipped adventure played from start.tbk to its closing window by a route of keys, through
// the real game loop and the object scripts, on the in-memory screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_menu.h"
#include "game/tunes.h"
#include "persistence/game_recorder.h"
#include "persistence/game_replay.h"
#include "persistence/game_session.h"
#include "scripts/object_scripts.h"
#include "shell/file_picker.h"
#include "tests/game/game_fixture.h"
#include "world/board_file.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// One board of the route: the keys that play it, from its start to the object that sends the
// player on, and the doors they open on the way. Keys, separated by blanks:
//   u d l r   the arrow keys, a number after one repeats it ("r12")
//   f         Space: fire
//   e         Enter, after a pause in which the object opens its text window
//   v         F3 after the same pause: it stays trapped in a text window, and the test's
//             handler keeps what the window shows
//   w<n>      n ticks without a key
struct Leg {
  std::string title;
  int doors;
  std::string keys;
};

const std::vector<Leg> adventure = {
    {"First Steps", 1, "r5 u3 e r14 d2 r f w60 r16 d r u f w40 u3 l e r d3 r13 f w30 r2 r12 e r e"},
    {"Ruffian Hollow", 1,
     "r4 u4 e l5 d7 r9 d u5 r f w20 r3 u r2 d u r f w130 r10 f w100 r8 f w90 r8 f w90 r8 u2 r f "
     "w10 "
     "r4 u r e l d l3 l d3 r f w90 r8 r3 e r e"},
    {"The Old Mill", 2, "r u2 e e r d r r7 d d e u r10 r e r20 u r f w40 e w80 r6 f w60 r11 d e"},
    {"The Whispering Wood", 1,
     "r8 e r5 u4 r9 d2 e w30 d2 r12 d2 r7 e w20 r7 u5 r6 d3 e w20 d r6 d4 r4 u3 e w10 u5 d7 r4 "
     "r2 e"},
    {"The Old Mine", 1,
     "r10 u r e w120 e d r f w150 r15 f w150 r15 d4 d f w20 d2 e u r7 u r u r u3 r f w80 r8 r2 e "
     "r11 e"},
    {"The Sunken Vault", 2,
     "r18 u e w250 e r f w160 r34 r d f w40 d4 e u5 r f w20 r2 r10 d2 e w20 d4 u7 u e u u2 l2 r4 d "
     "r u r3 d2 l4 l e"},
    {"Grisk's Tower", 1,
     "u5 l r2 d5 r16 r e w30 f w20 r f w130 r19 u4 r e w30 f w20 r2 d4 d4 r f w10 r d e u r7 u f "
     "w40 u3 "
     "u u e u u l l2 r4 l d3 r9 r e w50 f w20 r r8 f w100 e u2 r f w100 e d4 r f w100 e w20 r4 "
     "r2 u u e"},
    {"Home to Tarnwick", 1, "r6 e d r18 d r8 d r3 u r2 u3 u3 v e v e"},
};

// The board file of each leg.
const char* const routeFiles[] = {"start.tbk", "hollow.tbk", "mill.tbk",  "wood.tbk",
                                  "caves.tbk", "vault.tmk",  "tower.tbk", "home.tbk"};

// What the player brings to a board and takes away from it.
struct Arrival {
  std::string title;
  int health, maxHealth, ammo, score;
};

// The lowest health of a route, beside the limit it then had.
struct Lowest {
  int health = 30000, limit = 0;
  std::string title;
};

// How far a route got: the boards it played through, and what went wrong on the next one.
struct Outcome {
  int legsPlayed = 0;
  std::vector<Arrival> arrivals;
  std::string fault;
  // The windows the route looked at with F3, in turn: the mayor's, then the summary of #win.
  std::vector<std::string> windows;
  Lowest lowest;
};

// Shots the keys of a leg fire.
int shotsFired(const std::string& keys) {
  std::istringstream words(keys);
  int shots = 0;
  for (std::string word; words >> word;) {
    if (word[0] == 'f') shots += word.size() > 1 ? std::stoi(word.substr(1)) : 1;
  }
  return shots;
}

// Rounds a board holds: five in each ammunition item, and what its scripts give.
int roundsOffered(const Board& board) {
  int rounds = 0;
  for (int i = 1; i <= board.itemCount; ++i)
    rounds += board.items[i].kind == ItemKind::Ammo ? 5 : 0;
  for (int slot = 1; slot <= board.objectCount; ++slot) {
    for (int line = 1; line <= board.objects[slot].lineCount; ++line) {
      const std::string& text = board.scriptLines[slot][line];
      if (text.starts_with("#give ammo ")) rounds += std::stoi(text.substr(11));
    }
  }
  return rounds;
}

class AdventureTest : public GameTest {
 protected:
  AdventureTest() {
    installObjectScheduler(game);
    for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
      fs::copy_file(entry.path(), entry.path().filename());
    }
  }

  // The shipped speed from the shipped Config.dat: a tick lasts this long on the virtual clock.
  Micros tickLength() const { return game.settings.gameSpeed * passMicros; }

  // F2, O and Down until start.tbk stands on the picker's top row, then Enter.
  void openStartAsTheMenuDoes() {
    const std::vector<PickerEntry> entries = listDirectory(".");
    size_t down = 0;
    while (down < entries.size() && entries[down].name != "start.tbk") ++down;
    std::vector<std::string> presses = {keys::F2, "o"};
    presses.insert(presses.end(), down, keys::Down);
    presses.push_back(keys::Enter);
    for (const std::string& key : presses) screen.pressKey(key);
    tick();
  }

  // Schedules the keys on the virtual clock from now on; returns the time of the last one.
  Micros schedule(const std::string& route) {
    std::istringstream words(route);
    Micros when = screen.now();
    for (std::string word; words >> word;) {
      const int count = word.size() > 1 ? std::stoi(word.substr(1)) : 1;
      const char kind = word[0];
      if (kind == 'w') {
        when += count * tickLength();
        continue;
      }
      for (int n = 0; n < count; ++n) {
        when += (kind == 'e' || kind == 'v' ? windowPause : keyPause) * tickLength();
        screen.pressKeyAt(when, keyOf(kind));
      }
    }
    return when;
  }

  static std::string keyOf(char kind) {
    switch (kind) {
      case 'u':
        return keys::Up;
      case 'd':
        return keys::Down;
      case 'l':
        return keys::Left;
      case 'r':
        return keys::Right;
      case 'f':
        return " ";
      case 'v':
        return keys::F3;
      default:
        return keys::Enter;
    }
  }

  int doorsOpened() const {
    int doors = 0;
    for (const std::string& tune : tunes()) doors += tune == tunes::doorOpened;
    return doors;
  }

  void keepTheLowest(Lowest& lowest) {
    if (player().health >= lowest.health) return;
    lowest = {player().health, player().maxHealth, board().boardName};
  }

  // Plays one leg; returns what went wrong, or "".
  std::string play(const Leg& leg, Lowest& lowest) {
    if (board().boardName != leg.title) return "expected " + leg.title;
    screen.clearSounds();
    const Micros last = schedule(leg.keys);
    tickUntil(
        [&] {
          keepTheLowest(lowest);
          return screen.now() >= last + settle * tickLength();
        },
        maxTicksPerLeg);
    if (doorsOpened() != leg.doors) {
      return "opened " + std::to_string(doorsOpened()) + " doors of " + std::to_string(leg.doors);
    }
    if (player().health <= 0) return "the game is over";
    return "";
  }

  // F3 redraws the frame and the board over whatever is open, after the handler has looked.
  void keepWhatF3Sees() {
    screen.setFunctionKeyHandler(FunctionKey::F3, [this] {
      std::string seen;
      for (int row = 5; row <= 19; ++row) seen += rowText(screen, gamePage, row, 11, 70) + "\n";
      windowsSeen.push_back(seen);
      onF3(game.display);
    });
  }

  // A text window that the route does not close waits for keys that never come.
  std::string playOrReport(const Leg& leg, Lowest& lowest) {
    try {
      return play(leg, lowest);
    } catch (const OutOfKeys&) {
      return "a window waits for a key the route does not press";
    }
  }

  // The seed decides where the Ruffians wander.
  Outcome playTheAdventure(unsigned seed = 7) {
    start();
    seedRandom(game.random, seed);
    keepWhatF3Sees();
    openStartAsTheMenuDoes();
    Outcome outcome;
    for (const Leg& leg : adventure) {
      const PlayerState& p = player();
      outcome.arrivals.push_back({board().boardName, p.health, p.maxHealth, p.ammo, p.score});
      outcome.fault = playOrReport(leg, outcome.lowest);
      if (!outcome.fault.empty()) {
        outcome.fault = leg.title + ": " + outcome.fault + " (arrived with health " +
                        std::to_string(outcome.arrivals.back().health) + " and ammunition " +
                        std::to_string(outcome.arrivals.back().ammo) + "; the player at " +
                        std::to_string(player().x) + ", " + std::to_string(player().y) + " of " +
                        board().boardName + ")\n" + dumpPage(screen, gamePage);
        return outcome;
      }
      ++outcome.legsPlayed;
    }
    outcome.windows = windowsSeen;
    return outcome;
  }

  std::vector<std::string> windowsSeen;  // what the text windows showed at each F3

  static constexpr int keyPause = 3;      // ticks between keys: each is read on a tick of its own
  static constexpr int windowPause = 60;  // ticks before an Enter
  static constexpr int settle = 100;      // ticks after a leg's last key
  static constexpr int maxTicksPerLeg = 200'000;
};

// The mayor's words, then his #win: the summary of the whole adventure, its score among the
// best, and the game finished.
TEST_F(AdventureTest, IsPlayedFromStartToTheClosingWindowAndItsSummary) {
  const Outcome outcome = playTheAdventure();
  ASSERT_EQ(outcome.legsPlayed, static_cast<int>(adventure.size())) << outcome.fault;
  ASSERT_EQ(outcome.windows.size(), 2u);
  EXPECT_NE(outcome.windows[0].find("THE ADVENTURE IS OVER"), std::string::npos)
      << outcome.windows[0];
  const std::string& summary = outcome.windows[1];
  const std::string score = std::to_string(player().score);
  const std::vector<std::string> lines = {
      "THE ADVENTURE IS OVER: WELL DONE!", "Score              " + score,
      "Boards visited     8 of 8",         "Deaths             0",
      "Best scores of this adventure:",    " 1." + std::string(7 - score.size(), ' ') + score};
  for (const std::string& line : lines) {
    EXPECT_NE(summary.find(line), std::string::npos) << line << " in\n" << summary;
  }
  EXPECT_NE(summary.find("this game"), std::string::npos) << summary;
  EXPECT_TRUE(game.adventure.finished);
  EXPECT_EQ(board().boardName, "Home to Tarnwick");
}

// The road is dangerous: a careful player's health falls below half of its limit on the way,
// and there is some left at the end.
TEST_F(AdventureTest, TakesTheHealthOfACarefulPlayerBelowHalfAndLeavesSome) {
  const Outcome outcome = playTheAdventure();
  ASSERT_EQ(outcome.legsPlayed, static_cast<int>(adventure.size())) << outcome.fault;
  EXPECT_LT(2 * outcome.lowest.health, outcome.lowest.limit)
      << "lowest " << outcome.lowest.health << " of " << outcome.lowest.limit << " on "
      << outcome.lowest.title;
  EXPECT_GE(player().health, 20);
}

// A careless player, who walks into every creature on a board, can die there: on at least three
// boards the creatures could take all the health a careful player brings.
TEST_F(AdventureTest, ACarelessPlayerCanDieOnThreeBoards) {
  const Outcome outcome = playTheAdventure();
  ASSERT_EQ(outcome.legsPlayed, static_cast<int>(adventure.size())) << outcome.fault;
  std::vector<std::string> deadly;
  for (size_t i = 0; i < outcome.arrivals.size(); ++i) {
    Board b;
    loadBoard(b, routeFiles[i], Program::Game);
    ASSERT_EQ(b.boardName, outcome.arrivals[i].title);
    if (10 * b.creatureCount >= outcome.arrivals[i].health) deadly.push_back(b.boardName);
  }
  EXPECT_GE(deadly.size(), 3u) << ::testing::PrintToString(deadly);
}

// The score, health and ammunition go on from board to board: each board adds to the score,
// and the closing window stands over the whole adventure's.
TEST_F(AdventureTest, KeepsOneScoreForTheWholeAdventure) {
  const Outcome outcome = playTheAdventure();
  ASSERT_EQ(outcome.legsPlayed, static_cast<int>(adventure.size())) << outcome.fault;
  const int total = player().score;
  int sum = 0;
  for (size_t i = 0; i < outcome.arrivals.size(); ++i) {
    const Arrival& arrival = outcome.arrivals[i];
    const int leaving = i + 1 < outcome.arrivals.size() ? outcome.arrivals[i + 1].score : total;
    EXPECT_GE(leaving, arrival.score) << arrival.title << " took score away";
    sum += leaving - arrival.score;
    EXPECT_GT(arrival.health, 0) << arrival.title;
  }
  EXPECT_EQ(sum, total);
  EXPECT_GT(total, total - outcome.arrivals.back().score) << "the last board's score alone";
  EXPECT_EQ(rowText(screen, gamePage, 17, 3, 14),
            "Score: " + std::string(5 - std::to_string(total).size(), ' ') + std::to_string(total));
}

// Every board whose route fires offers, in its ammunition and in what its people give, at
// least five rounds more than the route fires there.
TEST_F(AdventureTest, EveryBoardOffersTheShotsItsRouteNeedsAndFive) {
  ASSERT_EQ(std::size(routeFiles), adventure.size());
  for (size_t i = 0; i < adventure.size(); ++i) {
    Board b;
    loadBoard(b, routeFiles[i], Program::Game);
    ASSERT_EQ(b.boardName, adventure[i].title);
    EXPECT_GE(roundsOffered(b),
              shotsFired(adventure[i].keys) == 0 ? 0 : shotsFired(adventure[i].keys) + 5)
        << b.boardName;
  }
}

// The route played with a recorder on is the walkthrough: the same lines as the one kept with
// the tests and, played back on a screen of its own, in step to its end where the route ended.
// TARNWICK_WALKTHROUGH names a file to keep it in (the walkthrough_in_tests target).
TEST_F(AdventureTest, RecordedReplaysInStepToTheSameEnd) {
  const char* kept = std::getenv("TARNWICK_WALKTHROUGH");
  const std::string path = kept != nullptr && *kept != '\0' ? kept : "walkthrough.rec";
  GameRecorder recorder(path);
  useTape(game, recorder);
  const Outcome outcome = playTheAdventure();
  ASSERT_EQ(outcome.legsPlayed, static_cast<int>(adventure.size())) << outcome.fault;
  ASSERT_TRUE(recorder.finish(game));
  // Recorded today, the route is the walkthrough kept with the tests, byte for byte.
  if (path != TARNWICK_WALKTHROUGH) {
    EXPECT_EQ(readFile(path), readFile(TARNWICK_WALKTHROUGH)) << "the recording's lines changed";
  }

  MemoryScreen replayScreen;
  GameState replayed(replayScreen);
  installObjectScheduler(replayed);
  GameReplay replay(path, {.fast = true, .endsGame = true});
  ASSERT_EQ(replay.verify(), "");
  useTape(replayed, replay);
  runGame(replayed);
  EXPECT_EQ(replay.outOfStep(), "");
  EXPECT_EQ(replay.finalLine(), finalStateLine(game));
  EXPECT_EQ(replayed.board.boardName, "Home to Tarnwick");
}

// The route does not lean on luck: wherever the Ruffians wander, it holds.
class WhereverTheRuffiansGo : public AdventureTest,
                              public ::testing::WithParamInterface<unsigned> {};

TEST_P(WhereverTheRuffiansGo, TheRouteHolds) {
  const Outcome outcome = playTheAdventure(GetParam());
  EXPECT_EQ(outcome.legsPlayed, static_cast<int>(adventure.size())) << outcome.fault;
}

INSTANTIATE_TEST_SUITE_P(AdventureTest, WhereverTheRuffiansGo, ::testing::Range(1u, 9u));

// Every door the route opens; without any one of them the route no longer holds: the key it
// was to use stays held, or blocks the way as a second key of its colour.
struct RouteDoor {
  std::string file;
  int x, y;
};

const RouteDoor routeDoors[] = {
    {"start.tbk", 56, 7}, {"hollow.tbk", 62, 7}, {"mill.tbk", 13, 8},  {"mill.tbk", 23, 7},
    {"wood.tbk", 68, 10}, {"caves.tbk", 61, 7},  {"vault.tmk", 60, 7}, {"vault.tmk", 70, 5},
    {"tower.tbk", 51, 6}, {"home.tbk", 38, 7},
};

TEST_F(AdventureTest, TheRouteOpensEveryDoorOfItsList) {
  int doors = 0;
  for (const Leg& leg : adventure) doors += leg.doors;
  EXPECT_EQ(doors, static_cast<int>(std::size(routeDoors)));
}

class WithoutADoor : public AdventureTest, public ::testing::WithParamInterface<RouteDoor> {
 protected:
  void removeTheDoor() {
    const RouteDoor& door = GetParam();
    Board changed;
    loadBoard(changed, door.file, Program::Game);
    int removed = 0;
    for (int i = 1; i <= changed.itemCount; ++i) {
      Item& item = changed.items[i];
      if (item.kind == ItemKind::Door && item.x == door.x && item.y == door.y) {
        item.kind = ItemKind::None;
        ++removed;
      }
    }
    ASSERT_EQ(removed, 1) << "no door at " << door.x << ", " << door.y << " of " << door.file;
    ASSERT_TRUE(saveBoard(changed, door.file));
  }
};

TEST_P(WithoutADoor, TheRouteFails) {
  removeTheDoor();
  const Outcome outcome = playTheAdventure();
  EXPECT_LT(outcome.legsPlayed, static_cast<int>(adventure.size()));
  EXPECT_NE(outcome.fault, "");
}

// The walkthrough kept with the tests is refused on such a board, by the board's name.
TEST_P(WithoutADoor, TheWalkthroughIsRefused) {
  removeTheDoor();
  GameReplay replay(TARNWICK_WALKTHROUGH, {.fast = true, .endsGame = true});
  EXPECT_EQ(replay.verify(), GetParam().file + " changed since this recording");
}

INSTANTIATE_TEST_SUITE_P(AdventureTest, WithoutADoor, ::testing::ValuesIn(routeDoors),
                         [](const auto& info) {
                           std::string name = info.param.file.substr(0, info.param.file.find('.'));
                           return name + "_" + std::to_string(info.param.x) + "_" +
                                  std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace tarn::test
