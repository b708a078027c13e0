/*
 * Turns drawn maps and script lines into the eight linked boards of a small adventure. A plan
 * holds rows of symbols, one character for a cell, and the objects with their scripts; buildBoard
 * resets a board and walks the map, and placeSymbol turns a character into terrain, an item, a
 * creature, the player or an object. Some scripts move an object by exact distances across the
 * drawn map, so map and script must change together. The boards are chained by the `#board` lines
 * in the scripts, in the order in which sampleBoards returns them.
 */
#include "sample_boards.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace tarn::samples {

namespace {

using Map = std::array<const char*, boardHeight>;

// An object's place is not kept here: it comes from the digit in the map that equals its index in
// the plan's list, so reordering the list swaps the people on the board.
struct ObjectPlan {
  std::string name;
  int16_t glyph;
  int16_t foreground;
  std::vector<std::string> script;
};

// Everything that differs between the sample boards. Health stands last and has a default so that
// a plan can leave it out; grisksTower is the one that sets it.
struct BoardPlan {
  std::string fileName;
  std::string title;
  // Rounds the player has on this board. Where it is 0, as in firstSteps, the first shots have to
  // come from a person's `#give ammo` or from an 'a' on the map.
  int16_t ammo;
  Map map;
  std::vector<ObjectPlan> objects;
  int16_t health = 100;  // and its limit
};

// One map character and the cell it stands for. The symbols here, in ItemSymbol and in placeSymbol
// must stay distinct, because terrain is looked up first and would hide an item or creature with
// the same character.
struct TerrainSymbol {
  char symbol;
  int16_t kind, foreground, background;
};

// 'F' has the colours of '#', and '^' those of '%': the pairs differ in kind alone, which is how a
// hut wall or a row of trees hides a way through.
constexpr TerrainSymbol terrainSymbols[] = {
    {' ', TerrainKind::Space, 0, 0},       {'#', TerrainKind::Normal, 7, 0},
    {'S', TerrainKind::Solid, 6, 0},       {'B', TerrainKind::Breakable, 12, 0},
    {'F', TerrainKind::Fake, 7, 0},        {'~', TerrainKind::Water, 9, 1},
    {'=', TerrainKind::Passage, 14, 6},    {'-', TerrainKind::Line, 7, 0},
    {'D', TerrainKind::DoubleLines, 3, 0}, {'%', TerrainKind::Normal, 2, 0},
    {'^', TerrainKind::Fake, 2, 0},
};

// Items have no background of their own; addItem stores 0 for it.
struct ItemSymbol {
  char symbol;
  int16_t kind, foreground;
};

// A capital letter is a key and the small letter its door. The two are paired by the foreground
// number, as in 'Y' and 'y' with 14, so a change of one colour needs the same change in the other.
constexpr ItemSymbol itemSymbols[] = {
    {'a', ItemKind::Ammo, 3}, {'t', ItemKind::Torch, 14}, {'*', ItemKind::Gem, 11},
    {'K', ItemKind::Key, 1},  {'G', ItemKind::Key, 2},    {'Y', ItemKind::Key, 14},
    {'W', ItemKind::Key, 15}, {'M', ItemKind::Key, 5},    {'k', ItemKind::Door, 1},
    {'g', ItemKind::Door, 2}, {'y', ItemKind::Door, 14},  {'w', ItemKind::Door, 15},
    {'m', ItemKind::Door, 5},
};

// The same number as Grisk's foreground in grisksTower, so the chief looks like one of his band.
constexpr int16_t ruffianColour = 12;
// Creatures cross doors, keys and passages (only the player is stopped by items), but never the
// cell of another creature, alive or dead: a sentry that stands still in a doorway keeps the
// ruffians out of what lies behind it, and the player gets past by running into it or shooting
// it.
constexpr int16_t sentryColour = 13;

// Gives null for a symbol that is not terrain, which placeSymbol takes as the sign to try the
// other groups. The pointer leads into the constant table, so it stays valid.
const TerrainSymbol* terrainOf(char symbol) {
  for (const TerrainSymbol& t : terrainSymbols) {
    if (t.symbol == symbol) return &t;
  }
  return nullptr;
}

// Works like terrainOf, and null again means "not one of mine".
const ItemSymbol* itemOf(char symbol) {
  for (const ItemSymbol& i : itemSymbols) {
    if (i.symbol == symbol) return &i;
  }
  return nullptr;
}

// Items fill slots from 1, so the count is raised before it is used as an index and is also the
// index of the last item. The limit is tested first, which makes maxItems the highest slot written
// and leaves the count unchanged when it throws.
void addItem(Board& board, const ItemSymbol& item, int16_t x, int16_t y) {
  if (board.itemCount == maxItems) throw std::length_error("too many items");
  board.items[++board.itemCount] = Item{item.foreground, 0, x, y, item.kind};
}

// Fills slots from 1 in the same way as addItem. Sentries and ruffians share the 20 places:
// ruffianHollow uses 12 of them, ten ruffians and two sentries. Clearing the slot first means that
// fields not named here hold their defaults.
void addCreature(Board& board, int16_t kind, int16_t colour, int16_t x, int16_t y) {
  if (board.creatureCount == 20) throw std::length_error("a board file keeps 20 creatures");
  Creature& c = board.creatures[++board.creatureCount];
  c = Creature{};
  c.alive = 1;
  c.kind = kind;
  c.foreground = colour;
  c.x = x;
  c.y = y;
}

// Fills one object slot from its plan. It does not touch objectCount, which buildBoard has already
// set from the length of the list.
void placeObject(Board& board, const ObjectPlan& plan, int slot, int16_t x, int16_t y) {
  BoardObject& object = board.objects[slot];
  object.name = plan.name;
  // The name is padded with blanks to its fixed length, and a longer one is cut.
  object.name.resize(objectNameLength, ' ');
  object.glyph = plan.glyph;
  object.foreground = plan.foreground;
  object.background = 0;
  object.x = x;
  object.y = y;
  object.active = 1;
  object.lineCount = static_cast<int16_t>(plan.script.size());
  for (size_t line = 0; line < plan.script.size(); ++line) {
    // Script lines are numbered from 1 on the board but from 0 in the plan, so the last line lands
    // at index lineCount.
    board.scriptLines[slot][line + 1] = plan.script[line];
  }
}

// Everything but terrain stands on space.
void placeSymbol(Board& board, const BoardPlan& plan, char symbol, int16_t x, int16_t y) {
  // A terrain symbol settles the cell by itself, so nothing else is tried. Spaces take this way
  // too.
  if (const TerrainSymbol* terrain = terrainOf(symbol)) {
    board.cells[x][y] = Cell{terrain->kind, terrain->foreground, terrain->background};
    return;
  }
  // The cell must be set here as well, because items, creatures, the player and objects are kept
  // apart from the cells and would otherwise stand on whatever the reset left.
  board.cells[x][y] = Cell{TerrainKind::Space, 0, 0};
  if (const ItemSymbol* item = itemOf(symbol)) {
    addItem(board, *item, x, y);
  } else if (symbol == 'r') {
    addCreature(board, CreatureKind::Ruffian, ruffianColour, x, y);
  } else if (symbol == 's') {
    addCreature(board, CreatureKind::StillFaceDark, sentryColour, x, y);
  } else if (symbol == '@') {
    // The player's place comes from the map alone. A second '@' would silently move the player to
    // the later cell, so a map should have exactly one.
    board.player.x = x;
    board.player.y = y;
  } else if (symbol >= '0' && symbol <= '9' &&
             static_cast<size_t>(symbol - '0') < plan.objects.size()) {
    // Digit 0 is the first object of the plan and goes to slot 1, digit 4 to slot 5. One digit can
    // name at most ten objects. A digit beyond the list does not get here but ends in the
    // exception below, and a digit drawn twice would move the object to the later cell.
    placeObject(board, plan.objects[symbol - '0'], symbol - '0' + 1, x, y);
  } else {
    // A mistyped symbol stops the whole build instead of becoming an empty cell that nobody
    // notices.
    throw std::invalid_argument(std::string("unknown map symbol ") + symbol);
  }
}

// Builds a board in two stages: the values for the whole board, then the cells, row by row from
// the top left. Items and creatures are therefore numbered in reading order. Each object in the
// plan needs its digit in the map, since objectCount is taken from the list while a slot is filled
// when its digit is met.
std::unique_ptr<Board> buildBoard(const BoardPlan& plan) {
  auto board = std::make_unique<Board>();
  // The reset comes first, so that whatever the plan does not mention has a defined value and
  // nothing set below is wiped again.
  resetBoard(*board, Program::Game);
  board->boardName = plan.title;
  board->formatVersion = 1.71f;
  board->player.ammo = plan.ammo;
  board->player.health = plan.health;
  board->player.maxHealth = plan.health;
  // The two counts must be 0 before the map is walked, because addItem and addCreature append
  // behind them.
  board->itemCount = 0;
  board->creatureCount = 0;
  board->objectCount = static_cast<int16_t>(plan.objects.size());
  for (int y = 1; y <= boardHeight; ++y) {
    const std::string row = plan.map[y - 1];
    // A row that is one character short would shift everything to its right and let the loop below
    // read past the text, so the width is checked before any cell of the row is placed. The file
    // name in the message tells which plan to mend.
    if (row.size() != boardWidth) throw std::invalid_argument(plan.fileName + ": row length");
    for (int x = 1; x <= boardWidth; ++x) {
      // Board coordinates start at 1, text positions at 0.
      placeSymbol(*board, plan, row[x - 1], static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
  }
  return board;
}

// Script lines for a walk: each letter of the steps is one move ("/n", "/e", ...), and a number
// after a letter repeats it ("e13").
std::vector<std::string> walk(std::string_view steps) {
  // "n2e13" gives two "/n" and thirteen "/e", 15 lines in all; "ne12n" gives 1 + 12 + 1 = 14.
  // Whatever stands where a letter is expected is taken as the step, so the text must not begin
  // with a number or hold blanks.
  std::vector<std::string> lines;
  for (size_t i = 0; i < steps.size();) {
    const char letter = steps[i++];
    int count = 0;
    while (i < steps.size() && steps[i] >= '0' && steps[i] <= '9')
      count = count * 10 + (steps[i++] - '0');
    // A letter without a number has count 0, which is raised to one step. For the same reason "e0"
    // would also walk one step.
    lines.insert(lines.end(), std::max(count, 1), std::string("/") + letter);
  }
  return lines;
}

// Puts the parts one after another in the given order, so that fixed lines and generated walks can
// be written as one script.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& part : parts)
    lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// The ferryman lays a stone below himself at every step east across the lake.
std::vector<std::string> ferrymanScript(int lakeWidth) {
  std::vector<std::string> script = {
      "@Ferryman",
      "#end",
      ";touch",
      "$Ho there, traveller! The old vault lies across the lake.",
      "$Stand back, and I will lay a path of stones for you.",
      "$You look worn out: here is bread and a warm drink.",
      "#give health 9",
      "#give health 9",
      "#give health 9",
      "#give health 9",
      "#give health 9",
      "#cycle 0",
      "/i",
      "#cycle 4",
  };
  // In sunkenVault he starts at column 21 of row 6, with the landings at columns 21 and 36 of row
  // 7. Fourteen rounds take him over columns 22 to 35, and the stones laid in row 7 close the gap
  // exactly. After "#put" the letter e thus means the cell below, while "/e" is a step east. Each
  // round costs two script lines, so this crossing takes 28.
  for (int step = 0; step < lakeWidth; ++step) {
    script.push_back("/e");
    script.push_back("#put e blue fake");
  }
  // The second ";touch" answers later touches: "#zap touch" retires the first one, so that the
  // crossing and the gifts do not run again.
  for (const char* line : {"$There. The stones will hold. Mind the ruffians!", "#zap touch", "#end",
                           ";touch", "$The path is laid. Off you go.", "#end"}) {
    script.push_back(line);
  }
  return script;
}

// The first board, played from west to east. The yellow key lies in the ruin, whose one gap holds
// a sentry, and it opens the door in the wall at column 56. The player starts without ammunition,
// so the hermit's five rounds come before the red wall of the gem store. The warden's second touch
// leads to "hollow", the name of the next file without its ending.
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
          "            S          ~~~~~       -----s-----         #                      ",
          "   @                   =====s                         sy           1        t ",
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
               "$Long ago our people hid the Star of Tarnwick in a vault",
               "$under the lake, far to the east. Now the ruffians of the",
               "$hills are after it. Will you find it and bring it home?",
               "$The people you meet on the way will send you on.",
               "$",
               "$Walk with the arrow keys. Over the bridge lies a ruin, and",
               "$in the ruin a yellow key. It opens the yellow door in the",
               "$east wall.",
               "$South of here a cracked red wall hides a store of gems.",
               "$Walk into it to face it, then fire with the space bar.",
               "$Here are five rounds to start with.",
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
               "$Here is a torch to remember us by, and a bite to eat.",
               "$",
               "$When you are ready to go on, come and see me again.",
               "#give health 9",
               "#give torch 1",
               "#zap touch",
               "#end",
               ";touch",
               "$The road east leads to Ruffian Hollow. Stay sharp!",
               "#board hollow",
               "#end",
           }},
      },
  };
}

// A function, because ruffianHollow needs three equal crates. Each gets its own slot and its own
// copy of the script, so "#die" in one leaves the others standing.
ObjectPlan crate() {
  return {"Crate",
          254,
          6,
          {"@Crate", "#end", ";touch", "$A heavy wooden crate. A shot would break it.", "#end",
           ";shot", "#die"}};
}

// The red wall at column 12 runs through all rows and keeps the ruffians away from the player
// until it is shot open. The scout's text says ten ruffians, and the map has ten 'r'; change them
// together. The blue key lies in a chamber with a sentry in its gap, and the blue door to the sage
// has another sentry on its near side.
BoardPlan ruffianHollow() {
  return {
      "hollow.tbk",
      "Ruffian Hollow",
      0,
      {
          "           B                                                 D                ",
          "           B                       DDDD             -------- D              t ",
          "      0    B     DDDD              D  D  DDDD       -   K  - D   *   *   *    ",
          "           B     D  D     r        DDDD  D  D       s     *- D                ",
          "           B     DDDD                    DDDD       -------- D                ",
          "           B             *       r   r            r          D                ",
          "  @        B  2a   r                          4a            sk         1      ",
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
               "$Take these torches, keepsakes of the hollow, and",
               "$something for your bruises.",
               "$",
               "$When you are ready, touch me again and I will show you",
               "$the path to the Old Mill by the river.",
               "#give torch 3",
               "#give health 9",
               "#zap touch",
               "#end",
               ";touch",
               "$Follow this path down to the river. Off you go!",
               "#board mill",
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

// The keys are a puzzle of order. The first blue key fills the gap in the wall at column 6, and
// the second blocks the passage to the mill door at column 23. As only one key of a colour can be
// carried, the first must be spent on the hen house before the second can be taken. The shot wheel
// then bridges the race: it steps down from row 6 and lays planks in the cell above it, at columns
// 47, 46, 45, 48 and 49, level with the gap in the mill's wall. Six more steps take it to the
// bottom row.
BoardPlan oldMill() {
  return {
      "mill.tbk",
      "The Old Mill",
      0,
      {
          " a            t                             ~~~~~#           ~~~~~~~~~~~~~~~~~",
          "                   *  ----------------------~~~~~# t         ~~~~~~~~~~~~~~~~~",
          "~~~~~~~~==~~~~~~~~~~~~- *        -  SS     -~~~~~#    r      ~~~~~~~~~~~~~~~~~",
          "     #                -   DDDD   -      *  -~~~~~#        a  ~~~~~~~~~~~~~~~~~",
          "   0 #                -   D  D   -         -~~~~~            ~~~~~~~~~~~~~~~~~",
          "     #            ####-   DDDD      a a     ~~1~~            ~~~~~~~~~~~~~~~~~",
          "  @  K              K k                    -~~~~~           2~~~~~~~~~~~~~~~~~",
          "     #  ----k---- ####-   DDDD             -~~~~~            ~~~~~~~~~~~~~~~~~",
          "     #  -       -     -   D  D   - *       -~~~~~            ~~~~~~~~~~~~~~~~~",
          "     #  - * t * -     -   DDDD   -    SS   -~~~~~#       r   ~~~~~~~~~~~~~~~~~",
          "     #  - a   a -     - *        - S       -~~~~~#  r        ~~~~~~~~~~~~~~~~~",
          "     #  ---------     ----------------------~~~~~#      *    ~~~~~~~~~~~~~~~~~",
          "     #                                      ~~~~~#           ~~~~~~~~~~~~~~~~~",
      },
      {
          {"Bram",
           1,
           14,
           {
               "@Bram",
               "#end",
               ";touch",
               "$Hello there! I am Bram, the miller of Tarnwick.",
               "$You are going east, to the lake? Then you must cross the",
               "$river, and my daughter Wren has the only boat. She waits",
               "$on the far bank, beyond the mill race behind my mill.",
               "#give ammo 5",
               "$Take these five rounds. You will need them.",
               "$",
               "$The mill door is blue, and so is the door of my hen",
               "$house. You can carry only one key of a colour, and a",
               "$key you cannot carry stands in your way like a wall.",
               "$",
               "$My old water wheel is stuck in the race. Give it a shot",
               "$from the back door of the mill, and it may turn again.",
               "#zap touch",
               "#end",
               ";touch",
               "$Use the first blue key before you take the second.",
               "#end",
           }},
          {"Wheel", 233, 6,
           joined({
               {"@Wheel", "#end", ";shot", "$Creak... clunk! The old wheel turns at last. Its",
                "$paddles drop across the race like planks, and then it",
                "$breaks loose and drifts away down the race.", "#cycle 3", "/s", "#put w red fake",
                "/w", "#put w red fake", "/w", "#put w red fake", "/e", "/e", "/e",
                "#put w red fake", "/e", "#put w red fake"},
               walk("s6"),
               {"#die"},
           })},
          {"Wren",
           12,
           13,
           {
               "@Wren",
               "#end",
               ";touch",
               "$You crossed the race! Did father send you? Then in you",
               "$get: I will row you over to the Whispering Wood.",
               "#board wood",
               "#end",
               ";shot",
               "$Hey! Mind where you point that thing!",
               "#end",
           }},
      },
  };
}

// The wisp waits at five places along the trail; each touch sends it on through the trees to
// the next, and at the last it opens the glade of the white key.
std::vector<std::string> wispScript() {
  // From column 10, row 7 the walks lead to column 23, row 5, then 42, 8, then 54, 6, where the
  // false trees begin, and last to 64, 7 inside the hedge. There "#put w clear" opens the cell
  // above and "#put x clear" the wisp's own cell, which joins the path in row 8 to the glade in
  // row 5. Moving a tree or a trail means counting the steps again. Each "#zap touch" uses up one
  // ";touch", so the next touch reaches the following part.
  return joined({
      {"@Wisp", "#end"},
      {";touch", "$Hee hee! A visitor! Catch me if you can!"},
      walk("n2e13"),
      {"#zap touch", "#end"},
      {";touch", "$Too slow! Past the poachers' clearing, and away!"},
      walk("e19s3"),
      {"#zap touch", "#end"},
      {";touch", "$Over the water I go! Not every tree here is a tree..."},
      walk("ne12n"),
      {"#zap touch", "#end"},
      {";touch", "$Follow me east if you dare, through the trees that", "$are not trees!"},
      walk("e9se"),
      {"#zap touch", "#end"},
      {";touch", "$You win, you win! My secret is yours: the white key.",
       "$The gate in the hedge is white too. Farewell!", "#put w clear", "#put x clear", "#die"},
  });
}

// The false trees '^' in row 6 are the way from the fourth stop of the wisp to the trail beneath
// the glade. The white key there opens the gate in the hedge at column 68, and behind it the
// woodcutter sends the player on to "caves".
BoardPlan whisperingWood() {
  return {
      "wood.tbk",
      "The Whispering Wood",
      10,
      {
          "~%%%%%%%%%%%%%%%%t%%%%%%%%%%%%%%%%%%%%%%%%~%%%%%%%%%%%%%%%%%%%%%%%%%          ",
          "~%%%%%%%%%%%%%%%% %%%%%%%%%%%%%%%%%%%%%%%%~%%%%%%%%%%%%%%%%%%*   *%%   ------ ",
          "~%%%%%%%%%%%%          %%%%%%%%%%%%%%%%%%%~%%%%       %%%%%%%  W  %%   -  * - ",
          "~%%%%%%%%%%%% %%%%%%%% %%%        %%%%%%%%~%%%% %%%%% %%%%%%%     %%   -    - ",
          "~%%%%%%%%%%%% %%%%%%%% %%  *    r  %%%%%%%~%%%%   *%% %%%%%%%     %%   -- --- ",
          "~%%%%%%%%%%%% %%%%%%%%             %%%%%%%~%%%% %%%%% ^^^^^ %%%%%%%%          ",
          "~@       0    %%%%%%%%%%%    %%    %%%%%%%~%%%% %%%%% %%%%% %%%%%%%%      1   ",
          "~%%%%%%%%%%%% %%%%%%%%%%%  r             s=     %%%%% %%%%% %%% %%%%          ",
          "~%%%%*%%%%%%% %%%%%%%%%%%   a  r*  %%%%%%%~%%%%%%%%%% %%%%% %%% %%%%  SSS     ",
          "~%%%% %%%%%%% %%%%%%%%%%%%        %%%%%%%%~%%%%%%%%%% %%%%%        w  SSS     ",
          "~%%%% a       %%%%%%%%%%%%%%%%%%%%%%%%%%%%~%%ta       %%%%%%%%%%%%%%          ",
          "~%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%~%%%%%%%%%%%%%%%%%%%%%%%%% a     *  ",
          "~%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%~%%%%%%%%%%%%%%%%%%%%%%%%%          ",
      },
      {
          {"Wisp", 15, 11, wispScript()},
          {"Woodcutter",
           1,
           6,
           {
               "@Woodcutter",
               "#end",
               ";touch",
               "$The wisp showed you the way? Then the wood likes you.",
               "$",
               "$Bound for the lake? The quickest way runs under the",
               "$hills, through the old mine. My cart will take you to",
               "$its mouth. Hold on tight, and take some of my bread.",
               "#give health 9",
               "#give health 9",
               "#give health 9",
               "#give health 9",
               "#give health 9",
               "#board caves",
               "#end",
           }},
      },
  };
}

// The miner digs along the row below him as he goes east, through the fall of rock.
std::vector<std::string> minerScript(int length) {
  // The first cell is cleared before he moves, so a length of 12 means 12 cells cleared but 11
  // steps, in 23 lines. In oldMine he stands at column 13 of row 6, and the rock in row 7 runs
  // from column 13 to 24: he clears just that stretch and ends above its last cell, out of the
  // player's way.
  std::vector<std::string> dig = {"#put e clear"};
  for (int step = 1; step < length; ++step) {
    dig.push_back("/e");
    dig.push_back("#put e clear");
  }
  return joined({
      {"@Dunn", "#end", ";touch", "$Hullo! The cart brought you? This is the old mine. Its",
       "$galleries run under the hills to the shore of the lake.",
       "$A fall of rock blocks the way. Stand back, and I will", "$dig us through!", "#cycle 3"},
      dig,
      {"#cycle 0", "$There! The great cavern ahead is full of ruffians, so",
       "$have your rounds ready. The stair to the shore is behind",
       "$a yellow door, and the yellow key fell down a crack at",
       "$the bottom of the cavern. Cracked rock breaks when you", "$shoot it.", "#zap touch",
       "#end", ";touch", "$Down the crack for the key, then east to the stair.", "#end", ";shot",
       "$Oi! I am on your side!", "#end"},
  });
}

// The player is shut in the western gallery until the miner has dug, so the length given to
// minerScript must match the width of the rock between gallery and cavern. The yellow key is the
// one cell of the bottom row that is not solid rock, and it opens the door to the stair. The next
// board is named in full as "vault.tmk", because its ending differs from that of the other boards.
BoardPlan oldMine() {
  return {
      "caves.tbk",
      "The Old Mine",
      10,
      {
          "SSSSSSSSSSSSSSSSSSSSSSSSSS * SSSSSaSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
          "SSSSSSSSSSSSSSSSSSSSSSSSSS        B        r      SSSSSSSSSSSDDDDDDDDDDDDDDDDS",
          "SSSSSSSSSSSSSSSSSSSSSSSSS            DDD        r  SSSSSSSSSSD              DS",
          "SSS        SSSSSSSSSSSSS     DDD  r  D D            SSSSSSSSSD  * *         DS",
          "S      a    SSSSSSSSSSSS     D D     DDD    DDD     SSSSSSSSSD              DS",
          "            0SSSSSSSSSSS     DDD            D D     ########SD              DS",
          " @          SSSSSSSSSSSS   r             r  D D            sy           1   DS",
          "            SSSSSSSSSSSS     DDD            D D     ####F###SD              DS",
          "S       t   SSSSSSSSSSSS     D D     DDD    DDD     S###F###SD              DS",
          "SS        SSSSSSSSSSSSSS  a  DDD   r D D            S#* a *#SD  * *         DS",
          "SSSSSSSSSSSSSSSSSSSSSSSSS            DDD       ar  SS# t t #SD              DS",
          "SSSSSSSSSSSSSSSSSSSSSSSSSS                B  t    SSS#######SDDDDDDDDDDDDDDDDS",
          "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSYSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
      },
      {
          {"Dunn", 1, 14, minerScript(12)},
          {"Stair",
           30,
           7,
           {
               "@Stair",
               "#end",
               ";touch",
               "$Stone steps climb up toward daylight and the sound of",
               "$water.",
               "#board vault.tmk",
               "#end",
           }},
      },
  };
}

// The 14 given to ferrymanScript is the width of the lake, columns 22 to 35. Beyond it, the green
// key lies in a pocket with walls to the left and below and sentries above and to the right. The
// mason stands at column 70, directly over the wall and the magenta key: he turns the wall cell
// below him into a false one, then steps west so that he does not block the way down. The vault's
// magenta door is in the same column, further up.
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
          "                    0~~~~~~~~~~~~~~#            r          #                  ",
          "  @                 =~~~~~~~~~~~~~~=s                     sg                  ",
          "                     ~~~~~~~~~~~~~~#                       #                  ",
          "                     ~~~~~~~~~~~~~~           S            #         1        ",
          "                     ~~~~~~~~~~~~~~                r       ###################",
          "           3         ~~~~~~~~~~~~~~                     s  #                  ",
          "                     ~~~~~~~~~~~~~~     t              #Gs #     *   M   a    ",
          "                     ~~~~~~~~~~~~~~                     #  #                  ",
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
               "$You have found the Sunken Vault, brave one, but you come",
               "$too late. Last night Grisk, the chief of the ruffians,",
               "$broke in and carried the Star of Tarnwick off to his",
               "$tower on the hill.",
               "$",
               "$Take the gems that are left, three old torches of the",
               "$vault to remember it by, and something for the climb.",
               "$Then touch me again, and I will show you the old stair",
               "$that leads up to Grisk's tower.",
               "#give health 9",
               "#give health 9",
               "#give health 9",
               "#give health 9",
               "#give torch 3",
               "#zap touch",
               "#end",
               ";touch",
               "$Up the old stair with you, and bring the Star home!",
               "#board tower",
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

// Grisk holds a doorway; touched, he seals it with a cracked wall and runs through the walls to
// the next one, until he gives up at the door of his treasury. The seal is laid under him before
// he steps off, so nobody slips through behind him.
std::vector<std::string> griskScript() {
  // Starting in the gap of the first wall at column 21, row 7, he runs to column 41, row 3, then
  // to 61, 11, which are the gaps in the next two walls, and ends at 64, 7, the opening of the
  // treasury. There he dies, which frees the way to the Star. The letter x after "#put" is his own
  // cell.
  return joined({
      {"@Grisk", "#end"},
      {";touch", "$Ha! So you are the one who is after my Star? You will",
       "$never catch Grisk! Guards!", "#cycle 1", "#put x red breakable"},
      walk("e19n4e"),
      {"#zap touch", "#end"},
      {";touch", "$You again? Guards! Guards!", "#put x red breakable"},
      walk("es8e19"),
      {"#zap touch", "#end"},
      {";touch", "$No! Keep away from my treasury!", "#put x red breakable"},
      walk("en4e2"),
      {"#zap touch", "#end"},
      {";touch", "$All right, all right! Take your precious Star and be",
       "$gone. Grisk has had enough of you!", "#die"},
  });
}

// Three walls at columns 21, 41 and 61 cut the tower into four parts, with one gap in each for
// Grisk to hold. Every gap he leaves is closed by a breakable cell, so the player needs a shot to
// follow him. This plan gives the most ammunition, 20, and its last value, 150, sets both health
// and its limit.
BoardPlan grisksTower() {
  return {
      "tower.tbk",
      "Grisk's Tower",
      20,
      {
          "####################D###################D###################D#################",
          "#  a    r           D                   D    -----------    D                #",
          "#                   D      r                 -*       *-    D  ------------  #",
          "#    S    S    S    D                   D    - a a a a -    D  -          -  #",
          "#                   D  ####### #######  D    -         -    D  - * * * * *-  #",
          "#                   D                   D    -----w-----    D  -          -  #",
          "  @             t   0           r    a  D   r     s      r  D          1  -  #",
          "#                   D                   D                   D  -          -  #",
          "#                   D  ### ####### ###  D  BBBBBBB BBBBBBB  D  - * * * * *-  #",
          "#    S    S    S    D         #         D                   D  -          -  #",
          "#                   D   r   * #    r    D  s   r      r        ------------  #",
          "#  a         r      D         #         D #W#               D                #",
          "####################D###################D###################D#################",
      },
      {
          {"Grisk", 6, 12, griskScript()},
          {"Star",
           15,
           14,
           {
               "@Star",
               "#end",
               ";touch",
               "$The Star of Tarnwick! It glitters in your hands like",
               "$the lake in the sun. Now, home to Tarnwick!",
               "#board home",
               "#end",
           }},
      },
      150,
  };
}

// The closing board: it has no ruffians or sentries, and no script here names a further board.
// People met before keep the glyph and colour of their first appearance, so a change there should
// be repeated here. The mayor stands in the hall behind the magenta door, whose key lies by the
// fountain.
BoardPlan homecoming() {
  return {
      "home.tbk",
      "Home to Tarnwick",
      0,
      {
          "                                                                              ",
          "   --------   --------       DDDDDDDDDDDDDDDDD   --------                     ",
          "   -      -   -      -       D               D   -      -                     ",
          "   -  *   -   -  *   - 2     D  *    4    *  D   -  *   -  *                  ",
          "   -      -   -      -       D               D   -      -              5      ",
          "   --- ----   --- ----       D               D   --- ----                     ",
          "                             DDDDDDDDmDDDDDDDD                                ",
          " @     0          1                                         --- ----          ",
          "                         %%%%    ~~    %%%%           3     -      -      *   ",
          "           *                     ~~M          *             -  *   -          ",
          "                                                            --------          ",
          "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~=~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
          "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~=~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
      },
      {
          {"Hermit",
           1,
           10,
           {"@Hermit", "#end", ";touch", "$You are back, and the Star with you! Go and tell the",
            "$Mayor. She waits in the town hall.", "#end"}},
          {"Warden",
           234,
           13,
           {"@Warden", "#end", ";touch", "$The magenta key of the town hall lies by the fountain.",
            "#end"}},
          {"Bram",
           1,
           14,
           {"@Bram", "#end", ";touch", "$Wren has told me everything. Well done, friend!", "#end"}},
          {"Wren",
           12,
           13,
           {"@Wren", "#end", ";touch", "$Rowing you over the river was the best thing I did",
            "$all year!", "#end"}},
          {"Mayor",
           234,
           14,
           {
               "@Mayor",
               "#end",
               ";touch",
               "$Welcome home, hero of Tarnwick! The Star is back where",
               "$it belongs, and the ruffians have fled the hills.",
               "$",
               "$                THE ADVENTURE IS OVER",
               "$",
               "$Thank you for playing! Make boards of your own with the",
               "$editor: press F1 and read The board editor.",
               "#end",
           }},
          {"Scout",
           1,
           11,
           {"@Scout", "#end", ";touch", "$Not a ruffian left in the hills. Tarnwick is safe!",
            "#end"}},
      },
  };
}

}  // namespace

// Builds all the boards before any is returned. A bad map or a full item or creature list
// therefore leaves by exception, and the caller gets no partial list.
std::vector<SampleBoard> sampleBoards() {
  std::vector<SampleBoard> boards;
  // Play order, the same as the chain of "#board" lines from "start" to "home". A new board needs
  // its place here and a "#board" line in the script of the board before it. Renaming a file also
  // means changing the script that leads to it.
  for (const BoardPlan& plan : {firstSteps(), ruffianHollow(), oldMill(), whisperingWood(),
                                oldMine(), sunkenVault(), grisksTower(), homecoming()}) {
    boards.push_back({plan.fileName, buildBoard(plan)});
  }
  return boards;
}

}  // namespace tarn::samples
