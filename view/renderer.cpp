#include "renderer.h"

#include <array>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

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

using Terrain = std::array<std::array<Cell, boardHeight + 1>, boardWidth + 1>;

// Compared at every redraw, so as bytes: a cell has no padding that could differ.
bool sameTerrain(const Terrain& a, const Terrain& b) {
  static_assert(std::has_unique_object_representations_v<Cell>);
  return std::memcmp(&a, &b, sizeof(Terrain)) == 0;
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
  if (sameTerrain(drawn.cells, display.board.cells)) return true;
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
    // The place first: a redraw of a few cells asks of each object for every one of them.
    if (where.covers(object.x, object.y) && object.active >= minActive && objectSlotInUse(object)) {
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

// The panel's values are kept within their limits whenever it is drawn, and so before it is
// found unchanged.
bool panelShowsTheValues(Display& display) {
  limitPlayerValues(display.board.player);
  return display.composedWork.panel == display.board.player;
}

bool workPageUntouched(const Display& display) {
  const ComposedWork& composed = display.composedWork;
  return display.program == Program::Game && display.drawChangesOnly && composed.valid &&
         display.screen.pageChanges(workPage) == composed.pageChanges;
}

void rememberComposedWork(Display& display) {
  ComposedWork& composed = display.composedWork;
  composed.pageChanges = display.screen.pageChanges(workPage);
  composed.panel = display.board.player;
  composed.valid = display.program == Program::Game;
}

// A full redraw copies the work page onto the terrain page before it draws the panel: around
// the board the terrain page then shows the panel the work page showed.
void catchUpTerrainPanel(Display& display) {
  if (!display.composedWork.terrainPanelBehind) return;
  TextScreen& screen = display.screen;
  const int lastBoardRow = boardHeight + 1;
  screen.copyBlock(workPage, terrainPage, 1, 1, 1, screenColumns);
  screen.copyBlock(workPage, terrainPage, lastBoardRow + 1, 1, screenRows, screenColumns);
  screen.copyBlock(workPage, terrainPage, 2, 1, lastBoardRow, 1);
  screen.copyBlock(workPage, terrainPage, 2, screenColumns, lastBoardRow, screenColumns);
  display.drawnTerrain.pageChanges = screen.pageChanges(terrainPage);
  display.composedWork.terrainPanelBehind = false;
}

// A cell of the work page as a whole compose draws it: the terrain page's cell, then the
// creatures, items and objects that stand there.
void composeCell(Display& display, int x, int y) {
  const int row = y + 1;
  const int column = x + 1;
  display.screen.copyBlock(terrainPage, workPage, row, column, row, column);
  const Where only{false, x, y};
  drawCreaturesAndItems(display, only);
  drawObjects(display, 1, only);
}

// Board cells, each once: every actor's old and new place at most.
struct CellList {
  struct At {
    int16_t x, y;
  };
  std::array<At, 2 * (maxCreatures + maxItems + maxObjects)> cells;  // the first count of them
  int count = 0;
  // An actor left or entered a place off the board, where it may stand over the frame.
  bool offBoard = false;

  void add(const DrawnActor& actor) {
    if (!actor.shown) return;
    if (!onBoard(actor.x, actor.y)) offBoard = true;
    for (int i = 0; i < count; ++i) {
      if (cells[i].x == actor.x && cells[i].y == actor.y) return;
    }
    cells[count++] = {actor.x, actor.y};
  }
};

// Compared at every redraw, and as bytes.
static_assert(std::has_unique_object_representations_v<DrawnActor>);
static_assert(std::has_unique_object_representations_v<Creature>);
static_assert(std::has_unique_object_representations_v<Item>);
bool sameActor(const DrawnActor& a, const DrawnActor& b) {
  return std::memcmp(&a, &b, sizeof(DrawnActor)) == 0;
}

DrawnActor creatureAsDrawn(const Creature& c) {
  const uint8_t glyph = creatureGlyph(c.kind);
  if (glyph == ' ') return {};
  return {c.x, c.y, c.foreground, c.background, glyph, true};
}

DrawnActor itemAsDrawn(const Item& item) {
  if (item.kind <= 0) return {};
  return {item.x, item.y, item.foreground, item.background, itemGlyph(item.kind), true};
}

DrawnActor objectAsDrawn(const BoardObject& object) {
  if (object.active < 1 || !objectSlotInUse(object)) return {};
  return {
      object.x, object.y, object.foreground, object.background, static_cast<uint8_t>(object.glyph),
      true};
}

// The records of one kind brought up to the board's, the places of the actors that they drew
// differently listed.
template <typename Record, size_t slots>
void takeRecords(std::array<Record, slots>& drawn, int16_t& drawnCount,
                 const std::array<Record, slots>& now, int16_t nowCount,
                 DrawnActor (*asDrawn)(const Record&), CellList& changed) {
  const int before = std::clamp<int>(drawnCount, 0, slots - 1);
  const int after = std::clamp<int>(nowCount, 0, slots - 1);
  if (before == after && std::memcmp(&drawn[1], &now[1], after * sizeof(Record)) == 0) return;
  for (int i = 1; i <= std::max(before, after); ++i) {
    const DrawnActor was = i <= before ? asDrawn(drawn[i]) : DrawnActor{};
    const DrawnActor is = i <= after ? asDrawn(now[i]) : DrawnActor{};
    if (sameActor(was, is)) continue;
    changed.add(was);
    changed.add(is);
  }
  std::copy(now.begin() + 1, now.begin() + 1 + after, drawn.begin() + 1);
  drawnCount = nowCount;
}

// The actors as drawn brought up to the board's, and the cells that actors left or entered
// listed: at every redraw, whichever way it composes.
void takeActors(Display& display, CellList& changed) {
  DrawnActors& drawn = display.composedWork.actors;
  const Board& board = display.board;
  takeRecords(drawn.creatures, drawn.creatureCount, board.creatures, board.creatureCount,
              creatureAsDrawn, changed);
  takeRecords(drawn.items, drawn.itemCount, board.items, board.itemCount, itemAsDrawn, changed);
  const int before = std::clamp<int>(drawn.objectCount, 0, maxObjects);
  const int after = std::clamp<int>(board.objectCount, 0, maxObjects);
  for (int i = 1; i <= std::max(before, after); ++i) {
    const DrawnActor is = i <= after ? objectAsDrawn(board.objects[i]) : DrawnActor{};
    DrawnActor& was = drawn.objects[i];
    if (sameActor(was, is)) continue;
    changed.add(was);
    changed.add(is);
    was = is;
  }
  drawn.objectCount = board.objectCount;
}

// The work page composed again where actors changed, when nothing else did; false when it must
// be composed whole.
bool composeChangedCells(Display& display, const CellList& changed) {
  const DrawnTerrain& drawn = display.drawnTerrain;
  if (!workPageUntouched(display) || !drawn.valid ||
      display.screen.pageChanges(terrainPage) != drawn.pageChanges ||
      !sameTerrain(drawn.cells, display.board.cells)) {
    return false;
  }
  if (changed.offBoard) return false;
  display.screen.setPages(workPage, terrainPage);
  catchUpTerrainPanel(display);
  for (int i = 0; i < changed.count; ++i) {
    composeCell(display, changed.cells[i].x, changed.cells[i].y);
  }
  return true;
}

// The terrain, then the creatures and items, then the objects.
void composeWhole(Display& display) {
  TextScreen& screen = display.screen;
  screen.setPages(workPage, terrainPage);
  if (!drawChangedTerrain(display)) drawTerrain(display);
  screen.copyPage(workPage, terrainPage);
  rememberTerrain(display);
  drawCreaturesAndItems(display);
  drawObjects(display, 1);
}

// The pages the last redraw of the game copied the work page onto, as it left them.
bool copiesUntouched(const Display& display) {
  const ComposedWork& composed = display.composedWork;
  const TextScreen& screen = display.screen;
  return composed.pagesCopied && screen.pageChanges(gamePage) == composed.gamePageChanges &&
         screen.pageChanges(sparePage) == composed.sparePageChanges;
}

// Where the work page changed in a few cells only, those are copied, and on the game page the
// player's last place too, over which the player was drawn. Cells close together (an actor's
// step) go in one block with the few between them: elsewhere the pages hold the work page's
// cells already, and the player is drawn again after.
void copyChangedCells(Display& display, const CellList& changed) {
  TextScreen& screen = display.screen;
  const ComposedWork& composed = display.composedWork;
  screen.copyBlock(workPage, gamePage, composed.playerY + 1, composed.playerX + 1,
                   composed.playerY + 1, composed.playerX + 1);
  if (changed.count == 0) return;
  int left = boardWidth, right = 1, top = boardHeight, bottom = 1;
  for (int i = 0; i < changed.count; ++i) {
    left = std::min<int>(left, changed.cells[i].x);
    right = std::max<int>(right, changed.cells[i].x);
    top = std::min<int>(top, changed.cells[i].y);
    bottom = std::max<int>(bottom, changed.cells[i].y);
  }
  const bool oneBlock = (right - left + 1) * (bottom - top + 1) <= 2 * changed.count;
  for (int page : {gamePage, sparePage}) {
    if (oneBlock) {
      screen.copyBlock(workPage, page, top + 1, left + 1, bottom + 1, right + 1);
      continue;
    }
    for (int i = 0; i < changed.count; ++i) {
      const int row = changed.cells[i].y + 1;
      const int column = changed.cells[i].x + 1;
      screen.copyBlock(workPage, page, row, column, row, column);
    }
  }
}

// The work page composed, its copies to the game and spare pages made (of the changed cells
// alone, when they are all that changed), as every redraw of the game ends.
void showComposedWork(Display& display, const CellList* changedAlone) {
  TextScreen& screen = display.screen;
  rememberComposedWork(display);
  if (changedAlone != nullptr && copiesUntouched(display)) {
    copyChangedCells(display, *changedAlone);
  } else {
    screen.copyPage(workPage, gamePage);
    screen.copyPage(workPage, sparePage);
  }
  if (display.program == Program::Editor) screen.copyPage(workPage, terrainPage);
  screen.setPage(gamePage);
}

// The player on the game page, and the copies as this redraw left them.
void showPlayer(Display& display) {
  drawPlayer(display);
  ComposedWork& composed = display.composedWork;
  composed.pagesCopied = true;
  composed.gamePageChanges = display.screen.pageChanges(gamePage);
  composed.sparePageChanges = display.screen.pageChanges(sparePage);
  composed.playerX = display.board.player.x;
  composed.playerY = display.board.player.y;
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
  // Before anything is composed, which changes the work page.
  const bool panelShown = workPageUntouched(display) && panelShowsTheValues(display);
  CellList changed;
  takeActors(display, changed);
  const bool changedAlone = composeChangedCells(display, changed);
  if (!changedAlone) composeWhole(display);
  const bool drawsPanel = display.program == Program::Game && !panelShown;
  if (drawsPanel) drawStatus(display);
  showComposedWork(display, changedAlone && !drawsPanel ? &changed : nullptr);
  display.composedWork.terrainPanelBehind = drawsPanel;
  if (display.program == Program::Editor) {
    display.composedWork.pagesCopied = false;
    refreshScreen(display);
  } else {
    // The player stays in view after a full redraw (a shot ending, a script changing the
    // board, F3), not only after the next move; the background pages stay without it.
    showPlayer(display);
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
