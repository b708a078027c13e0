// A board's plan: the text a board of the adventure is made from, and what a board file saved by
// the editor is turned back into. A plan holds a map of symbols, one a cell, a legend saying what
// each symbol stands for (terrain in any colours, items, creatures, objects, the player's start),
// and the objects with their scripts:
//
//   tarnwick board plan 1
//   # Notes right after the first line stay when the plan is written anew from its board.
//   file start.tbk                the board file it makes
//   title First Steps
//   health 100 100                health and its limit (100 100 when left out)
//   ammo 0                        (0)
//   score 0                       (0)
//   keys none                     the keys held: none, or blue green yellow white magenta
//   map
//   |#######   ~~~~~ ... 78 symbols between bars ...  |    13 rows
//   legend
//   [#] normal light-grey         terrain kind, then colour and "on" background (0 on 0)
//   [~] water light-blue on blue
//   [k] door blue                 on space, as a symbol without terrain
//   [x] fake green + gem cyan     what stands together on one cell, in table order
//   [r] ruffian light-red
//   [0] object 1                  the first object below
//   [@] player
//   object 1 Hermit               its number, in order from 1, and its name
//   glyph 1                       the character 0..255 it is drawn with (0)
//   colour light-green            (0 on 0)
//   script
//   | @Hermit                     every line of the script, after "| " ("|" alone: empty)
//
// Colours are the sixteen names black, blue, green, cyan, red, magenta, brown, light-grey,
// dark-grey, light-blue, light-green, light-cyan, light-red, light-magenta, yellow, white, or
// any number. Terrain: space, normal, solid, fake, breakable, line, water, double-lines, passage
// or "terrain <n>"; items: ammo, torch, gem, key, door or "item <n>"; creatures: still-face,
// still-face-dark, ruffian, wanderer or "creature <n>". Lines that are empty or start with "#"
// are notes. Items and creatures take their table slots in the order the map is read, row by
// row from the top, each row from the left.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/board.h"

namespace tarn::plans {

inline constexpr std::string_view planHeader = "tarnwick board plan 1";
// Far above any plan of a board a file can hold.
constexpr off_t largestPlanFile = 4 << 20;

// What one symbol of the map stands for.
struct CellContent {
  Cell terrain;
  std::vector<Item> items;          // kind and colours
  std::vector<Creature> creatures;  // kind and colours
  std::vector<int> objects;         // object numbers, from 1
  bool player = false;
  bool operator==(const CellContent&) const;
};

struct LegendEntry {
  char symbol = ' ';
  CellContent content;
};

struct PlannedBoard {
  std::string fileName;          // the board file it makes, without a folder
  std::unique_ptr<Board> board;  // as the game loads it: the counts used, every object active
  std::vector<LegendEntry> legend;
  std::vector<std::string> notes;  // the note lines right after the first line
};

// The board a plan makes, or nullptr and one line saying what is wrong ("line 12: ...").
struct PlanReading {
  PlannedBoard planned;
  std::string error;
};
PlanReading readBoardPlan(std::string_view text);
// The same from a file; the error line names the file.
PlanReading readBoardPlanFile(const std::string& path);

// A board as its plan. Cells with the same content as one of the previous plan's symbols keep
// that symbol, its legend keeps its order and its notes stay. Empty slots of the tables are left
// out, and so is what stands off the grid (told in leftOut). Fails (error) only for a board of
// more different cells than there are printable symbols.
struct PlanWriting {
  std::string text;
  std::string error;
  std::vector<std::string> leftOut;
};
PlanWriting boardPlanText(const Board& board, std::string_view fileName,
                          const PlannedBoard* previous = nullptr);

}  // namespace tarn::plans
