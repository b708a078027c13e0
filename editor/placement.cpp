/*
 * Writes the brush into the board at the cursor, erases what stands on a cell, and reads a cell
 * back into the brush. The brush's target selects the placing helper: creatures, items and objects
 * go into the first free slot of their table, while terrain overwrites the cell itself. The helper
 * returns the glyph to show, and placeBrush writes it on the screen in the colour the helper has
 * set. Erasing marks slots free in the same terms the placing helpers test, so later placements
 * reuse them.
 */
#include "placement.h"

#include <algorithm>
#include <string>

#include "brush.h"
#include "object_editing.h"
#include "view/renderer.h"

namespace tarn {

namespace {

// Slot searches run over 1..count, never past the table.
int slotsInUse(int16_t count, int tableSize) {
  // A negative count gives 0 and the loops do not run; a count above tableSize stops at the
  // table's last slot.
  return std::clamp<int>(count, 0, tableSize);
}

bool atCursor(const EditorState& editor, int x, int y) {
  return x == editor.display.cursorX && y == editor.display.cursorY;
}

// The creature count is the number of slots searched, not of creatures standing: a placement fills
// a slot of kind None and leaves the count alone. When no slot is free the table stays as it was,
// and the glyph is returned all the same.
uint8_t placeCreature(EditorState& editor) {
  const Brush& brush = editor.brush;
  for (int i = 1; i <= slotsInUse(editor.board.creatureCount, maxCreatures); ++i) {
    Creature& creature = editor.board.creatures[i];
    if (creature.kind != CreatureKind::None) continue;
    creature.alive = 1;
    creature.foreground = brush.foreground;
    creature.background = brush.background;
    creature.kind = brush.code;
    creature.x = editor.display.cursorX;
    creature.y = editor.display.cursorY;
    editor.screen.setColour(creature.foreground, creature.background);
    break;
  }
  return creatureGlyph(brush.code);
}

uint8_t placeItem(EditorState& editor) {
  const Brush& brush = editor.brush;
  for (int i = 1; i <= slotsInUse(editor.board.itemCount, maxItems); ++i) {
    Item& item = editor.board.items[i];
    if (item.kind != ItemKind::None) continue;
    item.foreground = brush.foreground;
    item.background = brush.background;
    item.kind = brush.code;
    item.x = editor.display.cursorX;
    item.y = editor.display.cursorY;
    editor.screen.setColour(item.foreground, item.background);
    break;
  }
  return itemGlyph(brush.code);
}

// The brush carries the object's name, glyph and line count, but the script text comes from
// editor.lineBuffer, so that buffer must still hold the brush's script when the object is placed.
uint8_t placeObject(EditorState& editor) {
  const Brush& brush = editor.brush;
  Board& board = editor.board;
  for (int i = 1; i <= slotsInUse(board.objectCount, maxObjects); ++i) {
    BoardObject& object = board.objects[i];
    // A loaded board marks every slot active, also the empty ones the editor saved.
    if (object.active != 0 && objectSlotInUse(object)) continue;
    object.foreground = brush.foreground;
    object.background = brush.background;
    object.glyph = brush.code;
    object.x = editor.display.cursorX;
    object.y = editor.display.cursorY;
    object.name = brush.objectName;
    object.lineCount = brush.lineCount;
    object.active = 1;
    for (int line = 1; line <= std::min<int>(brush.lineCount, maxScriptLines); ++line) {
      board.scriptLines[i][line] = editor.lineBuffer[line];
    }
    editor.screen.setColour(object.foreground, object.background);
    break;
  }
  return static_cast<uint8_t>(brush.code);
}

uint8_t placeTerrain(EditorState& editor) {
  const Brush& brush = editor.brush;
  eraseActorsAt(editor.board, editor.display.cursorX, editor.display.cursorY);
  Cell& cell = editor.board.cell(editor.display.cursorX, editor.display.cursorY);
  cell.kind = brush.terrain;
  cell.foreground = brush.foreground;
  cell.background = brush.background;
  editor.screen.setColour(brush.foreground, brush.background);
  return terrainGlyph(brush.terrain, Program::Editor);
}

// Terrain leaves the switch by break, so the final return also serves a target value that has no
// case.
uint8_t placeOnBoard(EditorState& editor) {
  switch (editor.brush.target) {
    case BrushTarget::Creature:
      return placeCreature(editor);
    case BrushTarget::Object:
      return placeObject(editor);
    case BrushTarget::Item:
      return placeItem(editor);
    case BrushTarget::Terrain:
      break;
  }
  return placeTerrain(editor);
}

// The loop runs on after a match, so with items in slots 2 and 5 on the cell the brush ends up as
// the one in slot 5.
bool pickUpItems(EditorState& editor) {
  bool found = false;
  for (int i = 1; i <= slotsInUse(editor.board.itemCount, maxItems); ++i) {
    const Item& item = editor.board.items[i];
    if (!atCursor(editor, item.x, item.y)) continue;
    Brush& brush = editor.brush;
    brush.target = BrushTarget::Item;
    brush.foreground = item.foreground;
    brush.background = item.background;
    brush.code = item.kind;
    brush.sampleGlyph = itemGlyph(item.kind);
    found = true;
  }
  return found;
}

bool pickUpCreatures(EditorState& editor) {
  bool found = false;
  for (int i = 1; i <= slotsInUse(editor.board.creatureCount, maxCreatures); ++i) {
    const Creature& creature = editor.board.creatures[i];
    if (!atCursor(editor, creature.x, creature.y)) continue;
    Brush& brush = editor.brush;
    brush.target = BrushTarget::Creature;
    brush.sampleGlyph = creatureGlyph(creature.kind);
    brush.foreground = creature.foreground;
    brush.background = creature.background;
    brush.code = creature.kind;
    found = true;
  }
  return found;
}

void pickUpTerrain(EditorState& editor) {
  const Cell& cell = editor.board.cell(editor.display.cursorX, editor.display.cursorY);
  Brush& brush = editor.brush;
  brush.target = BrushTarget::Terrain;
  brush.terrain = cell.kind;
  brush.sampleGlyph = terrainGlyph(cell.kind, Program::Editor);
  brush.foreground = cell.foreground;
  brush.background = cell.background;
}

}  // namespace

// Creatures and items keep their position when erased; objects go back to 0, 0 but keep their
// name and script lines.
void eraseActorsAt(Board& board, int x, int y) {
  for (int i = 1; i <= slotsInUse(board.creatureCount, maxCreatures); ++i) {
    Creature& c = board.creatures[i];
    if (c.x != x || c.y != y) continue;
    c.foreground = 0;
    c.background = 0;
    // Kind None is what placeCreature looks for, so this line frees the slot. The scan goes on,
    // since several creatures can stand on one cell.
    c.kind = CreatureKind::None;
    c.alive = 0;
  }
  for (int i = 1; i <= slotsInUse(board.itemCount, maxItems); ++i) {
    Item& item = board.items[i];
    if (item.x != x || item.y != y) continue;
    item.foreground = 0;
    item.background = 0;
    item.kind = ItemKind::None;
  }
  for (int i = 1; i <= slotsInUse(board.objectCount, maxObjects); ++i) {
    BoardObject& o = board.objects[i];
    if (o.x != x || o.y != y) continue;
    // Clearing active is enough for placeObject to take the slot again, even though the name is
    // still there.
    o.foreground = o.background = o.glyph = o.x = o.y = o.lineCount = o.active = 0;
  }
}

void placeBrush(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.setPages(sparePage, gamePage);
  // This has to come before the write below: the placing helpers set the text colour that the
  // glyph is written in.
  const uint8_t glyph = placeOnBoard(editor);
  // The screen counts from 1 and takes the row first: board cell x 10, y 4 is row 5, column 11.
  screen.setCursor(editor.display.cursorY + 1, editor.display.cursorX + 1);
  screen.writeLine(std::string(1, static_cast<char>(glyph)));
  // In draw mode the spare page, with the new glyph on it, is copied over the shown page in place
  // of a full redraw.
  if (editor.drawMode) {
    screen.copyPage(sparePage, gamePage);
    screen.setPage(gamePage);
    return;
  }
  // The redraw ends on the shown page with the start and cursor marks, which the spare page,
  // composed without them, would wipe out again; the placed cell shows what was placed until the
  // next move, as the spare page would have shown it.
  redrawBoard(editor.display);
  drawBoardCell(editor.display, editor.display.cursorX, editor.display.cursorY);
}

// Colours that a pick-up changes are said, since every later placement takes them.
void pickUp(EditorState& editor) {
  // The colours are copied before anything is picked up, because editObject and the pick-up
  // helpers below overwrite the brush.
  const int16_t foreground = editor.brush.foreground;
  const int16_t background = editor.brush.background;
  bool found = false;
  for (int i = 1; i <= slotsInUse(editor.board.objectCount, maxObjects); ++i) {
    const BoardObject& object = editor.board.objects[i];
    if (!atCursor(editor, object.x, object.y)) continue;
    editObject(editor, i);
    found = true;
  }
  // The call stands left of the || so that it runs even when something was already found; the
  // other way round, an edited object would keep the items and creatures on its cell from being
  // looked at.
  found = pickUpItems(editor) || found;
  found = pickUpCreatures(editor) || found;
  if (!found) pickUpTerrain(editor);
  const bool changed =
      editor.brush.foreground != foreground || editor.brush.background != background;
  // A colour change replaces a note set earlier during the same key, while unchanged colours are
  // mentioned only if the note row is still free.
  if (changed || editor.note.empty()) noteBrushColours(editor, changed);
}

}  // namespace tarn
