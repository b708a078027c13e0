// The one list of what a game's persistent state holds, in the order the save file keeps it.
// describeState runs an archive over every field: the save's writer and reader
// (saved_game.cpp), the summer of a recording's state lines (state_summary.cpp) and the
// comparison of two states (state_comparison.cpp). A field added to PersistentState is one line
// here; the state description's test lists every field and fails until it is.
//
// An archive offers:
//   reading                      true when it fills the state instead of taking it in
//   record(name, visit)          one line of numbers: visit() takes its number()s and flag()s
//   number(value, checked, range), flag(value, checked)
//   text(name, value, checked)   one line of one text
//   folder(name, path), random(name, generator)
//   count(name, value, most, checked) -> int   a line of one count from 0 to most
//   slots(inUse, all, visit)     visit(i) for the table's slots: 1..inUse are kept, 1..all
//                                checked
//   pastTheCount(name, inUse, all, visit)   visit(i) for the slots inUse+1..all, on one line: what
//                                of them a save keeps apart; the other archives have visited
//                                them among the slots
//   grid(name, visit)            visit(x, y) for every cell of the board, a line a row
//   unusedSlot(value, checked)   slot 0 of a table: never used and never kept, but the
//                                recording's checksums have always held it
//   since(version, visit)        what saves keep from that version of their format on: a
//                                reader of an older file passes it over
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "game/persistent_state.h"
#include "world/text_values.h"

namespace tarn {

// The field of a recording's state line that a value goes into, in the line's order;
// Unchecked for what a save keeps and a recording does not check.
enum class Checked : uint8_t {
  Title,
  X,
  Y,
  Health,
  MaxHealth,
  Ammo,
  Score,
  Gems,
  Torches,
  Keys,
  Cells,
  Creatures,
  Items,
  Objects,
  Shots,
  Random,
  Unchecked
};
constexpr int checkedFieldCount = static_cast<int>(Checked::Unchecked);

// The values a number may take; a save that holds another is damaged.
struct Range {
  long low = std::numeric_limits<int16_t>::min();
  long high = std::numeric_limits<int16_t>::max();
};

// What the save's reader takes, in one place: a value outside these is a damaged file. Each
// bound is what the game can produce, and no less: a kept game that the reader refused would be
// lost. Every other number may be any 16-bit one.
namespace keptLimits {
// Board files and moves keep the player on the board.
constexpr Range playerX{1, boardWidth};
constexpr Range playerY{1, boardHeight};
constexpr Range lineCount{Range{}.low, maxScriptLines};
// The line an object runs next: 0 before its first, one past its last when it ran out.
constexpr Range currentLine{0, maxScriptLines + 1};
// A pause counts its opportunities up to idleOpportunities and starts again at 0 there, so the
// count is never seen at it: a larger one would pause for good, which the loop's look-ahead could
// not follow.
constexpr Range idleCount{0, idleOpportunities - 1};
constexpr Range shotsInFlight{0, maxShots};
// Shots stand on the board's screen rows and columns and on the frame around them: one fired up
// from the first row starts on row 1, one fired right from the last column on column 80, and a
// shot that reaches the frame leaves its slot there when it ends. A free slot that never flew
// holds 0.
constexpr Range shotRow{0, boardHeight + 1};
constexpr Range shotColumn{0, boardWidth + 2};
constexpr Range direction{0, 8};
constexpr Range messageColour{0, 15};
constexpr Range messageRounds{0, 80};
constexpr Range counted{0, std::numeric_limits<int16_t>::max()};
constexpr Range ticksPlayed{0, std::numeric_limits<int32_t>::max()};
// Lines of files are kept to maxValueLength (a cut script line two characters more), and a
// message adds a few words to one at most (the name of a board not found), so no text the game
// holds is longer than this. The writer keeps no more of a longer one.
constexpr size_t textLength = 2 * maxValueLength;
// The board's folder is a path of the file system, which may run deeper than a path the system
// opens in one go (PATH_MAX, 4096 bytes); no board of a folder deeper than this could be found in
// it, and the writer keeps such a folder as the current one.
constexpr size_t folderLength = 64 * 1024;
// The generator's state: two numbers of up to twenty digits.
constexpr size_t randomTextLength = 64;
}  // namespace keptLimits

namespace description {

// The script's lines up to the last that is not empty.
inline int16_t storedLines(const Board& board, int slot) {
  int16_t last = 0;
  for (int n = 1; n <= maxScriptLines; ++n) {
    if (!board.scriptLines[slot][n].empty()) last = static_cast<int16_t>(n);
  }
  return last;
}

template <typename Archive, typename Player>
void describePlayer(Archive& a, Player& p) {
  a.record("player", [&] {
    a.number(p.x, Checked::X, keptLimits::playerX);
    a.number(p.y, Checked::Y, keptLimits::playerY);
    a.number(p.health, Checked::Health, {});
    a.number(p.maxHealth, Checked::MaxHealth, {});
    a.number(p.ammo, Checked::Ammo, {});
    a.number(p.score, Checked::Score, {});
    a.number(p.gems, Checked::Gems, {});
    a.number(p.torches, Checked::Torches, {});
    a.unusedSlot(p.keys[0], Checked::Keys);
    for (int slot = 1; slot <= keyColourCount; ++slot) a.number(p.keys[slot], Checked::Keys, {});
  });
}

template <typename Archive, typename State>
void describeCells(Archive& a, State& board) {
  a.grid("row", [&](int x, int y) {
    auto& cell = board.cells[x][y];
    a.number(cell.kind, Checked::Cells, {});
    a.number(cell.foreground, Checked::Cells, {});
    a.number(cell.background, Checked::Cells, {});
  });
}

template <typename Archive, typename State>
void describeCreaturesAndItems(Archive& a, State& board) {
  const int creatures = a.count("creatures", board.creatureCount, maxCreatures, Checked::Creatures);
  a.slots(creatures, maxCreatures, [&](int i) {
    auto& c = board.creatures[i];
    a.record("creature", [&] {
      for (auto* value : {&c.alive, &c.foreground, &c.background, &c.x, &c.y, &c.kind}) {
        a.number(*value, Checked::Creatures, {});
      }
      a.number(c.reserved1, Checked::Unchecked, {});
      a.number(c.reserved2, Checked::Unchecked, {});
      a.number(c.timer, Checked::Creatures, {});
    });
  });
  // A board's reset leaves a creature's alive as it was, so the slots past the count may hold
  // it from an earlier board: never played, but summed by the recording's checksums.
  a.since(3, [&] {
    a.pastTheCount("creatures-past", creatures, maxCreatures,
                   [&](int i) { a.number(board.creatures[i].alive, Checked::Creatures, {}); });
  });
  const int items = a.count("items", board.itemCount, maxItems, Checked::Items);
  a.slots(items, maxItems, [&](int i) {
    auto& item = board.items[i];
    a.record("item", [&] {
      for (auto* value : {&item.foreground, &item.background, &item.x, &item.y, &item.kind}) {
        a.number(*value, Checked::Items, {});
      }
    });
  });
}

// Every slot is kept, in use or not, since the scheduler looks at all of them.
template <typename Archive, typename State>
void describeObject(Archive& a, State& board, int slot) {
  auto& o = board.objects[slot];
  auto& e = board.events[slot];
  a.text("object", o.name, Checked::Objects);
  if constexpr (Archive::reading) o.name.resize(objectNameLength, ' ');
  a.record("object-values", [&] {
    for (auto* value : {&o.glyph, &o.foreground, &o.background}) {
      a.number(*value, Checked::Objects, {});
    }
    a.number(o.lineCount, Checked::Objects, keptLimits::lineCount);
    a.number(o.x, Checked::Objects, {});
    a.number(o.y, Checked::Objects, {});
    a.number(o.currentLine, Checked::Objects, keptLimits::currentLine);
    for (auto* value : {&o.active, &o.cycle, &o.tick}) a.number(*value, Checked::Objects, {});
    a.flag(e.shotPending, Checked::Objects);
    a.flag(e.touchPending, Checked::Objects);
    a.number(e.idleCount, Checked::Objects, keptLimits::idleCount);
  });
  int16_t lines = storedLines(board, slot);
  lines = static_cast<int16_t>(a.count("lines", lines, maxScriptLines, Checked::Unchecked));
  a.unusedSlot(board.scriptLines[slot][0], Checked::Objects);
  a.slots(lines, maxScriptLines,
          [&](int n) { a.text("line", board.scriptLines[slot][n], Checked::Objects); });
}

template <typename Archive, typename State>
void describeShots(Archive& a, State& board) {
  a.record("shots",
           [&] { a.number(board.shotsInFlight, Checked::Shots, keptLimits::shotsInFlight); });
  for (int i = 1; i <= maxShots; ++i) {
    auto& s = board.shots[i];
    a.record("shot", [&] {
      a.number(s.row, Checked::Shots, keptLimits::shotRow);
      a.number(s.column, Checked::Shots, keptLimits::shotColumn);
      a.number(s.direction, Checked::Shots, keptLimits::direction);
      a.flag(s.active, Checked::Shots);
    });
  }
}

// What was said, oldest first; read back, the oldest stands in the ring's first slot.
template <typename Archive, typename Log>
void describeSaid(Archive& a, Log& log) {
  int16_t entries = static_cast<int16_t>(log.count);
  entries = static_cast<int16_t>(a.count("said", entries, messageLogSize, Checked::Unchecked));
  if constexpr (Archive::reading) {
    log.count = entries;
    log.newest = entries - 1;
  }
  for (int age = log.count - 1; age >= 0; --age) {
    auto& entry = log.entries[(log.newest - age + messageLogSize) % messageLogSize];
    a.text("speaker", entry.speaker, Checked::Unchecked);
    int16_t lines = static_cast<int16_t>(entry.lines.size());
    lines = static_cast<int16_t>(a.count("lines", lines, maxScriptLines, Checked::Unchecked));
    if constexpr (Archive::reading) entry.lines.resize(lines);
    for (auto& line : entry.lines) a.text("text", line, Checked::Unchecked);
  }
}

// What the player brought onto the board, for a start again after a fall.
template <typename Archive, typename Arrival>
void describeArrival(Archive& a, Arrival& arrival) {
  a.text("arrival", arrival.board, Checked::Unchecked);
  a.record("arrival-values", [&] {
    for (auto* value : {&arrival.score, &arrival.health, &arrival.maxHealth, &arrival.ammo,
                        &arrival.gems, &arrival.torches}) {
      a.number(*value, Checked::Unchecked, {});
    }
    for (int slot = 1; slot <= keyColourCount; ++slot) {
      a.number(arrival.keys[slot], Checked::Unchecked, {});
    }
  });
}

// The counts the adventure's ending sums up, and the boards visited.
template <typename Archive, typename Counts>
void describeAdventure(Archive& a, Counts& c) {
  a.record("adventure", [&] {
    a.number(c.creaturesBeaten, Checked::Unchecked, keptLimits::counted);
    a.number(c.deaths, Checked::Unchecked, keptLimits::counted);
    a.number(c.ticksPlayed, Checked::Unchecked, keptLimits::ticksPlayed);
    a.flag(c.finished, Checked::Unchecked);
  });
  const int visited = a.count("visited", c.boardsVisited, maxVisitedBoards, Checked::Unchecked);
  a.slots(visited, maxVisitedBoards,
          [&](int i) { a.text("visited-board", c.visitedBoards[i], Checked::Unchecked); });
}

}  // namespace description

// The state, field by field, in the order of the save file. State is PersistentState, or a
// const one for an archive that only takes values in.
template <typename Archive, typename State>
void describeState(Archive& a, State& s) {
  using namespace description;
  a.folder("folder", s.boardFolder.path);
  a.random("random", s.random);
  a.record("loop", [&] {
    a.number(s.tickDelay, Checked::Unchecked, {});
    a.number(s.spinCount, Checked::Unchecked, {});
    a.number(s.shotPace, Checked::Unchecked, {});
    a.number(s.lastDirection, Checked::Unchecked, keptLimits::direction);
  });
  a.record("message", [&] {
    a.flag(s.messagePending, Checked::Unchecked);
    a.number(s.messageColour, Checked::Unchecked, keptLimits::messageColour);
    a.number(s.messageRounds, Checked::Unchecked, keptLimits::messageRounds);
  });
  a.text("message-text", s.messageText, Checked::Unchecked);
  a.text("title", s.board.boardName, Checked::Title);
  describePlayer(a, s.board.player);
  describeCells(a, s.board);
  describeCreaturesAndItems(a, s.board);
  a.count("objects", s.board.objectCount, maxObjects, Checked::Objects);
  a.slots(maxObjects, maxObjects, [&](int slot) { describeObject(a, s.board, slot); });
  describeShots(a, s.board);
  describeSaid(a, s.messageLog);
  a.since(2, [&] {
    describeArrival(a, s.arrival);
    describeAdventure(a, s.adventure);
  });
}

}  // namespace tarn
