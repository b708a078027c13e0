/*
 * Turns edits of a board into steps of slot values and plays them backward or forward. Each part
 * struct gives a slot range, a getter, a setter and the list that holds its changes, so the
 * compare and apply templates serve every part. recordStep compares the board with the history's
 * own copy, lastStep; undoStep and redoStep write one side of a stored step into both.
 * startHistory has to run first, as recordStep keeps nothing before it.
 */
#include "undo_history.h"

#include "view/frame.h"

namespace tarn {

namespace {

// Each part of the board: its slots, how to read and write one, and where a step keeps it.
struct CellPart {
  static constexpr int first = 1, last = boardWidth * boardHeight;
  static constexpr auto changes = &BoardChange::cells;
  static Cell get(const Board& board, int slot) { return board.cells[column(slot)][row(slot)]; }
  static void set(Board& board, int slot, const Cell& cell) {
    board.cells[column(slot)][row(slot)] = cell;
  }
  static bool same(const Board& a, const Board& b, int slot) {
    return get(a, slot) == get(b, slot);
  }
  // Slots run along a row before the next one, with columns and rows from 1: at 78 columns, slot
  // 78 is column 78 of row 1 and slot 79 is column 1 of row 2.
  static int column(int slot) { return (slot - 1) % boardWidth + 1; }
  static int row(int slot) { return (slot - 1) / boardWidth + 1; }
};

// Items and creatures: a table of records, slots 1..size.
template <auto table, auto list, int size>
struct TablePart {
  static constexpr int first = 1, last = size;
  static constexpr auto changes = list;
  static auto get(const Board& board, int slot) { return (board.*table)[slot]; }
  static void set(Board& board, int slot, const auto& record) { (board.*table)[slot] = record; }
  static bool same(const Board& a, const Board& b, int slot) {
    return get(a, slot) == get(b, slot);
  }
};
using ItemPart = TablePart<&Board::items, &BoardChange::items, maxItems>;
using CreaturePart = TablePart<&Board::creatures, &BoardChange::creatures, maxCreatures>;

using ObjectPart = TablePart<&Board::objects, &BoardChange::objects, maxObjects>;

// One line at a time: an edit of a long script keeps only the lines it changed.
struct ScriptLinePart {
  static constexpr int first = 1, last = maxObjects * maxScriptLines;
  static constexpr auto changes = &BoardChange::scriptLines;
  static const std::string& get(const Board& board, int slot) {
    return board.scriptLines[object(slot)][line(slot)];
  }
  static void set(Board& board, int slot, const std::string& text) {
    board.scriptLines[object(slot)][line(slot)] = text;
  }
  static bool same(const Board& a, const Board& b, int slot) {
    return get(a, slot) == get(b, slot);
  }
  static int object(int slot) { return (slot - 1) / maxScriptLines + 1; }
  static int line(int slot) { return (slot - 1) % maxScriptLines + 1; }
};

struct HeaderPart {
  static constexpr int first = 0, last = 0;
  static constexpr auto changes = &BoardChange::header;
  // Both sides of a comparison are read through here, so a title that differs only until it is
  // drawn makes no step.
  static BoardHeader get(const Board& board, int) {
    return {titleAsDrawn(board.boardName), board.player};
  }
  static void set(Board& board, int, const BoardHeader& header) {
    board.boardName = header.boardName;
    board.player = header.player;
  }
  static bool same(const Board& a, const Board& b, int slot) {
    return get(a, slot) == get(b, slot);
  }
};

// Slots are narrowed to int16_t when stored, so no part's last may go past 32767.
template <typename Part>
void compare(const Board& before, const Board& after, BoardChange& change) {
  for (int slot = Part::first; slot <= Part::last; ++slot) {
    if (Part::same(before, after, slot)) continue;
    (change.*Part::changes)
        .push_back({static_cast<int16_t>(slot), Part::get(before, slot), Part::get(after, slot)});
  }
}

template <typename Part>
void apply(const BoardChange& change, bool after, Board& board) {
  for (const auto& slot : change.*Part::changes) {
    Part::set(board, slot.slot, after ? slot.after : slot.before);
  }
}

// A new part needs an entry in Parts and its list in isEmpty, or a step that changed only that
// part would be thrown away.
template <typename... Parts>
struct AllParts {
  static void compare(const Board& before, const Board& after, BoardChange& change) {
    (tarn::compare<Parts>(before, after, change), ...);
  }
  static void apply(const BoardChange& change, bool after, Board& board) {
    (tarn::apply<Parts>(change, after, board), ...);
  }
};
using Parts = AllParts<CellPart, ItemPart, CreaturePart, ObjectPart, ScriptLinePart, HeaderPart>;

bool isEmpty(const BoardChange& change) {
  return change.cells.empty() && change.items.empty() && change.creatures.empty() &&
         change.objects.empty() && change.scriptLines.empty() && change.header.empty();
}

// Both the board and the history's copy of it take one side of the step.
void takeSide(UndoHistory& history, const BoardChange& change, bool after, Board& board) {
  // If only the board were written, the next recordStep would see the undo itself as an edit.
  Parts::apply(change, after, board);
  Parts::apply(change, after, history.lastStep);
}

}  // namespace

void startHistory(UndoHistory& history, const Board& board) {
  history.started = true;
  history.steps.clear();
  history.done = 0;
  history.lastStep = board;
}

bool recordStep(UndoHistory& history, const Board& board, std::string_view what) {
  if (!history.started) return false;
  BoardChange change;
  // Only a view is stored: the text behind it must outlive the step, as undo and redo hand it out
  // later.
  change.what = what;
  Parts::compare(history.lastStep, board, change);
  // Returning before the resize below keeps the undone steps, so a call without an edit leaves
  // redo possible.
  if (isEmpty(change)) return false;
  Parts::apply(change, true, history.lastStep);
  // With 5 steps and done at 3, the two undone steps go, the new one becomes the fourth and done
  // ends at 4.
  history.steps.resize(history.done);
  history.steps.push_back(std::move(change));
  if (history.steps.size() > undoStepsKept) history.steps.pop_front();
  history.done = history.steps.size();
  return true;
}

void acceptBoard(UndoHistory& history, const Board& board) {
  // The steps and done stay as they are, so earlier steps can still be undone.
  history.lastStep = board;
}

std::optional<std::string_view> undoStep(UndoHistory& history, Board& board) {
  if (history.done == 0) return std::nullopt;
  // From done 3 this takes steps[2] and leaves done at 2; redoStep then takes steps[2] again and
  // returns done to 3.
  const BoardChange& change = history.steps[--history.done];
  takeSide(history, change, false, board);
  return change.what;
}

std::optional<std::string_view> redoStep(UndoHistory& history, Board& board) {
  if (history.done == history.steps.size()) return std::nullopt;
  const BoardChange& change = history.steps[history.done++];
  takeSide(history, change, true, board);
  return change.what;
}

}  // namespace tarn
