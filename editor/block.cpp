/*
 * Edits rectangles of a board, where the terrain is a grid of cells but creatures, items and
 * objects sit in tables of their own with their own coordinates. Every operation therefore works
 * twice, once on the cells and once on the actors, and an object's script must follow it to its
 * new slot. Copying packs the actors into the clipboard's first slots with positions counted from
 * the block's corner; pasting adds the cursor's offset and looks for free slots. The areas are
 * expected to lie on the board, as blockBetween makes them, since the cell loops do not check
 * again.
 */
#include "block.h"

#include <algorithm>
#include <utility>

#include "counted.h"
#include "placement.h"

namespace tarn {

namespace {

// Tables are used from slot 1, so a count of 0 or less gives no slots and one above the table's
// size stops at its last slot.
int slotsOf(int16_t count, int tableSize) {
  return std::clamp<int>(count, 0, tableSize);
}

bool objectOnBoard(const BoardObject& object) {
  return object.active != 0 && objectSlotInUse(object);
}

// Every actor of the board standing in the area, its position given to `move`.
template <typename Move>
void forActorsIn(Board& board, const BlockArea& area, Move move) {
  // The positions go by reference, so move changes the actor in place. Each slot is tested and
  // moved once, so an actor mirrored into another column of the area is not mirrored back.
  for (int i = 1; i <= slotsOf(board.creatureCount, maxCreatures); ++i) {
    Creature& c = board.creatures[i];
    if (c.kind != CreatureKind::None && area.holds(c.x, c.y)) move(c.x, c.y);
  }
  for (int i = 1; i <= slotsOf(board.itemCount, maxItems); ++i) {
    Item& item = board.items[i];
    if (item.kind != ItemKind::None && area.holds(item.x, item.y)) move(item.x, item.y);
  }
  for (int i = 1; i <= slotsOf(board.objectCount, maxObjects); ++i) {
    BoardObject& o = board.objects[i];
    if (objectOnBoard(o) && area.holds(o.x, o.y)) move(o.x, o.y);
  }
}

// Cells are swapped from both edges inwards, and actors get the matching column as left + right -
// x. In a block from 3 to 7, column 4 goes to 10 - 4 = 6 and the middle column 5 stays.
void mirrorColumns(Board& board, const BlockArea& area) {
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int l = area.left, r = area.right; l < r; ++l, --r) {
      std::swap(board.cells[l][y], board.cells[r][y]);
    }
  }
  forActorsIn(board, area,
              [&](int16_t& x, int16_t&) { x = static_cast<int16_t>(area.left + area.right - x); });
}

void mirrorRows(Board& board, const BlockArea& area) {
  for (int x = area.left; x <= area.right; ++x) {
    for (int t = area.top, b = area.bottom; t < b; ++t, --b) {
      std::swap(board.cells[x][t], board.cells[x][b]);
    }
  }
  forActorsIn(board, area,
              [&](int16_t&, int16_t& y) { y = static_cast<int16_t>(area.top + area.bottom - y); });
}

// The first slot of 1..count that `isFree` accepts, or 0.
template <typename Table, typename IsFree>
int freeSlot(Table& table, int16_t count, int tableSize, IsFree isFree) {
  for (int i = 1; i <= slotsOf(count, tableSize); ++i) {
    if (isFree(table[i])) return i;
  }
  return 0;
}

struct Offset {
  int dx;
  int dy;
  bool onBoard(int x, int y) const { return tarn::onBoard(x + dx, y + dy); }
};

// Every actor of `from` whose cell lands on the board goes into the first free slot of `to`;
// returns how many found none. `placed` hears of each, by its slot in both tables.
template <typename Actor, size_t size, typename InUse, typename Placed>
int pasteActors(std::array<Actor, size>& to, int16_t count, const std::array<Actor, size>& from,
                Offset at, InUse inUse, Placed placed) {
  int leftOut = 0;
  // Runs over the whole source table and not up to a count; inUse passes over the blank slots.
  for (size_t i = 1; i < size; ++i) {
    Actor actor = from[i];
    if (!inUse(actor) || !at.onBoard(actor.x, actor.y)) continue;
    // The search stops at the target board's own count, which a paste never raises. Slot 0 is not
    // used, hence size - 1.
    const int slot = freeSlot(to, count, static_cast<int>(size) - 1,
                              [&](const Actor& other) { return !inUse(other); });
    if (slot == 0) {
      ++leftOut;
      continue;
    }
    actor.x = static_cast<int16_t>(actor.x + at.dx);
    actor.y = static_cast<int16_t>(actor.y + at.dy);
    // Once written, the slot counts as in use, so the next search goes past it.
    to[slot] = actor;
    placed(slot, static_cast<int>(i));
  }
  return leftOut;
}

// For creatures and items, which have no data outside their table entry.
void nothingMore(int, int) {}

int objectsInUse(const Board& board) {
  int used = 0;
  for (int i = 1; i <= slotsOf(board.objectCount, maxObjects); ++i) {
    used += objectOnBoard(board.objects[i]) ? 1 : 0;
  }
  return used;
}

std::string didNotFit(int count, const char* one, const char* many, int slots) {
  return "; " + counted(count, one, many) + " did not fit: " + counted(slots, "slot", "slots") +
         " in use";
}

}  // namespace

// Corners (5, 4) and (2, 9) give left 2, top 4, right 5, bottom 9. Clamping comes after sorting,
// so a corner beyond an edge is pulled back to that edge.
BlockArea blockBetween(int x1, int y1, int x2, int y2) {
  const auto onX = [](int x) { return static_cast<int16_t>(std::clamp(x, 1, boardWidth)); };
  const auto onY = [](int y) { return static_cast<int16_t>(std::clamp(y, 1, boardHeight)); };
  return {onX(std::min(x1, x2)), onY(std::min(y1, y2)), onX(std::max(x1, x2)),
          onY(std::max(y1, y2))};
}

void copyBlock(const Board& board, const BlockArea& area, Clipboard& clipboard) {
  Board& content = clipboard.content;
  // Clears the previous copy, whose actors would otherwise remain in the slots this one does not
  // fill.
  resetBoard(content, Program::Editor);
  clipboard.width = static_cast<int16_t>(area.width());
  clipboard.height = static_cast<int16_t>(area.height());
  for (int x = area.left; x <= area.right; ++x) {
    for (int y = area.top; y <= area.bottom; ++y) {
      // The block's corner becomes cell (1, 1): with left at 10, column 12 is stored in column 3.
      content.cells[x - area.left + 1][y - area.top + 1] = board.cells[x][y];
    }
  }
  const Board& source = board;
  int creature = 0, item = 0, object = 0;
  for (int i = 1; i <= slotsOf(source.creatureCount, maxCreatures); ++i) {
    const Creature& c = source.creatures[i];
    if (c.kind == CreatureKind::None || !area.holds(c.x, c.y)) continue;
    content.creatures[++creature] = c;
  }
  for (int i = 1; i <= slotsOf(source.itemCount, maxItems); ++i) {
    const Item& it = source.items[i];
    if (it.kind == ItemKind::None || !area.holds(it.x, it.y)) continue;
    content.items[++item] = it;
  }
  for (int i = 1; i <= slotsOf(source.objectCount, maxObjects); ++i) {
    const BoardObject& o = source.objects[i];
    if (!objectOnBoard(o) || !area.holds(o.x, o.y)) continue;
    content.objects[++object] = o;
    // Slots are renumbered from 1, so objects in slots 2 and 5 become 1 and 2, and each script is
    // stored under the new number.
    content.scriptLines[object] = source.scriptLines[i];
  }
  const BlockArea whole{1, 1, boardWidth, boardHeight};
  // The copied actors still hold board positions until this step. The walk goes by the counts
  // resetBoard gave the clipboard's board, not by those of the source.
  forActorsIn(content, whole, [&](int16_t& x, int16_t& y) {
    x = static_cast<int16_t>(x - area.left + 1);
    y = static_cast<int16_t>(y - area.top + 1);
  });
}

void eraseBlock(Board& board, const BlockArea& area) {
  for (int x = area.left; x <= area.right; ++x) {
    for (int y = area.top; y <= area.bottom; ++y) {
      // Replacing the cell alone would leave the actors standing there, as they are not part of
      // it.
      eraseActorsAt(board, x, y);
      board.cells[x][y] = Cell{TerrainKind::Space, 0, 0};
    }
  }
}

void flipBlock(Board& board, const BlockArea& area) {
  mirrorColumns(board, area);
}

void flipBlockUpsideDown(Board& board, const BlockArea& area) {
  mirrorRows(board, area);
}

// Mirroring both ways is a half turn: in a block 3 wide and 2 high at (1, 1), the corner (1, 1)
// goes to (3, 2).
void turnBlock(Board& board, const BlockArea& area) {
  mirrorColumns(board, area);
  mirrorRows(board, area);
}

void fillBlock(Board& board, const BlockArea& area, const Cell& terrain) {
  for (int x = area.left; x <= area.right; ++x) {
    for (int y = area.top; y <= area.bottom; ++y) {
      eraseActorsAt(board, x, y);
      board.cells[x][y] = terrain;
    }
  }
}

PasteShortfall pasteBlock(Board& board, const Clipboard& clipboard, int x, int y) {
  // A width and height of 0 would put the second corner at (x - 1, y - 1), and blockBetween would
  // sort that into a real rectangle to be erased.
  if (clipboard.empty()) return {};
  const BlockArea target = blockBetween(x, y, x + clipboard.width - 1, y + clipboard.height - 1);
  // Erasing first also frees the slots of the actors under the paste, so the pasted ones can take
  // them.
  eraseBlock(board, target);
  for (int cx = target.left; cx <= target.right; ++cx) {
    for (int cy = target.top; cy <= target.bottom; ++cy) {
      board.cells[cx][cy] = clipboard.content.cells[cx - x + 1][cy - y + 1];
    }
  }
  // Clipboard positions start at 1, so an actor at (1, 1) lands exactly on (x, y).
  const Offset at{x - 1, y - 1};
  const Board& from = clipboard.content;
  const auto creatureInUse = [](const Creature& c) { return c.kind != CreatureKind::None; };
  const auto itemInUse = [](const Item& item) { return item.kind != ItemKind::None; };
  const auto copyScript = [&](int slot, int i) { board.scriptLines[slot] = from.scriptLines[i]; };
  // The order of the three calls has to match the fields of PasteShortfall: items, creatures,
  // objects.
  return {
      pasteActors(board.items, board.itemCount, from.items, at, itemInUse, nothingMore),
      pasteActors(board.creatures, board.creatureCount, from.creatures, at, creatureInUse,
                  nothingMore),
      pasteActors(board.objects, board.objectCount, from.objects, at, objectOnBoard, copyScript)};
}

std::string pasteNote(const Board& board, const PasteShortfall& shortfall) {
  std::string note = "Pasted";
  if (shortfall.objects > 0) {
    note += didNotFit(shortfall.objects, "object", "objects", objectsInUse(board));
  }
  if (shortfall.items > 0) {
    // An item is left out only when every slot up to the count is taken, so the count itself is
    // the number in use.
    note += didNotFit(shortfall.items, "item", "items", slotsOf(board.itemCount, maxItems));
  }
  if (shortfall.creatures > 0) {
    note += didNotFit(shortfall.creatures, "creature", "creatures",
                      slotsOf(board.creatureCount, maxCreatures));
  }
  return note;
}

}  // namespace tarn
