/*
 * Turns boards drawn as text into Board objects ready to be written to board files. A plan pairs a
 * character map with the objects that its digits stand for, and buildBoard resets a board, then
 * walks the map cell by cell and hands each character to placeSymbol, which writes terrain,
 * appends an item or ruffian, sets the player's position or fills an object slot. Cells, items,
 * creatures, objects and script lines are numbered from 1 on the board but from 0 in the plans, so
 * the conversions add or subtract one. A bad map ends in an exception rather than a half-built
 * board.
 */
#include "sample_boards.h"

#include <array>
#include <stdexcept>

namespace tarn::samples {

namespace {

using Map = std::array<const char*, boardHeight>;

// What an object needs apart from its position, which comes from the digit on the map. The scripts
// open with an "@" line carrying the name, followed by the commands and the event labels.
struct ObjectPlan {
  std::string name;
  int16_t glyph;
  int16_t foreground;
  std::vector<std::string> script;
};

struct BoardPlan {
  std::string fileName;
  std::string title;
  int16_t ammo;
  // One string per board row, top row first. Every row must be given: the array would leave a
  // missing one as a null pointer, and buildBoard makes a std::string from each entry.
  Map map;
  // The index is the digit used on the map, so the digits 0 to 9 can place at most ten objects.
  // Reordering the list means renumbering the map.
  std::vector<ObjectPlan> objects;
};

struct TerrainSymbol {
  char symbol;
  int16_t kind, foreground, background;
};

// Searched before the items, so a character listed here can't also serve as an item, ruffian,
// player or object symbol. 'B' is a breakable wall, which is why the key of colour 1 goes by 'K'.
constexpr TerrainSymbol terrainSymbols[] = {
    {' ', TerrainKind::Space, 0, 0},       {'#', TerrainKind::Normal, 7, 0},
    {'S', TerrainKind::Solid, 6, 0},       {'B', TerrainKind::Breakable, 12, 0},
    {'F', TerrainKind::Fake, 7, 0},        {'~', TerrainKind::Water, 9, 1},
    {'=', TerrainKind::Passage, 14, 6},    {'-', TerrainKind::Line, 7, 0},
    {'D', TerrainKind::DoubleLines, 3, 0},
};

struct ItemSymbol {
  char symbol;
  int16_t kind, foreground;
};

// For keys and doors the case tells which is which and the letter gives the colour: 'G' is the key
// and 'g' the door of colour 2. The two foregrounds of a pair must stay equal, as a door is
// matched to its key by that number.
constexpr ItemSymbol itemSymbols[] = {
    {'a', ItemKind::Ammo, 3}, {'t', ItemKind::Torch, 14}, {'*', ItemKind::Gem, 11},
    {'K', ItemKind::Key, 1},  {'G', ItemKind::Key, 2},    {'Y', ItemKind::Key, 14},
    {'W', ItemKind::Key, 15}, {'M', ItemKind::Key, 5},    {'k', ItemKind::Door, 1},
    {'g', ItemKind::Door, 2}, {'y', ItemKind::Door, 14},  {'w', ItemKind::Door, 15},
    {'m', ItemKind::Door, 5},
};

constexpr int16_t ruffianColour = 12;

// Returns a pointer into the static table, or null for a character that isn't terrain; placeSymbol
// takes null as the sign to try the other meanings.
const TerrainSymbol* terrainOf(char symbol) {
  for (const TerrainSymbol& t : terrainSymbols) {
    if (t.symbol == symbol) return &t;
  }
  return nullptr;
}

const ItemSymbol* itemOf(char symbol) {
  for (const ItemSymbol& i : itemSymbols) {
    if (i.symbol == symbol) return &i;
  }
  return nullptr;
}

// Appends at itemCount + 1, leaving index 0 unused, so the last valid index is maxItems itself.
// The check comes before the increment, and a full board throws with its count unchanged.
void addItem(Board& board, const ItemSymbol& item, int16_t x, int16_t y) {
  if (board.itemCount == maxItems) throw std::length_error("too many items");
  board.items[++board.itemCount] = Item{item.foreground, 0, x, y, item.kind};
}

// Uses the same numbering from 1 as addItem. The limit is the number of creatures a board file
// keeps, so a 21st 'r' on a map stops the build instead of being lost on saving.
void addRuffian(Board& board, int16_t x, int16_t y) {
  if (board.creatureCount == 20) throw std::length_error("a board file keeps 20 creatures");
  Creature& c = board.creatures[++board.creatureCount];
  // Clears whatever the reset left in this slot, so the fields not set below have their default
  // values.
  c = Creature{};
  c.alive = 1;
  c.kind = CreatureKind::Ruffian;
  c.foreground = ruffianColour;
  c.x = x;
  c.y = y;
}

// Fills one slot from its plan. A digit that stands twice on a map would fill the same slot twice,
// and the later cell would win, so identical objects need a digit and a plan each.
void placeObject(Board& board, const ObjectPlan& plan, int slot, int16_t x, int16_t y) {
  BoardObject& object = board.objects[slot];
  object.name = plan.name;
  // Pads a short name with spaces, or cuts a long one, to the fixed length. Code that looks up an
  // object by name must therefore allow for trailing spaces.
  object.name.resize(objectNameLength, ' ');
  object.glyph = plan.glyph;
  object.foreground = plan.foreground;
  object.background = 0;
  object.x = x;
  object.y = y;
  object.active = 1;
  // Script lines are stored from index 1, so this count is also the index of the last line. A
  // plan's script has to fit within maxScriptLines.
  object.lineCount = static_cast<int16_t>(plan.script.size());
  for (size_t line = 0; line < plan.script.size(); ++line) {
    board.scriptLines[slot][line + 1] = plan.script[line];
  }
}

// Everything but terrain stands on space.
void placeSymbol(Board& board, const BoardPlan& plan, char symbol, int16_t x, int16_t y) {
  // Terrain is complete in itself and returns at once; the characters handled further down need
  // ground put beneath them first.
  if (const TerrainSymbol* terrain = terrainOf(symbol)) {
    board.cells[x][y] = Cell{terrain->kind, terrain->foreground, terrain->background};
    return;
  }
  board.cells[x][y] = Cell{TerrainKind::Space, 0, 0};
  if (const ItemSymbol* item = itemOf(symbol)) {
    addItem(board, *item, x, y);
  } else if (symbol == 'r') {
    addRuffian(board, x, y);
  } else if (symbol == '@') {
    // The last '@' in scan order decides. A map without one keeps the position that resetBoard
    // gave the player.
    board.player.x = x;
    board.player.y = y;
  } else if (symbol >= '0' && symbol <= '9' &&
             static_cast<size_t>(symbol - '0') < plan.objects.size()) {
    // The digit is the index in the plan and the slot is one higher: with four objects, '2' takes
    // objects[2] into slot 3. A '4' would fail the size check above and be reported as an unknown
    // symbol.
    placeObject(board, plan.objects[symbol - '0'], symbol - '0' + 1, x, y);
  } else {
    throw std::invalid_argument(std::string("unknown map symbol ") + symbol);
  }
}

// Builds one board from its plan and hands ownership to the caller. An exception from any cell
// releases the unfinished board.
std::unique_ptr<Board> buildBoard(const BoardPlan& plan) {
  auto board = std::make_unique<Board>();
  // Has to come first, because it would wipe out what the steps below write.
  resetBoard(*board, Program::Game);
  board->boardName = plan.title;
  board->formatVersion = 1.71f;
  board->player.ammo = plan.ammo;
  // addItem and addRuffian append after these counts, so both must be zero before the scan. The
  // object count comes from the plan instead, so an object whose digit is missing from the map is
  // still counted.
  board->itemCount = 0;
  board->creatureCount = 0;
  board->objectCount = static_cast<int16_t>(plan.objects.size());
  // Scans row by row from the top left, which also fixes the numbering of items and creatures. In
  // the first board the Hermit's '0' is character 8 of map[3], so he stands at x 9, y 4, and the
  // torch at x 2, y 2 becomes item 1.
  for (int y = 1; y <= boardHeight; ++y) {
    const std::string row = plan.map[y - 1];
    // Checked before the row is indexed: a short row would be read past its end, and a long one
    // would silently lose its right edge.
    if (row.size() != boardWidth) throw std::invalid_argument(plan.fileName + ": row length");
    for (int x = 1; x <= boardWidth; ++x) {
      placeSymbol(*board, plan, row[x - 1], static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
  }
  return board;
}

// The ferryman lays a stone below himself at every step east across the lake.
std::vector<std::string> ferrymanScript(int lakeWidth) {
  // The width passed in must equal the number of water cells in the row he crosses. For 14 the
  // script comes to 8 opening lines, 28 for the steps and 6 closing ones, 42 in all.
  std::vector<std::string> script = {
      "@Ferryman",
      "#end",
      ";touch",
      "$Ho there, traveller! The old vault lies across the lake.",
      "$Stand back, and I will lay a path of stones for you.",
      "#cycle 0",
      "/i",
      "#cycle 4",
  };
  // The step comes before the stone, so the first stone lies below the first water cell. In "#put"
  // the letter "e" means the cell below, although "/e" moves him east.
  for (int step = 0; step < lakeWidth; ++step) {
    script.push_back("/e");
    script.push_back("#put e blue fake");
  }
  for (const char* line : {"$There. The stones will hold. Mind the ruffians!", "#zap touch", "#end",
                           ";touch", "$The path is laid. Off you go.", "#end"}) {
    script.push_back(line);
  }
  return script;
}

// The way through runs over the passage cells to the key 'Y' in the ruin, then to the door 'y',
// the one gap in the wall at x 56. The gem store at the lower left opens only when its 'B' cells
// are shot.
BoardPlan firstSteps() {
  return {
      "start.tbk",
      "First Steps",
      0,
      {
          "#######                ~~~~~                           #                      ",
          "#taaa #         SS     ~~~~~       -----------         #                      ",
          "#*    #      a         ~~~~~       -       * -   a     #   ***           ***  ",
          "#     # 0              ~~~~~       -   Y     -         #                      ",
          "###F###                ~~~~~       -         -    S    #                      ",
          "            S          ~~~~~       -----  ----         #                      ",
          "   @                   =====                           y           1        t ",
          "                       ~~~~~                           #                      ",
          "##########             ~~~~~   S     r                 #                      ",
          "#* *   * B             ~~~~~                S          #                      ",
          "# *  *   B    a        ~~~~~    *              r       #   ***           ***  ",
          "#*  *  * B        S    ~~~~~                       S   #                      ",
          "##########             ~~~~~                           #                      ",
      },
      {
          {"Hermit",
           1,
           10,
           {
               "@Hermit",
               "#end",
               ";touch",
               "$Welcome to Tarnwick, traveller!",
               "$",
               "$Walk with the arrow keys. Over the bridge lies a ruin, and",
               "$in the ruin a yellow key. It opens the yellow door in the",
               "$east wall.",
               "$",
               "$South of here a cracked red wall hides a store of gems.",
               "$Walk into it to face it, then fire with the space bar.",
               "$Here are five rounds to start with.",
               "$",
               "$And mind my old hut: one of its bricks is not a brick.",
               "#give ammo 5",
               "#zap touch",
               "#end",
               ";touch",
               "$Good luck! Press F1 at any time for help.",
               "#end",
           }},
          {"Warden",
           234,
           13,
           {
               "@Warden",
               "#end",
               ";touch",
               "$You opened the yellow door: well done!",
               "$Gems raise your score, your health and its limit.",
               "$Take this for the road.",
               "#give health 9",
               "#give torch 1",
               "#zap touch",
               "#end",
               ";touch",
               "$Ready for more? Press F2, then O, and open hollow.tbk.",
               "#end",
           }},
      },
  };
}

// A function because a slot holds one position: the hollow needs three crates and so three plans.
// The "#end" before ";shot" keeps a touch from running on into "#die".
ObjectPlan crate() {
  return {"Crate",
          254,
          6,
          {"@Crate", "#end", ";touch", "$A heavy wooden crate. A shot would break it.", "#end",
           ";shot", "#die"}};
}

// The column of 'B' at x 12 shuts the player in until it is shot, and the door 'k' is the gap in
// the wall at x 62. The Scout speaks of ten ruffians, so the number of 'r' on the map must agree
// with his words.
BoardPlan ruffianHollow() {
  return {
      "hollow.tbk",
      "Ruffian Hollow",
      0,
      {
          "           B                                                 D                ",
          "           B                       DDDD             -------- D              t ",
          "      0    B     DDDD              D  D  DDDD       -   K  - D   *   *   *    ",
          "           B     D  D     r        DDDD  D  D             *- D                ",
          "           B     DDDD                    DDDD       -------- D                ",
          "           B             *       r   r            r          D                ",
          "  @        B  2a   r                          4a             k         1      ",
          "           B                 DDDD          *                 D                ",
          "           B                 D  D                DDDD  r     D                ",
          "           B           DDDD  DDDD                D  D        D                ",
          " aaaa      B      *    D  D                 r    DDDD        D   *   *   *    ",
          " aa        B         r DDDD     r      3*             *  r   D                ",
          "           B                                                 D                ",
      },
      {
          {"Scout",
           1,
           11,
           {
               "@Scout",
               "#end",
               ";touch",
               "$Ruffian Hollow! Ten ruffians roam behind that red wall.",
               "$A ruffian that runs into you costs you 10 health.",
               "$Shoot them from afar: each one is worth 100 points.",
               "$Crates stop shots. Shoot a crate and it falls apart.",
               "$The blue key lies in the north-east corner.",
               "#give ammo 5",
               "#zap touch",
               "#end",
               ";touch",
               "$Take the ammunition by the wall before you go.",
               "#end",
           }},
          {"Sage",
           234,
           14,
           {
               "@Sage",
               "#end",
               ";touch",
               "$You came through the hollow. Few do.",
               "$Take these torches: the vault beyond the lake is dark.",
               "#give torch 3",
               "#zap touch",
               "#end",
               ";touch",
               "$Next: press F2, then O, and open vault.tmk.",
               "#end",
               ";shot",
               "$Ouch! Keep your rounds for the ruffians.",
               "#end",
           }},
          crate(),
          crate(),
          crate(),
      },
  };
}

// The steps depend on each other: the Ferryman's stones lead to the green key, the green door to
// the Mason, his opened wall to the magenta key, and the magenta door to the Keeper. The Mason
// stands at x 70, y 9, puts his stone into the wall at y 10 and then steps west, since he would
// otherwise block the opening himself.
BoardPlan sunkenVault() {
  return {
      "vault.tmk",
      "The Sunken Vault",
      10,
      {
          "                     ~~~~~~~~~~~~~~                        #     #############",
          "                     ~~~~~~~~~~~~~~      aa                #     # * * * * * #",
          "                     ~~~~~~~~~~~~~~         r       S      #     #  * * * *  #",
          "                     ~~~~~~~~~~~~~~                    r   #     #          2#",
          "                     ~~~~~~~~~~~~~~                        #     ####m########",
          "                    0~~~~~~~~~~~~~~             r          #                  ",
          "  @                 =~~~~~~~~~~~~~~=                       g                  ",
          "                     ~~~~~~~~~~~~~~                        #                  ",
          "                     ~~~~~~~~~~~~~~           S            #         1        ",
          "                     ~~~~~~~~~~~~~~                r       ###################",
          "           3         ~~~~~~~~~~~~~~                        #                  ",
          "                     ~~~~~~~~~~~~~~     t               G  #     *   M   a    ",
          "                     ~~~~~~~~~~~~~~                        #                  ",
      },
      {
          {"Ferryman", 1, 11, ferrymanScript(14)},
          {"Mason",
           1,
           7,
           {
               "@Mason",
               "#end",
               ";touch",
               "$The magenta key lies behind this wall. Let me loosen a",
               "$stone for you.",
               "#put e blue fake",
               "/w",
               "#zap touch",
               "#end",
               ";touch",
               "$Go on down. The vault door is magenta too.",
               "#end",
           }},
          {"Keeper",
           234,
           14,
           {
               "@Keeper",
               "#end",
               ";touch",
               "$The Sunken Vault is yours, brave one.",
               "$You have seen what Tarnwick has to show. Make boards of",
               "$your own with the editor: press F1 and read Editor.",
               "#give health 9",
               "#give torch 3",
               "#zap touch",
               "#end",
               ";touch",
               "$Rest a while. The gems are yours to take.",
               "#end",
           }},
          {"Heron",
           21,
           15,
           {
               "@Heron",
               "#cycle 9",
               "/s",
               "/i",
               "/n",
               "/i",
               "/s",
               "/i",
               "/n",
               "#end",
               ";touch",
               "$The heron eyes you, then goes back to its fishing.",
               "#end",
           }},
      },
  };
}

}  // namespace

// Builds fresh boards on every call, in the order of play, and each entry owns its board.
// Exceptions from a faulty plan pass through to the caller.
std::vector<SampleBoard> sampleBoards() {
  std::vector<SampleBoard> boards;
  for (const BoardPlan& plan : {firstSteps(), ruffianHollow(), sunkenVault()}) {
    boards.push_back({plan.fileName, buildBoard(plan)});
  }
  return boards;
}

}  // namespace tarn::samples
