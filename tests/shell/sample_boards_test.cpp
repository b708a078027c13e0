#include "tools/boards/sample_boards.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "scripts/script_language.h"
#include "shell/file_picker.h"
#include "tests/support/test_support.h"
#include "view/renderer.h"
#include "world/board_file.h"

namespace tarn::test {
namespace {

using samples::SampleBoard;

const std::string dataDir = TARNWICK_DATA_DIR;

// The boards the plans make; a plan that does not read fails the test that asks.
std::vector<SampleBoard> plannedBoards() {
  samples::Adventure adventure = samples::readAdventure(samples::adventurePlanFolder());
  EXPECT_EQ(adventure.error, "");
  return std::move(adventure.boards);
}

// Reads from the data directory, not from the plans. Each call gives a board of its own, so a test
// may move objects on it without touching another test.
std::unique_ptr<Board> loadShipped(const std::string& fileName) {
  auto board = std::make_unique<Board>();
  loadBoard(*board, dataDir + "/" + fileName, Program::Game);
  return board;
}

TEST(SampleBoards, ShippedFilesAreWhatTheGeneratorWrites) {
  std::set<std::string> planned;
  for (const SampleBoard& s : plannedBoards()) {
    SCOPED_TRACE(s.fileName);
    planned.insert(s.fileName);
    EXPECT_EQ(readFile(dataDir + "/" + s.fileName), boardFileText(*s.board))
        << "run `ninja -C build sample_boards_in_data` after changing the plans";
  }
  std::set<std::string> shipped;
  for (const PickerEntry& entry : listDirectory(dataDir)) {
    if (!entry.directory) shipped.insert(entry.name);
  }
  EXPECT_EQ(shipped, planned) << "a board in data/ that no plan makes";
}

TEST(SampleBoards, EachLoadsIntoTheBoardItWasMadeFrom) {
  for (const SampleBoard& s : plannedBoards()) {
    SCOPED_TRACE(s.fileName);
    const auto loaded = loadShipped(s.fileName);
    const Board& want = *s.board;
    EXPECT_EQ(loaded->boardName, want.boardName);
    EXPECT_EQ(loaded->player.x, want.player.x);
    EXPECT_EQ(loaded->player.y, want.player.y);
    EXPECT_EQ(loaded->player.ammo, want.player.ammo);
    for (int x = 1; x <= boardWidth; ++x) {
      for (int y = 1; y <= boardHeight; ++y) {
        EXPECT_EQ(loaded->cells[x][y].kind, want.cells[x][y].kind) << x << "," << y;
      }
    }
    ASSERT_EQ(loaded->itemCount, want.itemCount);
    ASSERT_EQ(loaded->creatureCount, want.creatureCount);
    ASSERT_EQ(loaded->objectCount, want.objectCount);
    for (int i = 1; i <= want.objectCount; ++i) {
      EXPECT_EQ(loaded->objects[i].name, want.objects[i].name);
      EXPECT_EQ(loaded->objects[i].active, 1);
      ASSERT_EQ(loaded->objects[i].lineCount, want.objects[i].lineCount);
      for (int line = 1; line <= want.objects[i].lineCount; ++line) {
        EXPECT_EQ(loaded->scriptLines[i][line], want.scriptLines[i][line]);
      }
    }
  }
}

// --- What the boards show ---

int countTerrain(const Board& board, int kind) {
  int count = 0;
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) count += board.cells[x][y].kind == kind;
  }
  return count;
}

// A negative colour, the default, counts items of the kind in every colour; otherwise the
// foreground must match as well.
int countItems(const Board& board, int kind, int colour = -1) {
  int count = 0;
  for (int i = 1; i <= board.itemCount; ++i) {
    const Item& item = board.items[i];
    count += item.kind == kind && (colour < 0 || item.foreground == colour);
  }
  return count;
}

int countRuffians(const Board& board) {
  int count = 0;
  for (int i = 1; i <= board.creatureCount; ++i) {
    count += board.creatures[i].kind == CreatureKind::Ruffian;
  }
  return count;
}

// Matches the start of the name because stored names are padded with spaces to a fixed length.
// Returns the first matching slot, so "Crate" finds the first of several, or 0 for none, which
// can't be mistaken for a slot as they start at 1.
int findObject(const Board& board, const std::string& name) {
  for (int i = 1; i <= board.objectCount; ++i) {
    if (board.objects[i].name.rfind(name, 0) == 0) return i;
  }
  return 0;
}

bool scriptHas(const Board& board, int slot, const std::string& line) {
  for (int n = 1; n <= board.objects[slot].lineCount; ++n) {
    if (board.scriptLines[slot][n] == line) return true;
  }
  return false;
}

// Asks for more than one character, so a lone "$", which is an empty line of talk, doesn't count
// as talking.
bool scriptTalks(const Board& board, int slot) {
  for (int n = 1; n <= board.objects[slot].lineCount; ++n) {
    if (board.scriptLines[slot][n].size() > 1 && board.scriptLines[slot][n][0] == '$') {
      return true;
    }
  }
  return false;
}

TEST(SampleBoards, TogetherTheyShowWhatTheGameCanDo) {
  // The minimums are lower bounds that leave room to redraw a map: the plan of start.tbk has 60
  // water cells where 20 are asked for. The key colours are strict, with exactly one key and one
  // door each.
  struct Case {
    std::string file, title;
    int minWater, minPassages, minBreakable, minRuffians;
    std::vector<int> keyColours;  // each with a key and a door
  };
  const Case cases[] = {
      {"start.tbk", "First Steps", 20, 5, 3, 2, {14}},
      {"hollow.tbk", "Ruffian Hollow", 0, 0, 13, 10, {1}},
      {"mill.tbk", "The Old Mill", 100, 2, 0, 3, {}},
      {"wood.tbk", "The Whispering Wood", 13, 1, 0, 3, {15}},
      {"caves.tbk", "The Old Mine", 0, 0, 2, 7, {14}},
      {"vault.tmk", "The Sunken Vault", 100, 2, 0, 4, {2, 5}},
      {"tower.tbk", "Grisk's Tower", 0, 0, 14, 10, {15}},
      {"home.tbk", "Home to Tarnwick", 100, 2, 0, 0, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto board = loadShipped(c.file);
    EXPECT_EQ(board->boardName, c.title);
    EXPECT_GE(countTerrain(*board, TerrainKind::Water), c.minWater);
    EXPECT_GE(countTerrain(*board, TerrainKind::Passage), c.minPassages);
    EXPECT_GE(countTerrain(*board, TerrainKind::Breakable), c.minBreakable);
    EXPECT_GE(countRuffians(*board), c.minRuffians);
    // The same limit at which addRuffian refuses to add another creature.
    EXPECT_LE(board->creatureCount, 20);
    for (int colour : c.keyColours) {
      // One key and one door per colour also makes itemOf below unambiguous, since it returns the
      // first match.
      EXPECT_EQ(countItems(*board, ItemKind::Key, colour), 1) << colour;
      EXPECT_EQ(countItems(*board, ItemKind::Door, colour), 1) << colour;
    }
    for (int i = 1; i <= board->objectCount; ++i) {
      EXPECT_TRUE(scriptTalks(*board, i)) << board->objects[i].name;
    }
  }
}

TEST(SampleBoards, TheFirstBoardsHermitTalksWhenTouchedAndGivesAmmo) {
  const auto board = loadShipped("start.tbk");
  const int hermit = findObject(*board, "Hermit");
  ASSERT_NE(hermit, 0);
  for (const char* line : {";touch", "#give ammo 5", "#end", "#zap touch"}) {
    EXPECT_TRUE(scriptHas(*board, hermit, line)) << line;
  }
  EXPECT_EQ(board->scriptLines[hermit][3], ";touch");
  EXPECT_EQ(board->scriptLines[hermit][4].substr(0, 1), "$");
}

TEST(SampleBoards, ScriptTextFitsTheTextWindow) {
  for (const SampleBoard& s : plannedBoards()) {
    const Board& board = *s.board;
    for (int i = 1; i <= board.objectCount; ++i) {
      EXPECT_LE(board.objects[i].lineCount, maxScriptLines);
      for (int n = 1; n <= board.objects[i].lineCount; ++n) {
        const std::string& line = board.scriptLines[i][n];
        if (!line.empty() && line[0] == '$') {
          EXPECT_LE(line.size(), 61u) << line;
        }
      }
    }
  }
}

// --- Where the creatures go ---

using CellSet = std::set<std::pair<int, int>>;

// The cells reached from the starts by steps to the four neighbours that enters(x, y) allows.
template <typename Enters>
CellSet floodFill(const CellSet& starts, Enters enters) {
  // The starts count as reached without being put to enters, so a creature or player may begin on
  // a cell that would otherwise be refused.
  CellSet seen = starts;
  std::deque<std::pair<int, int>> todo(seen.begin(), seen.end());
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      // The order matters: a cell goes into seen only after enters has allowed it, or blocked
      // cells would count as reached. insert reports true just the first time, so no cell is
      // queued twice and the search ends, provided that enters refuses cells off the board.
      if (enters(x + dx, y + dy) && seen.insert({x + dx, y + dy}).second) {
        todo.push_back({x + dx, y + dy});
      }
    }
  }
  return seen;
}

// The cells a board's wandering creatures can reach as the board stands, from where each starts:
// they cross items (doors too), but not walls, water, active objects or the cells of creatures
// that never move.
CellSet creatureReach(const Board& board) {
  // Tests the board's edge first, because the terrain lookup at the end indexes cells with these
  // coordinates.
  const auto enters = [&board](int x, int y) {
    if (!onBoard(x, y)) return false;
    for (int i = 1; i <= board.objectCount; ++i) {
      const BoardObject& o = board.objects[i];
      if (objectSlotInUse(o) && o.x == x && o.y == y) return false;
    }
    for (int i = 1; i <= board.creatureCount; ++i) {
      const Creature& c = board.creatures[i];
      // Ruffians and wanderers don't block each other, since they may move away. Any other kind
      // holds its cell for good.
      const bool wanders = c.kind == CreatureKind::Ruffian || c.kind == CreatureKind::Wanderer;
      if (!wanders && c.x == x && c.y == y) return false;
    }
    // Lists what blocks and lets the rest through, so Space, Fake and Passage can be entered, and
    // so could a terrain kind added later until it is listed here. Breakable walls count as
    // standing.
    switch (board.cells[x][y].kind) {
      case TerrainKind::Normal:
      case TerrainKind::Solid:
      case TerrainKind::Breakable:
      case TerrainKind::Line:
      case TerrainKind::Water:
      case TerrainKind::DoubleLines:
        return false;
      default:
        return true;
    }
  };
  CellSet starts;
  for (int i = 1; i <= board.creatureCount; ++i) {
    const Creature& c = board.creatures[i];
    if (c.kind == CreatureKind::Ruffian || c.kind == CreatureKind::Wanderer)
      starts.insert({c.x, c.y});
  }
  return floodFill(starts, enters);
}

// What the player's way needs and a creature must not walk over: doors (a locked one would not
// hold it), keys (it would hide them) and passages.
std::vector<std::string> routeCellsReached(const Board& board) {
  // Reports what was found as text such as "door 6,2", so a failed comparison names the cells.
  // Doors and keys come first in item order, then passages sorted by x and y; the test below
  // relies on that order.
  const CellSet reach = creatureReach(board);
  std::vector<std::string> found;
  const auto where = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  for (int i = 1; i <= board.itemCount; ++i) {
    const Item& item = board.items[i];
    if (item.kind != ItemKind::Door && item.kind != ItemKind::Key) continue;
    if (reach.count({item.x, item.y})) {
      found.push_back((item.kind == ItemKind::Door ? "door " : "key ") + where(item.x, item.y));
    }
  }
  for (const auto& [x, y] : reach) {
    if (board.cells[x][y].kind == TerrainKind::Passage) found.push_back("passage " + where(x, y));
  }
  return found;
}

TEST(CreatureReach, CrossesItemsButNotWallsWaterObjectsOrStillCreatures) {
  Board board;
  resetBoard(board, Program::Game);
  // A ruffian in a pen of walls (x 1 to 5, y 1 to 3) whose east wall has a door at (6, 2), with
  // a passage beyond it. Outside: a second pen (y 7 to 13) whose one way in, (3, 6), is held by
  // a creature that stands still, a key in a ring of water and an object.
  for (int y = 1; y <= 4; ++y) board.cells[6][y].kind = TerrainKind::Normal;
  for (int x = 1; x <= 6; ++x) board.cells[x][4].kind = TerrainKind::Normal;
  // Clears the wall under the door. Doors are items and don't stop a creature here, so it is the
  // terrain of this cell that decides whether the pen is open.
  board.cells[6][2].kind = TerrainKind::Space;
  board.cells[8][2].kind = TerrainKind::Passage;
  for (int x = 1; x <= 10; ++x) board.cells[x][6].kind = TerrainKind::Solid;
  for (int y = 6; y <= 13; ++y) board.cells[10][y].kind = TerrainKind::Solid;
  board.cells[3][6].kind = TerrainKind::Space;
  // Water on the four direct neighbours is enough to cut off the key at (20, 10), as the search
  // takes no diagonal steps.
  for (auto [x, y] : {std::pair{19, 10}, {21, 10}, {20, 9}, {20, 11}}) {
    board.cells[x][y].kind = TerrainKind::Water;
  }
  board.itemCount = 2;
  board.items[1] = Item{1, 0, 6, 2, ItemKind::Door};
  board.items[2] = Item{1, 0, 20, 10, ItemKind::Key};
  board.creatureCount = 2;
  // The ruffian at (2, 2) is the only start of the search. The second creature is there to block
  // (3, 6).
  board.creatures[1] = Creature{1, 12, 0, 2, 2, CreatureKind::Ruffian};
  board.creatures[2] = Creature{1, 2, 0, 3, 6, CreatureKind::StillFaceDark};
  board.objectCount = 1;
  board.objects[1].x = 30;
  board.objects[1].y = 10;
  // The slot has both a script line and the active flag, so objectSlotInUse is expected to count
  // it and its cell to be closed.
  board.objects[1].lineCount = 1;
  board.objects[1].active = 1;
  // The ruffian leaves through the door's cell and comes to the passage from there. The key is
  // missing from the list because of its ring of water.
  EXPECT_EQ(routeCellsReached(board), (std::vector<std::string>{"door 6,2", "passage 8,2"}));
  const CellSet reach = creatureReach(board);
  EXPECT_TRUE(reach.count({40, 1}));  // through the door, out into the open
  EXPECT_TRUE(reach.count({3, 5}));   // up to the one that stands still
  EXPECT_FALSE(reach.count({3, 7}));  // but not past it
  EXPECT_FALSE(reach.count({3, 6}));
  EXPECT_FALSE(reach.count({30, 10}));              // the object's cell
  EXPECT_FALSE(reach.count({20, 10}));              // the key in its ring of water
  board.cells[6][2].kind = TerrainKind::Breakable;  // a wall where the door was
  // The door item is still at (6, 2), but the wall beneath it closes the pen, which leaves the
  // ruffian x 1 to 5 and y 1 to 3.
  EXPECT_TRUE(routeCellsReached(board).empty());
}

TEST(SampleBoards, WanderingCreaturesReachNoDoorKeyOrPassage) {
  for (const SampleBoard& s : plannedBoards()) {
    EXPECT_EQ(routeCellsReached(*loadShipped(s.fileName)), std::vector<std::string>{})
        << s.fileName;
  }
}

// --- One adventure ---

// Every script line of the board, as written.
std::vector<std::string> scriptLinesOf(const Board& board) {
  std::vector<std::string> lines;
  for (int i = 1; i <= board.objectCount; ++i) {
    for (int n = 1; n <= board.objects[i].lineCount; ++n) lines.push_back(board.scriptLines[i][n]);
  }
  return lines;
}

// Lowers the line before the lookup, so a command is recognised however the script capitalises it.
ScriptCommand commandOf(const std::string& line) {
  return commandFor(lowerScriptLine(line)).command;
}

// The board files the board's scripts send the player to, named by the extension rules.
std::vector<std::string> boardsSentTo(const Board& board) {
  std::vector<std::string> files;
  for (const std::string& line : scriptLinesOf(board)) {
    if (commandOf(line) != ScriptCommand::Board) continue;
    // Keeps an entry even when the name leads to no file: "(none)" then spoils the comparison in
    // the test below, where leaving the order out would hide it. The name is read from the line as
    // written, not from a lowered copy.
    files.push_back(boardFileToLoad(std::string(readBoardOrder(line).name)).value_or("(none)"));
  }
  return files;
}

// From start.tbk each board's scripts send the player on to one board, the next, through every
// board once, and the last sends nowhere and ends the adventure.
TEST(SampleBoards, EachBoardSendsThePlayerOnToTheNextAndTheLastEndsTheAdventure) {
  const std::vector<SampleBoard> boards = plannedBoards();
  ASSERT_EQ(boards.size(), 8u);
  std::map<std::string, const Board*> byFile;
  for (const SampleBoard& s : boards) byFile[s.fileName] = s.board.get();
  std::vector<std::string> chain = {"start.tbk"};
  while (chain.size() <= boards.size()) {
    ASSERT_TRUE(byFile.count(chain.back())) << chain.back();
    const std::vector<std::string> next = boardsSentTo(*byFile[chain.back()]);
    if (next.empty()) break;
    ASSERT_EQ(next.size(), 1u) << chain.back();
    chain.push_back(next.front());
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"start.tbk", "hollow.tbk", "mill.tbk", "wood.tbk",
                                             "caves.tbk", "vault.tmk", "tower.tbk", "home.tbk"}));
  const std::vector<std::string> lines = scriptLinesOf(*byFile[chain.back()]);
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.starts_with("$") &&
                                  line.find("THE ADVENTURE IS OVER") != std::string::npos;
                         }),
            lines.end());
}

// What the adventure as a whole is made of, read with the script language's own table.
struct Ingredients {
  std::set<int> terrain, items, keyColours, doorColours, putKinds;
  std::set<ScriptCommand> commands;
  std::set<std::string> labels;
  int ruffians = 0;

  // Called once per board to add to the totals. The sets keep each kind, colour or label once
  // however many boards use it, while the ruffians are summed.
  void add(const Board& board) {
    for (int x = 1; x <= boardWidth; ++x) {
      for (int y = 1; y <= boardHeight; ++y) terrain.insert(board.cells[x][y].kind);
    }
    for (int i = 1; i <= board.itemCount; ++i) {
      const Item& item = board.items[i];
      items.insert(item.kind);
      if (item.kind == ItemKind::Key) keyColours.insert(item.foreground);
      if (item.kind == ItemKind::Door) doorColours.insert(item.foreground);
    }
    ruffians += countRuffians(board);
    for (const std::string& line : scriptLinesOf(board)) {
      const ScriptCommand command = commandOf(line);
      commands.insert(command);
      // Labels are stored lowered, so that spellings differing only in case don't count as two
      // events.
      if (command == ScriptCommand::EventLabel) labels.insert(lowerScriptLine(line));
      if (command == ScriptCommand::Put) putKinds.insert(readPutOrder(lowerScriptLine(line)).kind);
    }
  }
};

TEST(SampleBoards, TogetherTheyUseEveryKindOfTerrainItemKeyAndScriptCommand) {
  Ingredients all;
  for (const SampleBoard& s : plannedBoards()) all.add(*s.board);
  using T = TerrainKind;
  for (int kind : {T::Normal, T::Space, T::Solid, T::Fake, T::Breakable, T::Line, T::Water,
                   T::DoubleLines, T::Passage}) {
    EXPECT_TRUE(all.terrain.count(kind)) << "terrain " << kind;
  }
  for (int kind = ItemKind::Ammo; kind <= ItemKind::Door; ++kind) {
    EXPECT_TRUE(all.items.count(kind)) << "item " << kind;
  }
  const std::set<int> keyColours = {1, 2, 14, 15, 5};
  EXPECT_EQ(all.keyColours, keyColours);
  EXPECT_EQ(all.doorColours, keyColours);
  EXPECT_GE(all.ruffians, 10);
  using C = ScriptCommand;
  for (ScriptCommand command : {C::EventLabel, C::ZapTouch, C::Put, C::Give, C::Cycle, C::Board,
                                C::Move, C::Pause, C::End, C::Die, C::TextLine}) {
    EXPECT_TRUE(all.commands.count(command)) << static_cast<int>(command);
  }
  EXPECT_EQ(all.labels, (std::set<std::string>{";touch", ";shot"}));
  // Laid as a path or a door, raised as a wall, and cleared away.
  EXPECT_EQ(all.putKinds, (std::set<int>{0, T::Fake, T::Breakable}));
}

// --- Every board can be played through ---

// Where the player can walk: free terrain, taken keys, opened doors, creatures (which die on
// contact); objects block until they are gone, but for one that stands on a key: walking into it
// takes the key and steps onto the cell, and the object talks.
struct Walk {
  explicit Walk(const Board& b) : Walk(b, b.player.x, b.player.y) {}
  Walk(const Board& b, int x, int y) : board(b), startX(x), startY(y) {}

  const Board& board;
  int startX, startY;
  std::set<int> openDoors;              // door colours the player holds keys for
  bool wallsShot = false;               // breakable walls broken by shots
  std::set<std::pair<int, int>> freed;  // cells scripts have opened

  bool passable(int x, int y) const {
    if (!onBoard(x, y)) return false;
    for (int i = 1; i <= board.objectCount; ++i) {
      const BoardObject& o = board.objects[i];
      if (o.x == x && o.y == y && !keyAt(x, y)) return false;
    }
    for (int i = 1; i <= board.itemCount; ++i) {
      const Item& item = board.items[i];
      if (item.x == x && item.y == y && item.kind == ItemKind::Door &&
          !openDoors.count(item.foreground)) {
        return false;
      }
    }
    if (freed.count({x, y})) return true;
    switch (board.cells[x][y].kind) {
      case TerrainKind::Normal:
      case TerrainKind::Solid:
      case TerrainKind::Line:
      case TerrainKind::Water:
      case TerrainKind::DoubleLines:
        return false;
      case TerrainKind::Breakable:
        return wallsShot;
      default:
        return true;
    }
  }

  bool keyAt(int x, int y) const {
    for (int i = 1; i <= board.itemCount; ++i) {
      const Item& item = board.items[i];
      if (item.x == x && item.y == y && item.kind == ItemKind::Key) return true;
    }
    return false;
  }

  std::set<std::pair<int, int>> reachable() const {
    return floodFill({{startX, startY}}, [this](int x, int y) { return passable(x, y); });
  }

  bool reaches(int x, int y) const { return reachable().count({x, y}) > 0; }
  // Something on the cell can be bumped into from a reachable neighbour.
  bool touches(int x, int y) const {
    // Looks at the neighbours and not at the cell itself, since objects and locked doors can be
    // bumped into but not entered.
    const auto cells = reachable();
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (cells.count({x + dx, y + dy})) return true;
    }
    return false;
  }
};

// Returns a reference into the board, which must stay alive while it is used. A missing item
// throws, so a caller never gets a placeholder.
const Item& itemOf(const Board& board, int kind, int colour) {
  for (int i = 1; i <= board.itemCount; ++i) {
    if (board.items[i].kind == kind && board.items[i].foreground == colour) return board.items[i];
  }
  throw std::runtime_error("no such item");
}

// Runs the moves and terrain changes of an object's touch handler, as far as its "#end".
void runTouchHandler(Board& board, int slot, Walk& walk) {
  // The object is moved on the board itself, and later questions to the Walk see its new place.
  // Moves are applied without checking for obstacles.
  BoardObject& o = board.objects[slot];
  int line = 1;
  while (line <= o.lineCount && board.scriptLines[slot][line] != ";touch") ++line;
  // Starts on the line after the first ";touch" and stops at the next "#end", so a second handler
  // further down is not run. Without any label, line is already past the end and nothing happens.
  for (++line; line <= o.lineCount && board.scriptLines[slot][line] != "#end"; ++line) {
    const std::string& l = board.scriptLines[slot][line];
    if (l == "/n") --o.y;
    if (l == "/s") ++o.y;
    if (l == "/e") ++o.x;
    if (l == "/w") --o.x;
    if (l.rfind("#put ", 0) == 0) {
      const char d = l[5];
      // The letters of "#put" are turned against those of the moves: 'n' and 's' change x, 'e' and
      // 'w' change y. From (22, 6), "#put e" therefore frees (22, 7), the cell below.
      const int x = o.x + (d == 'n' ? -1 : d == 's' ? 1 : 0);
      const int y = o.y + (d == 'e' ? 1 : d == 'w' ? -1 : 0);
      // Only "fake" opens a cell, as the player can walk through that terrain. Putting anything
      // else leaves the Walk unchanged.
      if (l.find("fake") != std::string::npos) walk.freed.insert({x, y});
    }
  }
}

TEST(SampleBoards, FirstStepsCanBePlayedThrough) {
  const auto board = loadShipped("start.tbk");
  Walk walk(*board);
  const BoardObject& hermit = board->objects[findObject(*board, "Hermit")];
  EXPECT_TRUE(walk.touches(hermit.x, hermit.y));
  EXPECT_TRUE(walk.reaches(2, 2));  // the hut's torch, through its fake brick
  const Item& key = itemOf(*board, ItemKind::Key, 14);
  const Item& door = itemOf(*board, ItemKind::Door, 14);
  EXPECT_TRUE(walk.reaches(key.x, key.y));
  EXPECT_TRUE(walk.touches(door.x, door.y));
  EXPECT_FALSE(walk.reaches(2, 10));  // the gem store, behind its cracked wall
  EXPECT_TRUE(walk.reaches(11, 11));  // where the player stands to shoot it
  const BoardObject& warden = board->objects[findObject(*board, "Warden")];
  // The checks that something can't be reached yet matter as much as the others: they show that
  // the wall and the door really stand in the way.
  EXPECT_FALSE(walk.touches(warden.x, warden.y));

  // Shots and key are granted one after the other, so each check depends on the obstacle just
  // removed.
  walk.wallsShot = true;
  EXPECT_TRUE(walk.reaches(2, 10));
  walk.openDoors.insert(14);
  EXPECT_TRUE(walk.touches(warden.x, warden.y));
}

TEST(SampleBoards, RuffianHollowCanBePlayedThrough) {
  const auto board = loadShipped("hollow.tbk");
  Walk walk(*board);
  EXPECT_TRUE(walk.touches(board->objects[findObject(*board, "Scout")].x,
                           board->objects[findObject(*board, "Scout")].y));
  const Item& key = itemOf(*board, ItemKind::Key, 1);
  const Item& door = itemOf(*board, ItemKind::Door, 1);
  // The player starts west of the breakable wall that spans the board's full height, so nothing
  // beyond it can be reached before a shot.
  EXPECT_FALSE(walk.reaches(key.x, key.y));
  walk.wallsShot = true;
  EXPECT_TRUE(walk.reaches(key.x, key.y));
  EXPECT_TRUE(walk.touches(door.x, door.y));
  const BoardObject& sage = board->objects[findObject(*board, "Sage")];
  EXPECT_FALSE(walk.touches(sage.x, sage.y));
  // Opening the door of colour 1 is the only change between the two checks on the Sage, so it
  // alone must give access to him.
  walk.openDoors.insert(1);
  EXPECT_TRUE(walk.touches(sage.x, sage.y));
}

TEST(SampleBoards, TheSunkenVaultCanBePlayedThroughWithTheHelpOfItsObjects) {
  const auto board = loadShipped("vault.tmk");
  Walk walk(*board);
  const int ferryman = findObject(*board, "Ferryman");
  EXPECT_TRUE(walk.touches(board->objects[ferryman].x, board->objects[ferryman].y));
  const Item& green = itemOf(*board, ItemKind::Key, 2);
  EXPECT_FALSE(walk.reaches(green.x, green.y));
  // He starts at (21, 6) and takes 14 steps east, freeing x 22 to 35 in row 7. That joins the
  // passage cells at x 21 and 36 on either shore.
  runTouchHandler(*board, ferryman, walk);
  EXPECT_TRUE(walk.reaches(green.x, green.y));

  walk.openDoors.insert(2);
  const int mason = findObject(*board, "Mason");
  EXPECT_TRUE(walk.touches(board->objects[mason].x, board->objects[mason].y));
  const Item& magenta = itemOf(*board, ItemKind::Key, 5);
  EXPECT_FALSE(walk.reaches(magenta.x, magenta.y));
  // Frees the wall cell at (70, 10) and then moves the Mason from (70, 9) to (69, 9). Without that
  // step he would still block the only way down to the opening.
  runTouchHandler(*board, mason, walk);
  EXPECT_TRUE(walk.reaches(magenta.x, magenta.y));

  const BoardObject& keeper = board->objects[findObject(*board, "Keeper")];
  EXPECT_FALSE(walk.touches(keeper.x, keeper.y));
  walk.openDoors.insert(5);
  EXPECT_TRUE(walk.touches(keeper.x, keeper.y));
}

// --- What the player is told ---

// A creature that stands still is a guard: a red face, drawn as no person of any board is drawn.
TEST(SampleBoards, NoCreatureLooksLikeAPerson) {
  std::set<std::pair<int, int>> people, standing;
  for (const SampleBoard& s : plannedBoards()) {
    const Board& board = *s.board;
    for (int i = 1; i <= board.objectCount; ++i) {
      people.insert({board.objects[i].glyph, board.objects[i].foreground});
    }
    for (int i = 1; i <= board.creatureCount; ++i) {
      const Creature& c = board.creatures[i];
      if (c.kind == CreatureKind::Ruffian || c.kind == CreatureKind::Wanderer) continue;
      EXPECT_EQ(c.kind, CreatureKind::StillFace) << s.fileName << " " << c.x << "," << c.y;
      EXPECT_EQ(c.foreground, 12) << s.fileName << " " << c.x << "," << c.y;
      standing.insert({creatureGlyph(c.kind), c.foreground});
    }
  }
  EXPECT_EQ(standing, (std::set<std::pair<int, int>>{{2, 12}}));
  for (const auto& look : standing) EXPECT_FALSE(people.count(look)) << look.first;
}

// The first line of the window an object opens when touched.
std::string firstWords(const Board& board, int slot) {
  int n = 1;
  while (n <= board.objects[slot].lineCount && board.scriptLines[slot][n] != ";touch") ++n;
  for (; n <= board.objects[slot].lineCount; ++n) {
    if (board.scriptLines[slot][n].starts_with("$")) return board.scriptLines[slot][n].substr(1);
  }
  return "";
}

int objectAt(const Board& board, int x, int y) {
  for (int i = 1; i <= board.objectCount; ++i) {
    if (board.objects[i].x == x && board.objects[i].y == y) return i;
  }
  return 0;
}

// Where a key matters, it talks: an object stands on it, looks like it and names it when the
// player walks onto it and takes it.
TEST(SampleBoards, KeysThatTalkNameThemselves) {
  struct Case {
    std::string file;
    int colour;
    std::string words;
  };
  const Case cases[] = {
      {"start.tbk", 14, "The yellow key! It opens the yellow door"},
      {"hollow.tbk", 1, "The blue key of the hollow!"},
      {"caves.tbk", 14, "The yellow key, fallen down the crack!"},
      {"vault.tmk", 2, "The green key! It opens the green gate"},
      {"tower.tbk", 15, "The white key of Grisk's armoury!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto board = loadShipped(c.file);
    const Item& key = itemOf(*board, ItemKind::Key, c.colour);
    const int slot = objectAt(*board, key.x, key.y);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(board->objects[slot].glyph, itemGlyph(ItemKind::Key));
    EXPECT_EQ(board->objects[slot].foreground, c.colour);
    EXPECT_TRUE(firstWords(*board, slot).starts_with(c.words)) << firstWords(*board, slot);
    EXPECT_TRUE(scriptHas(*board, slot, "#die"));
    EXPECT_TRUE(Walk(*board).keyAt(key.x, key.y));
  }
}

// Behind every door someone is waiting to say that it opened: in the room the door opens, a
// step in from it, an object that talks, reached without opening another door.
TEST(SampleBoards, BehindEveryDoorSomeoneTalks) {
  struct Case {
    std::string file;
    int doorX, doorY, insideX, insideY;
    std::string words;
  };
  const Case cases[] = {
      {"start.tbk", 56, 7, 57, 7, "You opened the yellow door: well done!"},
      {"hollow.tbk", 62, 7, 63, 7, "You came through the hollow!"},
      {"mill.tbk", 13, 8, 13, 9, "Cluck! Bram's hens scatter from the door."},
      {"mill.tbk", 23, 7, 24, 7, "Miaow! The mill cat"},
      {"wood.tbk", 68, 10, 69, 10, "The wisp showed you the way?"},
      {"caves.tbk", 61, 7, 62, 7, "Tweet!"},
      {"vault.tmk", 60, 7, 61, 7, "The magenta key lies behind this wall."},
      {"vault.tmk", 70, 5, 70, 4, "You have found the Sunken Vault"},
      {"tower.tbk", 51, 6, 51, 5, "Grisk's armoury"},
      {"home.tbk", 38, 7, 38, 6, "Welcome home, hero of Tarnwick!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + std::to_string(c.doorX) + "," + std::to_string(c.doorY));
    const auto board = loadShipped(c.file);
    int doors = 0;
    for (int i = 1; i <= board->itemCount; ++i) {
      const Item& item = board->items[i];
      doors += item.kind == ItemKind::Door && item.x == c.doorX && item.y == c.doorY;
    }
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(std::abs(c.doorX - c.insideX) + std::abs(c.doorY - c.insideY), 1);
    Walk inside(*board, c.insideX, c.insideY);
    int talker = 0;
    for (int i = 1; i <= board->objectCount; ++i) {
      const BoardObject& o = board->objects[i];
      if (firstWords(*board, i).starts_with(c.words) && inside.touches(o.x, o.y)) talker = i;
    }
    EXPECT_NE(talker, 0);
  }
}

}  // namespace
}  // namespace tarn::test
