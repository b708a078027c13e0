// The state's one description: every field of a game's persistent state, set to a value of its
// own on a game that differs from it nowhere else, is kept by the save and read back from it,
// goes into the recording's state line where a recording checks it, and tells the two games
// apart when they are compared.
#include "persistence/state_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/saved_game.h"
#include "persistence/state_comparison.h"
#include "persistence/state_summary.h"

namespace tarn {
namespace {

// How many members an aggregate has: the most initialisers it takes.
struct AnyValue {
  // Converts to whatever type a member has, so one AnyValue can stand for each of them. It is
  // declared without a body, which is enough because it is named only inside a requires
  // expression, where nothing is evaluated.
  template <typename T>
  operator T() const;
};
// Counts by trial: Values starts empty and gains one AnyValue for each step that still compiles.
// For Cell, braces with one, two and three values are accepted and four are refused, so the answer
// is 3. A member that is a std::array counts once, since AnyValue converts to the whole array.
template <typename T, typename... Values>
constexpr size_t memberCount() {
  // Asks whether T takes one initialiser more than the pack already holds. A refusal here is a
  // plain false, not a compile error, and that is what ends the recursion.
  if constexpr (requires { T{Values{}..., AnyValue{}}; }) {
    return memberCount<T, Values..., AnyValue>();
  } else {
    return sizeof...(Values);
  }
}

// A field added to one of these needs its line in describeState and its case below.
static_assert(memberCount<PersistentState>() == 14);
// The eight numbers a case sets one by one, and the keys as one array: that makes nine, though the
// keys have six cases below.
static_assert(memberCount<PlayerState>() == 9);
static_assert(memberCount<Cell>() == 3);
// The two reserved members count here as well. The save keeps them, while the recording's state
// line leaves them out.
static_assert(memberCount<Creature>() == 9);
static_assert(memberCount<Item>() == 5);
// The name and ten numbers. The scripts are not among them: they stand in the board's scriptLines
// under the object's slot.
static_assert(memberCount<BoardObject>() == 11);
static_assert(memberCount<ObjectEvents>() == 3);
static_assert(memberCount<Shot>() == 4);
static_assert(memberCount<MessageLog>() == 3);
static_assert(memberCount<LoggedText>() == 2);
static_assert(memberCount<GameRandom>() == 2);
// The board's file name, six numbers and the keys. It holds its own copy of what the player has,
// apart from PlayerState, so a new thing to carry between boards needs a place in both.
static_assert(memberCount<Arrival>() == 8);
static_assert(memberCount<AdventureCounts>() == 6);
// Its file and count of Opens are the menu's news for the tape, not the game's.
static_assert(memberCount<BoardFolder>() == 3);

// A game on a small board: two creatures, two items, two objects with scripts, a shot, a
// message and something said.
PersistentState baseline() {
  PersistentState s;
  Board& b = s.board;
  // The reset comes before the settings below, so that they stand on top of it. What baseline does
  // not set, such as the ammunition of 0 that the second test expects, is as it stands after this
  // call.
  resetBoard(b, Program::Game);
  b.boardName = "Field Test";
  b.player.x = 10;
  b.player.y = 5;
  // Slots count from 1, so a count of 2 means slots 1 and 2. The cases past the count use slot 3.
  b.creatureCount = 2;
  b.creatures[1] = {1, 12, 0, 20, 3, CreatureKind::Ruffian, 0, 0, 1};
  // This is the creature the cases alter. It stands at x 40, y 9 with its timer at 2, and the
  // cases give it 41, 10 and 4, so each of them is a real change.
  b.creatures[2] = {1, 14, 0, 40, 9, CreatureKind::Wanderer, 0, 0, 2};
  b.itemCount = 2;
  b.items[1] = {3, 0, 11, 5, ItemKind::Ammo};
  b.items[2] = {14, 0, 12, 5, ItemKind::Key};
  b.objectCount = 2;
  // The name is padded with spaces to fifteen characters, as is the one a case puts in its place.
  // The 3 after the colours is the line count, which matches the three script lines given to slot
  // 1 below.
  b.objects[1] = {"Hermit         ", 1, 15, 0, 3, 30, 6, 1, 1, 1, 0};
  b.objects[2] = {"Warden         ", 2, 13, 0, 2, 50, 6, 1, 1, 3, 1};
  b.scriptLines[1][1] = "@Hermit";
  b.scriptLines[1][2] = ";touch";
  b.scriptLines[1][3] = "$Hello";
  b.scriptLines[2][1] = "@Warden";
  b.scriptLines[2][2] = "#end";
  // One shot is in flight, yet a case changes slot 20 and expects the save to keep it: shots are
  // saved past their count, where a creature's position is not.
  b.shotsInFlight = 1;
  // Row first, then column, the other way round from the x and y of creatures, items and objects.
  b.shots[1] = {6, 12, Direction::Right, true};
  s.boardFolder.path = "/games/fields";
  s.tickDelay = 500;
  s.messageText = "A message";
  s.messagePending = true;
  s.messageColour = 3;
  // The log's entries count from 0, unlike the board's slots, so this one becomes entries[0]. Its
  // second line, "there", is lines[1], which a case turns into "here".
  logText(s.messageLog, "Hermit", {"Hello", "there"});
  // A fixed seed gives each call of baseline the same random state. The tests compare states from
  // separate calls, and a seed that varied would show up as a difference in every case.
  seedRandom(s.random, 5);
  // After the board come score, health, health limit, ammunition, gems and torches, then the keys.
  // Key 2 is already -1 here, so its case sets it to 0 where the other keys' cases set -1.
  s.arrival = {"start.tbk", 40, 90, 120, 7, 2, 1, {0, 0, -1, 0, 0, 0}};
  s.adventure.creaturesBeaten = 3;
  s.adventure.deaths = 1;
  s.adventure.ticksPlayed = 5000;
  s.adventure.boardsVisited = 1;
  // The list is filled from slot 1 in step with boardsVisited.
  s.adventure.visitedBoards[1] = "start.tbk";
  return s;
}

// One changed field and what the save and the recording are expected to make of it. Both
// expectations are exact: a field marked as not kept fails the test if it does reach the save.
struct FieldCase {
  // Used only in the failure messages, so it may be worded freely.
  const char* field;
  bool kept;              // by the save
  // At most one name fits here, so a case must touch just one of the recording's fields.
  const char* checkedAs;  // the recording's field that holds it, "" for none
  // A plain function pointer, which only a lambda without captures converts to: a case has to
  // write its value out in full.
  void (*set)(PersistentState&);
};

// Every field, each to a value that the baseline does not have.
const FieldCase fieldCases[] = {
    {"boardFolder.path", true, "", [](PersistentState& s) { s.boardFolder.path = "/elsewhere"; }},
    {"random.state", true, "random", [](PersistentState& s) { s.random.state += 1; }},
    {"random.increment", true, "random", [](PersistentState& s) { s.random.increment += 2; }},
    {"tickDelay", true, "", [](PersistentState& s) { s.tickDelay = 321; }},
    {"spinCount", true, "", [](PersistentState& s) { s.spinCount = 17; }},
    {"shotPace", true, "", [](PersistentState& s) { s.shotPace = 3; }},
    {"lastDirection", true, "", [](PersistentState& s) { s.lastDirection = Direction::Up; }},
    {"messagePending", true, "", [](PersistentState& s) { s.messagePending = false; }},
    {"messageColour", true, "", [](PersistentState& s) { s.messageColour = 9; }},
    {"messageRounds", true, "", [](PersistentState& s) { s.messageRounds = 44; }},
    {"messageText", true, "", [](PersistentState& s) { s.messageText = "Another"; }},
    {"messageLog's speaker", true, "",
     [](PersistentState& s) { s.messageLog.entries[0].speaker = "Warden"; }},
    {"messageLog's line", true, "",
     [](PersistentState& s) { s.messageLog.entries[0].lines[1] = "here"; }},
    {"messageLog's count", true, "",
     [](PersistentState& s) { logText(s.messageLog, gameSpeaker, {"Water!"}); }},
    {"board.boardName", true, "title", [](PersistentState& s) { s.board.boardName = "Other"; }},
    {"player.x", true, "x", [](PersistentState& s) { s.board.player.x = 11; }},
    {"player.y", true, "y", [](PersistentState& s) { s.board.player.y = 6; }},
    {"player.health", true, "health", [](PersistentState& s) { s.board.player.health = 90; }},
    {"player.maxHealth", true, "maxhealth",
     [](PersistentState& s) { s.board.player.maxHealth = 101; }},
    {"player.ammo", true, "ammo", [](PersistentState& s) { s.board.player.ammo = 5; }},
    {"player.score", true, "score", [](PersistentState& s) { s.board.player.score = 10; }},
    {"player.gems", true, "gems", [](PersistentState& s) { s.board.player.gems = 1; }},
    {"player.torches", true, "torches", [](PersistentState& s) { s.board.player.torches = 2; }},
    {"player.keys[1]", true, "keys", [](PersistentState& s) { s.board.player.keys[1] = -1; }},
    {"player.keys[2]", true, "keys", [](PersistentState& s) { s.board.player.keys[2] = -1; }},
    {"player.keys[3]", true, "keys", [](PersistentState& s) { s.board.player.keys[3] = -1; }},
    {"player.keys[4]", true, "keys", [](PersistentState& s) { s.board.player.keys[4] = -1; }},
    {"player.keys[5]", true, "keys", [](PersistentState& s) { s.board.player.keys[5] = -1; }},
    {"cell's kind", true, "cells",
     [](PersistentState& s) { s.board.cells[30][7].kind = TerrainKind::Water; }},
    {"cell's foreground", true, "cells",
     [](PersistentState& s) { s.board.cells[78][13].foreground = 9; }},
    {"cell's background", true, "cells",
     [](PersistentState& s) { s.board.cells[1][1].background = 1; }},
    {"creatureCount", true, "creatures", [](PersistentState& s) { s.board.creatureCount = 3; }},
    {"creature's alive", true, "creatures",
     [](PersistentState& s) { s.board.creatures[2].alive = 0; }},
    {"creature's foreground", true, "creatures",
     [](PersistentState& s) { s.board.creatures[2].foreground = 4; }},
    {"creature's background", true, "creatures",
     [](PersistentState& s) { s.board.creatures[2].background = 1; }},
    {"creature's x", true, "creatures", [](PersistentState& s) { s.board.creatures[2].x = 41; }},
    {"creature's y", true, "creatures", [](PersistentState& s) { s.board.creatures[2].y = 10; }},
    {"creature's kind", true, "creatures",
     [](PersistentState& s) { s.board.creatures[2].kind = CreatureKind::StillFace; }},
    {"creature's reserved1", true, "",
     [](PersistentState& s) { s.board.creatures[2].reserved1 = 7; }},
    {"creature's reserved2", true, "",
     [](PersistentState& s) { s.board.creatures[2].reserved2 = 8; }},
    {"creature's timer", true, "creatures",
     [](PersistentState& s) { s.board.creatures[2].timer = 4; }},
    {"itemCount", true, "items", [](PersistentState& s) { s.board.itemCount = 3; }},
    {"item's foreground", true, "items",
     [](PersistentState& s) { s.board.items[2].foreground = 15; }},
    {"item's background", true, "items",
     [](PersistentState& s) { s.board.items[2].background = 2; }},
    {"item's x", true, "items", [](PersistentState& s) { s.board.items[2].x = 13; }},
    {"item's y", true, "items", [](PersistentState& s) { s.board.items[2].y = 6; }},
    {"item's kind", true, "items",
     [](PersistentState& s) { s.board.items[2].kind = ItemKind::Door; }},
    {"objectCount", true, "objects", [](PersistentState& s) { s.board.objectCount = 1; }},
    {"object's name", true, "objects",
     [](PersistentState& s) { s.board.objects[2].name = "Keeper         "; }},
    {"object's glyph", true, "objects", [](PersistentState& s) { s.board.objects[2].glyph = 3; }},
    {"object's foreground", true, "objects",
     [](PersistentState& s) { s.board.objects[2].foreground = 12; }},
    {"object's background", true, "objects",
     [](PersistentState& s) { s.board.objects[2].background = 1; }},
    {"object's lineCount", true, "objects",
     [](PersistentState& s) { s.board.objects[2].lineCount = 5; }},
    {"object's x", true, "objects", [](PersistentState& s) { s.board.objects[2].x = 51; }},
    {"object's y", true, "objects", [](PersistentState& s) { s.board.objects[2].y = 7; }},
    {"object's currentLine", true, "objects",
     [](PersistentState& s) { s.board.objects[2].currentLine = 2; }},
    {"object's active", true, "objects", [](PersistentState& s) { s.board.objects[2].active = 0; }},
    {"object's cycle", true, "objects", [](PersistentState& s) { s.board.objects[2].cycle = 4; }},
    {"object's tick", true, "objects", [](PersistentState& s) { s.board.objects[2].tick = 2; }},
    {"event's shotPending", true, "objects",
     [](PersistentState& s) { s.board.events[2].shotPending = true; }},
    {"event's touchPending", true, "objects",
     [](PersistentState& s) { s.board.events[2].touchPending = true; }},
    {"event's idleCount", true, "objects",
     [](PersistentState& s) { s.board.events[2].idleCount = 6; }},
    {"a script line", true, "objects",
     [](PersistentState& s) { s.board.scriptLines[1][2] = ";shot"; }},
    {"a script line after the last", true, "objects",
     [](PersistentState& s) { s.board.scriptLines[2][maxScriptLines] = "#end"; }},
    {"a script of an empty slot", true, "objects",
     [](PersistentState& s) { s.board.scriptLines[10][1] = "#end"; }},
    {"shotsInFlight", true, "shots", [](PersistentState& s) { s.board.shotsInFlight = 2; }},
    {"shot's row", true, "shots", [](PersistentState& s) { s.board.shots[20].row = 7; }},
    {"shot's column", true, "shots", [](PersistentState& s) { s.board.shots[1].column = 13; }},
    {"shot's direction", true, "shots",
     [](PersistentState& s) { s.board.shots[1].direction = Direction::Up; }},
    {"shot's active", true, "shots", [](PersistentState& s) { s.board.shots[1].active = false; }},
    {"arrival.board", true, "", [](PersistentState& s) { s.arrival.board = "gate.tbk"; }},
    {"arrival.score", true, "", [](PersistentState& s) { s.arrival.score = 50; }},
    {"arrival.health", true, "", [](PersistentState& s) { s.arrival.health = 91; }},
    {"arrival.maxHealth", true, "", [](PersistentState& s) { s.arrival.maxHealth = 121; }},
    {"arrival.ammo", true, "", [](PersistentState& s) { s.arrival.ammo = 8; }},
    {"arrival.gems", true, "", [](PersistentState& s) { s.arrival.gems = 3; }},
    {"arrival.torches", true, "", [](PersistentState& s) { s.arrival.torches = 0; }},
    {"arrival.keys[1]", true, "", [](PersistentState& s) { s.arrival.keys[1] = -1; }},
    {"arrival.keys[2]", true, "", [](PersistentState& s) { s.arrival.keys[2] = 0; }},
    {"arrival.keys[3]", true, "", [](PersistentState& s) { s.arrival.keys[3] = -1; }},
    {"arrival.keys[4]", true, "", [](PersistentState& s) { s.arrival.keys[4] = -1; }},
    {"arrival.keys[5]", true, "", [](PersistentState& s) { s.arrival.keys[5] = -1; }},
    {"adventure.creaturesBeaten", true, "",
     [](PersistentState& s) { s.adventure.creaturesBeaten = 4; }},
    {"adventure.deaths", true, "", [](PersistentState& s) { s.adventure.deaths = 2; }},
    // More ticks than 16 bits hold.
    {"adventure.ticksPlayed", true, "",
     [](PersistentState& s) { s.adventure.ticksPlayed = 2'000'000'000; }},
    {"adventure.finished", true, "", [](PersistentState& s) { s.adventure.finished = true; }},
    {"adventure.boardsVisited", true, "",
     [](PersistentState& s) {
       // The count and the name change together. With the count left at 1, a name in slot 2 would
       // lie past it, and the last case shows that such a name is not saved.
       s.adventure.boardsVisited = 2;
       s.adventure.visitedBoards[2] = "hollow.tbk";
     }},
    {"a visited board", true, "",
     [](PersistentState& s) { s.adventure.visitedBoards[1] = "mill.tbk"; }},
    // A board's reset leaves a creature's alive as it was: the save keeps it past the count too.
    {"a creature's alive past the count", true, "creatures",
     [](PersistentState& s) { s.board.creatures[3].alive = 1; }},
    // What the recordings made before have always checked and no save keeps: no board leaves
    // it so.
    {"a creature past the count", false, "creatures",
     [](PersistentState& s) { s.board.creatures[3].x = 12; }},
    {"an item past the count", false, "items",
     [](PersistentState& s) { s.board.items[50].kind = ItemKind::Gem; }},
    {"player.keys[0]", false, "keys", [](PersistentState& s) { s.board.player.keys[0] = -1; }},
    {"a script's line 0", false, "objects",
     [](PersistentState& s) { s.board.scriptLines[1][0] = "x"; }},
    // Never there in a game: only the comparison looks past the count.
    {"a visited board past the count", false, "",
     [](PersistentState& s) { s.adventure.visitedBoards[5] = "wood.tbk"; }},
};

// The names of the recording's fields that differ between the two.
std::vector<std::string> checkedDifferences(const PersistentState& a, const PersistentState& b) {
  // Both summaries list their fields in the same order, so they can be compared place by place
  // without looking names up.
  const std::vector<StateField> before = summariseState(a);
  const std::vector<StateField> after = summariseState(b);
  std::vector<std::string> names;
  // Stops at the end of the shorter list, so neither index runs past its vector.
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i] != after[i]) names.push_back(before[i].name);
  }
  return names;
}

// Each case is put through the save, the reading back, the recording's summary and the comparison.
// Apart from the one field, its state equals the baseline, so any difference found comes from that
// field.
TEST(StateDescription, EveryFieldIsKeptReadBackCheckedAndCompared) {
  const PersistentState base = baseline();
  const std::string baseText = savedGameText(base);
  // Reading the unchanged baseline first separates a save that cannot be read at all from trouble
  // with a single field, and stops before the cases run.
  ASSERT_TRUE(readSavedGame(baseText).game) << readSavedGame(baseText).reason;
  for (const FieldCase& c : fieldCases) {
    // Built afresh for each case, so that changes do not pile up from one to the next.
    PersistentState changed = baseline();
    c.set(changed);
    const std::string text = savedGameText(changed);
    EXPECT_EQ(text != baseText, c.kept) << c.field << (c.kept ? " is not kept" : " is kept");
    // A field that is not kept would come back with the baseline's value, and the comparison with
    // the changed state would rightly fail, so those cases skip the reading.
    if (c.kept) {
      const SaveReading reading = readSavedGame(text);
      // This must hold before reading.game is dereferenced below. A failure ends the whole test,
      // not only this case.
      ASSERT_TRUE(reading.game) << c.field << ": " << reading.reason;
      // Compares the whole state with the changed one, so it also catches a value that is read
      // back into the wrong field.
      EXPECT_EQ(firstDifference(*reading.game, changed), "") << c.field << " read back";
    }
    const std::vector<std::string> checked = checkedDifferences(base, changed);
    // Tests the first character: with no name given the list is empty, not a list holding one
    // empty name.
    const std::vector<std::string> expected =
        *c.checkedAs ? std::vector<std::string>{c.checkedAs} : std::vector<std::string>{};
    // The lists must match entirely, so a change that also shows in a second field fails just as
    // one that shows nowhere does.
    EXPECT_EQ(checked, expected) << c.field << " in the recording's state line";
    // Asked of every case, including those that the save and the state line both pass over.
    EXPECT_NE(firstDifference(changed, base), "") << c.field << " compared";
  }
}

// Pins the wording of firstDifference: the place, the value's number within it counted from 1,
// then the first state's value against the second's. Text is quoted.
TEST(StateDescription, TheComparisonSaysWhereTwoStatesDiffer) {
  const PersistentState base = baseline();
  struct Case {
    void (*set)(PersistentState&);
    std::string where;
  };
  // The numbers follow the order in which values are described. In row 7, each cell gives three
  // values, so the 29 cells before x 30 take 87 and its kind is value 88. An object's name is not
  // counted among its values, so x comes fifth, after glyph, two colours and line count.
  const Case cases[] = {
      {[](PersistentState& s) { s.lastDirection = Direction::Up; }, "loop, value 4: 8 against 0"},
      {[](PersistentState& s) { s.board.player.ammo = 5; }, "player, value 5: 5 against 0"},
      {[](PersistentState& s) { s.board.cells[30][7].kind = 7; }, "row 7, value 88: 7 against 2"},
      {[](PersistentState& s) { s.board.creatures[3].alive = 1; },
       "creature 3, value 1: 1 against 0"},
      {[](PersistentState& s) { s.board.scriptLines[1][2] = ";shot"; },
       "line 2 in slot 1: \";shot\" against \";touch\""},
      {[](PersistentState& s) { s.board.objects[2].x = 51; },
       "object-values 2, value 5: 51 against 50"},
      {[](PersistentState& s) { s.messageText = "Another"; },
       "message-text: \"Another\" against \"A message\""},
      {[](PersistentState& s) { logText(s.messageLog, gameSpeaker, {"Water!"}); },
       "said, value 1: 2 against 1"},
      {[](PersistentState& s) { s.arrival.ammo = 8; }, "arrival-values, value 4: 8 against 7"},
      {[](PersistentState& s) { s.adventure.ticksPlayed = 70000; },
       "adventure, value 3: 70000 against 5000"},
      {[](PersistentState& s) { s.adventure.visitedBoards[1] = "mill.tbk"; },
       "visited-board 1: \"mill.tbk\" against \"start.tbk\""},
  };
  for (const Case& c : cases) {
    PersistentState changed = baseline();
    c.set(changed);
    // The changed state goes first, so its value stands before "against". Swapping the arguments
    // would turn every expected text round.
    EXPECT_EQ(firstDifference(changed, base), c.where);
  }
  // Two baselines built separately compare as equal, which shows that the differences above come
  // from the cases and not from the building.
  EXPECT_EQ(firstDifference(base, baseline()), "");
}

}  // namespace
}  // namespace tarn
