#include "renderer.h"

#include <string>

#include "frame.h"
#include "line_joining.h"
#include "world/thing_names.h"

namespace tarn {

namespace {

struct KindGlyph {
  int kind;
  uint8_t glyph;
};

constexpr KindGlyph terrainGlyphs[] = {
    {TerrainKind::Normal, 178}, {TerrainKind::Space, ' '},       {TerrainKind::Solid, 219},
    {TerrainKind::Fake, 178},   {TerrainKind::Breakable, 177},   {TerrainKind::Line, '#'},
    {TerrainKind::Water, 176},  {TerrainKind::DoubleLines, 206}, {TerrainKind::Passage, 240},
};
// A kind without a name that no menu offers; only the editor shows it, as a face.
constexpr int editorFaceKind = 8;
constexpr uint8_t editorFaceGlyph = 1;

constexpr KindGlyph creatureGlyphs[] = {
    {CreatureKind::StillFace, 2},
    {CreatureKind::StillFaceDark, 1},
    {CreatureKind::Ruffian, 5},
    {CreatureKind::Wanderer, 210},
};

constexpr KindGlyph itemGlyphs[] = {
    {ItemKind::Ammo, 132}, {ItemKind::Torch, 157}, {ItemKind::Gem, 4},
    {ItemKind::Key, 251},  {ItemKind::Door, 8},
};

template <size_t n>
uint8_t glyphOf(const KindGlyph (&table)[n], int kind) {
  for (const KindGlyph& entry : table) {
    if (entry.kind == kind) return entry.glyph;
  }
  return ' ';
}

}  // namespace

uint8_t terrainGlyph(int kind, Program program) {
  if (program == Program::Editor && kind == editorFaceKind) return editorFaceGlyph;
  return glyphOf(terrainGlyphs, kind);
}

uint8_t creatureGlyph(int kind) {
  return glyphOf(creatureGlyphs, kind);
}

uint8_t itemGlyph(int kind) {
  return glyphOf(itemGlyphs, kind);
}

void drawAtBoardCell(TextScreen& screen, int x, int y, uint8_t glyph, int foreground,
                     int background) {
  screen.setColour(foreground, background);
  const int row = y + 1;
  const int column = x + 1;
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return;
  screen.setCursor(row, column);
  screen.writeText(std::string(1, static_cast<char>(glyph)));
}

namespace {

// Lines join their neighbours and water blinks, as a full redraw shows them.
void drawTerrainAt(Display& display, int x, int y) {
  const Board& board = display.board;
  const Cell& cell = board.cells[x][y];
  int foreground = cell.foreground;
  uint8_t glyph;
  if (cell.kind == TerrainKind::Line) {
    glyph = joinLine(board, x, y);
  } else if (cell.kind == TerrainKind::DoubleLines) {
    glyph = joinDoubleLine(board, x, y);
  } else {
    glyph = terrainGlyph(cell.kind, Program::Game);         // kind 8 is blank in a redraw
    if (cell.kind == TerrainKind::Water) foreground += 16;  // water blinks
  }
  drawAtBoardCell(display.screen, x, y, glyph, foreground, cell.background);
}

void drawTerrain(Display& display) {
  for (int y = 1; y <= boardHeight; ++y) {
    for (int x = 1; x <= boardWidth; ++x) drawTerrainAt(display, x, y);
  }
}

// A cell's glyph depends on itself and, for lines, on its four neighbours.
void markWithNeighbours(std::array<std::array<bool, boardHeight + 2>, boardWidth + 2>& marks, int x,
                        int y) {
  marks[x][y] = marks[x - 1][y] = marks[x + 1][y] = marks[x][y - 1] = marks[x][y + 1] = true;
}

// The terrain the terrain page still shows, on the work page, with the cells that changed
// since (and their neighbours) drawn anew. False when the page cannot be trusted: the whole
// terrain must be drawn.
bool drawChangedTerrain(Display& display) {
  const DrawnTerrain& drawn = display.drawnTerrain;
  TextScreen& screen = display.screen;
  if (display.program != Program::Game || !display.drawChangesOnly || !drawn.valid ||
      screen.pageChanges(terrainPage) != drawn.pageChanges) {
    return false;
  }
  screen.copyBlock(terrainPage, workPage, 2, 2, boardHeight + 1, boardWidth + 1);
  if (drawn.cells == display.board.cells) return true;
  std::array<std::array<bool, boardHeight + 2>, boardWidth + 2> marks{};
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) {
      if (display.board.cells[x][y] != drawn.cells[x][y]) markWithNeighbours(marks, x, y);
    }
  }
  for (int y = 1; y <= boardHeight; ++y) {
    for (int x = 1; x <= boardWidth; ++x) {
      if (marks[x][y]) drawTerrainAt(display, x, y);
    }
  }
  return true;
}

void rememberTerrain(Display& display) {
  DrawnTerrain& drawn = display.drawnTerrain;
  drawn.cells = display.board.cells;
  drawn.pageChanges = display.screen.pageChanges(terrainPage);
  drawn.valid = true;
}

// The board positions a pass over the actors draws: all of them, or one cell.
struct Where {
  bool everywhere = true;
  int x = 0, y = 0;
  bool covers(int atX, int atY) const { return everywhere || (atX == x && atY == y); }
};

// A key or door of a key colour shows its colour's letter when the setting asks for it.
uint8_t shownItemGlyph(const Display& display, const Item& item) {
  const char letter = display.colourLetters ? keyColourLetter(item.kind, item.foreground) : 0;
  return letter != 0 ? static_cast<uint8_t>(letter) : itemGlyph(item.kind);
}

void drawCreaturesAndItems(Display& display, Where where = {}) {
  const Board& board = display.board;
  for (int i = 1; i <= std::min<int>(board.creatureCount, maxCreatures); ++i) {
    const Creature& c = board.creatures[i];
    const uint8_t glyph = creatureGlyph(c.kind);
    if (glyph != ' ' && where.covers(c.x, c.y)) {
      drawAtBoardCell(display.screen, c.x, c.y, glyph, c.foreground, c.background);
    }
  }
  for (int i = 1; i <= std::min<int>(board.itemCount, maxItems); ++i) {
    const Item& item = board.items[i];
    if (item.kind > 0 && where.covers(item.x, item.y)) {
      drawAtBoardCell(display.screen, item.x, item.y, shownItemGlyph(display, item),
                      item.foreground, item.background);
    }
  }
}

// minActive: objects whose active is at least this are drawn (0 draws every slot in use).
void drawObjects(Display& display, int minActive, Where where = {}) {
  const Board& board = display.board;
  for (int i = 1; i <= std::min<int>(board.objectCount, maxObjects); ++i) {
    const BoardObject& object = board.objects[i];
    if (object.active >= minActive && objectSlotInUse(object) && where.covers(object.x, object.y)) {
      drawAtBoardCell(display.screen, object.x, object.y, static_cast<uint8_t>(object.glyph),
                      object.foreground, object.background);
    }
  }
}

void drawPlayer(Display& display) {
  const PlayerState& player = display.board.player;
  drawAtBoardCell(display.screen, player.x, player.y, 2, 15, 1);
}

// The background under the actors; for a screen reader the status line keeps what it says
// rather than being drawn over by the border at every step.
void copyBackground(Display& display) {
  TextScreen& screen = display.screen;
  if (!display.plain) {
    screen.copyPage(terrainPage, gamePage);
    return;
  }
  screen.copyBlock(terrainPage, gamePage, 1, 1, statusLineRow - 1, screenColumns);
  screen.copyBlock(terrainPage, gamePage, statusLineRow + 1, 1, screenRows, screenColumns);
}

int minActiveDrawn(const Display& display) {
  return display.program == Program::Editor ? 0 : 1;
}

}  // namespace

void drawActors(Display& display) {
  drawCreaturesAndItems(display);
  drawObjects(display, minActiveDrawn(display));
}

void drawBoardCell(Display& display, int x, int y) {
  if (!onBoard(x, y)) return;
  const Where only{false, x, y};
  drawTerrainAt(display, x, y);
  drawCreaturesAndItems(display, only);
  drawObjects(display, minActiveDrawn(display), only);
  const PlayerState& player = display.board.player;
  if (player.x == x && player.y == y) drawPlayer(display);
}

void redrawBoard(Display& display) {
  TextScreen& screen = display.screen;
  screen.setPages(workPage, terrainPage);
  if (!drawChangedTerrain(display)) drawTerrain(display);
  screen.copyPage(workPage, terrainPage);
  rememberTerrain(display);
  drawCreaturesAndItems(display);
  drawObjects(display, 1);
  if (display.program == Program::Game) drawStatus(display);
  screen.copyPage(workPage, gamePage);
  screen.copyPage(workPage, sparePage);
  if (display.program == Program::Editor) screen.copyPage(workPage, terrainPage);
  screen.setPage(gamePage);
  if (display.program == Program::Editor) {
    refreshScreen(display);
  } else {
    // The player stays in view after a full redraw (a shot ending, a script changing the
    // board, F3), not only after the next move; the background pages stay without it.
    drawPlayer(display);
  }
}

void refreshScreen(Display& display) {
  TextScreen& screen = display.screen;
  copyBackground(display);
  drawActors(display);
  drawPlayer(display);
  if (display.program == Program::Editor) {
    drawAtBoardCell(screen, display.cursorX, display.cursorY, 197, 31, 1);
    screen.setColour(15, 1);
    return;
  }
  if (display.justMoved) {
    display.justMoved = false;
    screen.sound(30000, 1);
  }
  drawStatus(display);
}

void drawTerrainCell(Display& display, int x, int y) {
  const Cell& cell = display.board.cell(x, y);
  drawAtBoardCell(display.screen, x, y, terrainGlyph(cell.kind, display.program), cell.foreground,
                  cell.background);
}

}  // namespace tarn
