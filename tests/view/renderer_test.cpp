/*
 * Checks how a board becomes character cells on the text screen: the pieces chosen for lines, the
 * glyphs and layering of terrain, items, creatures, objects and player, and the row-by-row opening
 * of a board file. Tests change the board of a Scene, call redrawBoard on its display and read the
 * in-memory pages back; refreshScreen is used on a board that is already drawn. Twins puts the
 * same changes through two scenes, one redrawing only what changed and one redrawing all, and
 * compares their pages.
 */
#include "view/renderer.h"

#include <gtest/gtest.h>

#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"
#include "view/board_loading.h"
#include "view/line_joining.h"
#include "world/board_file.h"

namespace tarn {
namespace {

// Members are built in the order declared, so screen and board must stand before display, which is
// given both. The display works on this very board, which is why a test can change board and then
// only redraw.
struct Scene {
  explicit Scene(Program program = Program::Game) : display{screen, board, program} {
    resetBoard(board, program);
  }
  MemoryScreen screen;
  Board board;
  Display display;

  // What the shown page holds at a board cell.
  ScreenCell shown(int x, int y) const { return screen.page(gamePage)[y + 1][x + 1]; }
  // Board cells count from 1 inside a frame that takes the page's first row and column, hence the
  // 1 added to each: board cell (5, 3) is page row 4, column 6. rowText takes the row before the
  // column.
  std::string glyph(int x, int y) const { return rowText(screen, gamePage, y + 1, x + 1, x + 1); }
};

TEST(LineJoining, JoinsToNeighboursAndTheBoardEdge) {
  Board board;
  resetBoard(board, Program::Game);
  board.cells[40][7].kind = TerrainKind::Line;
  board.cells[40][9].kind = TerrainKind::DoubleLines;
  board.cells[1][1].kind = TerrainKind::Line;
  // The run from column 10 to 20 gives the three horizontal cases: its first cell joins only east
  // (195), a middle one both ways (196) and its last only west (180).
  for (int x = 10; x <= 20; ++x) board.cells[x][5].kind = TerrainKind::Line;
  board.cells[30][3].kind = TerrainKind::Line;
  board.cells[29][3].kind = TerrainKind::DoubleLines;
  board.cells[31][3].kind = TerrainKind::DoubleLines;
  board.cells[78][11].kind = TerrainKind::Line;

  EXPECT_EQ(joinLine(board, 40, 7), 250) << "a lone line";
  EXPECT_EQ(joinDoubleLine(board, 40, 9), 249) << "a lone double line";
  EXPECT_EQ(joinLine(board, 1, 1), 217) << "the corner joins north and west";
  EXPECT_EQ(joinLine(board, 10, 5), 195);
  EXPECT_EQ(joinLine(board, 15, 5), 196);
  EXPECT_EQ(joinLine(board, 20, 5), 180);
  EXPECT_EQ(joinLine(board, 30, 3), 196) << "double lines join single ones";
  EXPECT_EQ(joinDoubleLine(board, 29, 3), 198);
  EXPECT_EQ(joinLine(board, 78, 11), 195) << "column 78 joins the east edge";
}

// Every entry of both tables, the neighbours once of the cell's own kind and once of the other:
// single and double lines join each other alike.
TEST(LineJoining, EveryNeighbourSetHasItsPiece) {
  struct Case {
    bool north, south, west, east;
    int single, doubled;
  };
  // The rows count up in binary with north as the highest bit and east as the lowest, so all 16
  // neighbour sets are there. North and west, for example, give 217 for a single line and 188 for
  // a double one.
  const Case cases[] = {
      {false, false, false, false, 250, 249}, {false, false, false, true, 195, 198},
      {false, false, true, false, 180, 181},  {false, false, true, true, 196, 205},
      {false, true, false, false, 194, 210},  {false, true, false, true, 218, 201},
      {false, true, true, false, 191, 187},   {false, true, true, true, 194, 203},
      {true, false, false, false, 193, 208},  {true, false, false, true, 192, 200},
      {true, false, true, false, 217, 188},   {true, false, true, true, 193, 202},
      {true, true, false, false, 179, 186},   {true, true, false, true, 195, 204},
      {true, true, true, false, 180, 185},    {true, true, true, true, 197, 206},
  };
  // The cell stands away from the board's edges, because an edge counts as a neighbour too and
  // would add joins the case does not list.
  constexpr int x = 40, y = 7;
  for (const Case& c : cases) {
    for (int16_t centre : {TerrainKind::Line, TerrainKind::DoubleLines}) {
      for (int16_t neighbour : {TerrainKind::Line, TerrainKind::DoubleLines}) {
        Board board;
        resetBoard(board, Program::Game);
        board.cells[x][y].kind = centre;
        if (c.north) board.cells[x][y - 1].kind = neighbour;
        if (c.south) board.cells[x][y + 1].kind = neighbour;
        if (c.west) board.cells[x - 1][y].kind = neighbour;
        if (c.east) board.cells[x + 1][y].kind = neighbour;
        const bool single = centre == TerrainKind::Line;
        EXPECT_EQ(single ? joinLine(board, x, y) : joinDoubleLine(board, x, y),
                  single ? c.single : c.doubled)
            << "N " << c.north << " S " << c.south << " W " << c.west << " E " << c.east
            << (single ? ", a single line" : ", a double line") << " among "
            << (neighbour == TerrainKind::Line ? "single" : "double") << " lines";
      }
    }
  }
}

TEST(Renderer, RedrawJoinsLinesAndBlinksWater) {
  Scene s;
  // Water's foreground 9 is expected back as 25: 16 is added, the blink of text-mode colours.
  s.board.cells[5][3] = {TerrainKind::Water, 9, 2};
  // Of these three cells the first joins east, the middle one west, east and the cell placed below
  // it, the last west. That lower cell joins north alone. Kind 99 further on has no glyph and
  // shows a blank.
  for (int x = 10; x <= 12; ++x) s.board.cells[x][4] = {TerrainKind::DoubleLines, 14, 0};
  s.board.cells[11][5] = {TerrainKind::DoubleLines, 14, 0};
  s.board.cells[20][6] = {TerrainKind::Passage, 13, 0};
  s.board.cells[21][6] = {99, 13, 0};
  redrawBoard(s.display);
  EXPECT_EQ(s.shown(5, 3), (ScreenCell{176, 25, 2}));
  EXPECT_EQ(rowText(s.screen, gamePage, 5, 11, 13), "╞╦╡");
  EXPECT_EQ(s.glyph(11, 5), "╨");
  EXPECT_EQ(rowText(s.screen, gamePage, 7, 21, 22), "≡ ");
  EXPECT_EQ(s.screen.activePage(), gamePage);
  EXPECT_EQ(s.screen.visiblePage(), gamePage);
}

// Kind k stands on column k + 1 of its row: terrain on row 5, creatures on row 7, items on row 9.
TEST(Renderer, EveryKindShowsTheGlyphOfItsTable) {
  Scene s;
  for (int kind = 0; kind <= 21; ++kind)
    s.board.cells[kind + 1][5].kind = static_cast<int16_t>(kind);
  for (int kind = 0; kind <= 5; ++kind) {
    s.board.creatures[kind + 1] = {.alive = 1,
                                   .x = static_cast<int16_t>(kind + 1),
                                   .y = 7,
                                   .kind = static_cast<int16_t>(kind)};
    s.board.items[kind + 1] = {
        .x = static_cast<int16_t>(kind + 1), .y = 9, .kind = static_cast<int16_t>(kind)};
  }
  s.board.items[7] = {.x = 7, .y = 9, .kind = 6};
  redrawBoard(s.display);
  // A lone line is a dot; kind 8 has no glyph in the game.
  EXPECT_EQ(rowText(s.screen, gamePage, 6, 2, 23), " ▓ █▓▒·░" + std::string(11, ' ') + "∙≡ ");
  EXPECT_EQ(rowText(s.screen, gamePage, 8, 2, 7), " ☻☺♣╥ ");
  EXPECT_EQ(rowText(s.screen, gamePage, 10, 2, 8), " ä¥♦√◘ ");

  // One cell at a time, unjoined: the editor's placements and its sample glyphs.
  Scene editor(Program::Editor);
  editor.board.cells[3][2].kind = TerrainKind::Line;
  editor.board.cells[4][2].kind = 8;
  editor.board.cells[5][2].kind = TerrainKind::DoubleLines;
  // drawTerrainCell writes to the page that is current, and no redraw has run on this scene to
  // choose one, so the game page is set here.
  editor.screen.setPage(gamePage);
  for (int x = 3; x <= 5; ++x) drawTerrainCell(editor.display, x, 2);
  EXPECT_EQ(rowText(editor.screen, gamePage, 3, 4, 6), "#☺╬");
}

TEST(Renderer, ActorsDrawnByKindInTableOrder) {
  Scene s;
  // Kinds 0 and 7 have no creature glyph and show as blanks. Column 5 holds a Ruffian, a key and
  // an object at once, so the glyph found there tells which is drawn last.
  s.board.creatures[1] = {.alive = 1, .foreground = 12, .x = 3, .y = 2, .kind = 0};
  s.board.creatures[2] = {.alive = 1, .foreground = 12, .x = 4, .y = 2, .kind = 7};
  s.board.creatures[3] = {
      .alive = 1, .foreground = 12, .x = 5, .y = 2, .kind = CreatureKind::Ruffian};
  s.board.items[1] = {.foreground = 3, .background = 4, .x = 6, .y = 2, .kind = 7};
  s.board.items[2] = {.foreground = 14, .x = 5, .y = 2, .kind = ItemKind::Key};
  s.board.objectCount = 2;
  s.board.objects[1] = {.glyph = 234, .foreground = 11, .x = 5, .y = 2, .active = 1};
  s.board.objects[2] = {.glyph = 65, .foreground = 11, .x = 8, .y = 2, .active = 0};
  redrawBoard(s.display);
  EXPECT_EQ(rowText(s.screen, gamePage, 3, 4, 9), "  Ω   ") << "the object covers key and Ruffian";
  EXPECT_EQ(s.shown(6, 2), (ScreenCell{' ', 3, 4}))
      << "an unknown item kind is a blank in its colours";
  // Only refreshScreen runs after this move, not a redraw: the player is put on top of the
  // finished picture in that step.
  s.board.player.x = 5;
  s.board.player.y = 2;
  refreshScreen(s.display);
  EXPECT_EQ(s.shown(5, 2), (ScreenCell{2, 15, 1})) << "the player covers everything";
  EXPECT_EQ(s.glyph(8, 2), " ") << "an inactive object is not drawn in the game";
}

// With colour letters, keys of the five key colours show their colour's letter and doors its
// capital, in the item's colours; other items, and keys and doors of other colours, keep their
// glyphs. So do the status panel's marks of the keys held. Without them nothing changes.
TEST(Renderer, ColourLettersMarkKeysAndDoorsAndTheKeysHeld) {
  struct Placed {
    int kind, foreground;
    char withLetters;
  };
  // The five key colours are 1, 2, 14, 15 and 5, for b, g, y, w and m. The key in colour 4, the
  // door in colour 12, the ammunition and the gem keep their glyphs in both passes.
  const Placed placed[] = {
      {ItemKind::Key, 1, 'b'},      {ItemKind::Key, 2, 'g'},    {ItemKind::Key, 14, 'y'},
      {ItemKind::Key, 15, 'w'},     {ItemKind::Key, 5, 'm'},    {ItemKind::Door, 1, 'B'},
      {ItemKind::Door, 2, 'G'},     {ItemKind::Door, 14, 'Y'},  {ItemKind::Door, 15, 'W'},
      {ItemKind::Door, 5, 'M'},     {ItemKind::Key, 4, '\xFB'}, {ItemKind::Door, 12, '\x08'},
      {ItemKind::Ammo, 14, '\x84'}, {ItemKind::Gem, 1, '\x04'},
  };
  for (bool letters : {false, true}) {
    Scene s;
    s.display.colourLetters = letters;
    int x = 1;
    for (const Placed& p : placed) {
      s.board.items[x] = {.foreground = static_cast<int16_t>(p.foreground),
                          .background = 3,
                          .x = static_cast<int16_t>(2 * x),
                          .y = 4,
                          .kind = static_cast<int16_t>(p.kind)};
      ++x;
    }
    // Entry 0 is left unset; the keys are slots 1 to 5 in the order b, g, y, w, m, and slot n is
    // marked in page column 71 + n.
    s.board.player.keys = {0, flagTrue, flagTrue, flagTrue, flagTrue, flagTrue};
    redrawBoard(s.display);
    x = 1;
    for (const Placed& p : placed) {
      // char may be signed, so the cast is needed: without it '\xFB' could be -5 and never equal
      // the page's 251.
      const uint8_t glyph = letters ? static_cast<uint8_t>(p.withLetters) : itemGlyph(p.kind);
      EXPECT_EQ(s.shown(2 * x, 4), (ScreenCell{glyph, static_cast<uint8_t>(p.foreground), 3}))
          << "item " << x << (letters ? " with letters" : "");
      ++x;
    }
    const std::string marks = letters ? "bgywm" : "\xFB\xFB\xFB\xFB\xFB";
    for (int slot = 1; slot <= 5; ++slot) {
      EXPECT_EQ(s.screen.charAt(17, 71 + slot), static_cast<uint8_t>(marks[slot - 1])) << slot;
    }
    EXPECT_EQ(s.screen.page(gamePage)[17][73].foreground, 2);
  }
}

TEST(Renderer, EditorRefreshShowsInactiveObjectsAndTheCursor) {
  Scene s(Program::Editor);
  s.board.objects[1] = {.glyph = 65, .foreground = 11, .x = 8, .y = 2, .active = 0};
  s.display.cursorX = 10;
  s.display.cursorY = 4;
  redrawBoard(s.display);
  // Both checks look at the object at (8, 2) after one redrawBoard: the terrain page lacks it,
  // while the game page, which the refresh within that call completes, has it.
  EXPECT_EQ(rowText(s.screen, terrainPage, 3, 9, 9), " ") << "redraw leaves inactive objects out";
  EXPECT_EQ(s.glyph(8, 2), "A") << "the editor's refresh draws every slot";
  EXPECT_EQ(s.shown(10, 4), (ScreenCell{197, 31, 1}));
  EXPECT_EQ(s.shown(1, 1), (ScreenCell{2, 15, 1})) << "the player start mark";
}

// The editor writes all ten slots; the ones it never filled stand at 0, 0 without lines, and the
// frame's corner stays in view in both programs. A hand-made object there with a script is drawn.
TEST(Renderer, UnusedObjectSlotsAreNotDrawnInEitherProgram) {
  test::TempDir dir;
  Board editorBoard;
  resetBoard(editorBoard, Program::Editor);
  ASSERT_TRUE(saveBoard(editorBoard, dir.file("e.tmk")));
  test::BoardPlan plan;
  // Position 0, 0 is one up and left of the first cell and lands on page cell [1][1], the frame's
  // corner. Drawn, this object shows there as 65 in 14 on 0; slots that are not drawn leave the
  // frame's 218.
  plan.objects = {{"Hidden", 0, 0, 14, 0, 65, {"#end"}}};
  plan.writeTo(dir.file("hidden.tbk"));
  struct Case {
    std::string file;
    Program program;
    ScreenCell corner;
  } cases[] = {{"e.tmk", Program::Game, {218, 15, 1}},
               {"e.tmk", Program::Editor, {218, 15, 1}},
               {"hidden.tbk", Program::Game, {65, 14, 0}},
               {"hidden.tbk", Program::Editor, {65, 14, 0}}};
  for (const Case& c : cases) {
    Scene s(c.program);
    loadBoardOnScreen(s.display, dir.file(c.file), false);
    refreshScreen(s.display);
    EXPECT_EQ(s.screen.page(gamePage)[1][1], c.corner)
        << c.file << (c.program == Program::Game ? " in the game" : " in the editor");
  }
}

TEST(Renderer, RefreshQueuesTheStepClickOnceAfterAMove) {
  Scene s;
  // The board is redrawn before justMoved is set, so that the two refreshes below are the only
  // calls that can meet the flag. The first queues the tone and clears it; the second finds it
  // false.
  redrawBoard(s.display);
  s.display.justMoved = true;
  refreshScreen(s.display);
  refreshScreen(s.display);
  ASSERT_EQ(s.screen.sounds().size(), 1u);
  EXPECT_EQ(s.screen.sounds()[0], (SoundEvent{SoundEvent::Kind::Tone, "", 30000, 1}));
  EXPECT_FALSE(s.display.justMoved);
}

TEST(Renderer, ActorsOffThePageAreNotDrawn) {
  Scene s;
  redrawBoard(s.display);
  const Page before = s.screen.page(gamePage);
  s.board.creatures[1] = {.alive = 1, .x = 90, .y = 3, .kind = CreatureKind::Ruffian};
  s.board.creatures[2] = {.alive = 1, .x = -5, .y = 30000, .kind = CreatureKind::Ruffian};
  // Cell (79, 24) lies outside the board but maps to row 25, column 80, the last place on the
  // page. The other actors map off the page, the object from the very ends of the 16-bit range.
  s.board.items[1] = {.x = 79, .y = 24, .kind = ItemKind::Gem};
  s.board.objectCount = 1;
  s.board.objects[1] = {.glyph = 65, .x = 32767, .y = -32768, .active = 1};
  redrawBoard(s.display);
  Page after = s.screen.page(gamePage);
  EXPECT_EQ(after[25][80].character, 4) << "the last cell of the page is still on it";
  // With the one cell that may differ put back, comparing whole pages proves that no other cell
  // was touched.
  after[25][80] = before[25][80];
  EXPECT_EQ(after, before);
}

// A board with a key, a Ruffian and two objects, drawn once by both ways of redrawing.
struct Twins {
  Twins() {
    // Only this scene is switched; the other keeps the default of drawing changes only.
    whole.display.drawChangesOnly = false;
    for (Scene* scene : {&changes, &whole}) {
      Board& board = scene->board;
      board.items[1] = {.foreground = 14, .x = 10, .y = 5, .kind = ItemKind::Key};
      board.creatures[1] = {
          .alive = 1, .foreground = 12, .x = 20, .y = 6, .kind = CreatureKind::Ruffian};
      board.objectCount = 2;
      board.objects[1] = {.glyph = 234, .foreground = 11, .x = 9, .y = 5, .active = 1};
      board.objects[2] = {.glyph = 65, .foreground = 13, .x = 30, .y = 12, .active = 1};
      // Ten more creatures, on row 2 at columns 6 to 33, make redrawing every actor cost more
      // writes than the limits set for a single actor's step.
      for (int i = 2; i <= 11; ++i) {
        board.creatures[i] = {
            .alive = 1, .x = static_cast<int16_t>(3 * i), .y = 2, .kind = CreatureKind::StillFace};
      }
      board.cells[40][7] = {TerrainKind::Line, 7, 0};
      redrawBoard(scene->display);
    }
  }
  // The change runs twice, once on each board, so it must do the same both times and leave nothing
  // behind that alters the second run.
  template <typename Change>
  void redrawAfter(Change change) {
    change(changes.board);
    change(whole.board);
    redrawBoard(changes.display);
    redrawBoard(whole.display);
  }
  // Gives the number of the first page that differs, or -1 when all agree, so a failed check names
  // the page.
  int differentPage() const {
    for (int page = 0; page < pageCount; ++page) {
      if (changes.screen.page(page) != whole.screen.page(page)) return page;
    }
    return -1;
  }
  Scene changes;
  Scene whole;
};

// Each change, redrawn from the cells it touched, leaves all four pages as a whole redraw does;
// a step of an actor on the board writes its two cells, not every actor and the panel again, and
// a change of the terrain its cell, the cell's neighbours and the actors, not the whole board.
TEST(Renderer, ARedrawOfWhatChangedEndsAsAWholeRedraw) {
  // The steps build on each other, so their order matters: the object that steps onto the key
  // still stands on it when the key is taken, and the same object dies later. The limits allow 6
  // writes for a step between two cells and 2 for a new colour or glyph in place.
  Twins twins;
  const auto workWrites = [&twins] { return twins.changes.screen.pageChanges(workPage); };
  constexpr uint64_t any = 0;
  const struct {
    const char* what;
    void (*change)(Board&);
    uint64_t mostWrites;  // on the work page
  } steps[] = {
      {"an object steps onto the key", [](Board& b) { b.objects[1].x = 10; }, 6},
      {"the Ruffian steps", [](Board& b) { b.creatures[1].y = 7; }, 6},
      {"the key is taken", [](Board& b) { b.items[1].kind = 0; }, 6},
      {"the ammunition on the panel", [](Board& b) { b.player.ammo = 5; }, any},
      {"the health beyond its limit", [](Board& b) { b.player.health = 500; }, any},
      {"an object walks onto the frame", [](Board& b) { b.objects[2].y = 14; }, any},
      {"and back", [](Board& b) { b.objects[2].y = 13; }, any},
      {"a line is put beside another",
       [](Board& b) {
         b.cells[41][7] = {TerrainKind::Line, 7, 0};
       },
       40},
      {"water is poured",
       [](Board& b) {
         b.cells[60][10] = {TerrainKind::Water, 9, 1};
       },
       40},
      {"an object dies", [](Board& b) { b.objects[1].active = 0; }, 6},
      {"nothing changes", [](Board&) {}, 0},
      {"a creature's timer runs", [](Board& b) { b.creatures[1].timer = 9; }, 0},
      {"the player steps", [](Board& b) { b.player.x = 6; }, any},
      {"the player and the Ruffian step",
       [](Board& b) {
         b.player.x = 7;
         b.creatures[1].x = 21;
       },
       any},
      {"the board holds fewer creatures", [](Board& b) { b.creatureCount = 5; }, any},
      {"and more again", [](Board& b) { b.creatureCount = 50; }, any},
      {"the board holds no items", [](Board& b) { b.itemCount = 0; }, any},
      {"the Ruffian turns another colour", [](Board& b) { b.creatures[1].foreground = 10; }, 2},
      {"an object shows another glyph", [](Board& b) { b.objects[2].glyph = 66; }, 2},
      {"an object's background changes", [](Board& b) { b.objects[2].background = 4; }, 2},
  };
  for (const auto& step : steps) {
    // pageChanges keeps a running total, so the cost of one step is the difference between the
    // readings before and after it.
    const uint64_t before = workWrites();
    twins.redrawAfter(step.change);
    EXPECT_EQ(twins.differentPage(), -1) << step.what;
    if (step.mostWrites != any) {
      EXPECT_LE(workWrites() - before, step.mostWrites) << step.what;
    }
  }
  EXPECT_EQ(twins.changes.board.player.health, 100) << "kept within its limit as drawn";
}

// A line's piece joins its four neighbours: a line put down or taken away on any side of another
// redraws that one too.
TEST(Renderer, ALineChangedBesideAnotherJoinsItOnEverySide) {
  const struct {
    const char* side;
    int x, y;
  } sides[] = {{"right of", 41, 7}, {"left of", 39, 7}, {"below", 40, 8}, {"above", 40, 6}};
  for (const auto& side : sides) {
    // Each side starts from new twins, where the line at (40, 7) is alone; a line to its right,
    // for instance, turns its dot into piece 195.
    Twins twins;
    const std::string before = twins.changes.glyph(40, 7);
    twins.redrawAfter([&](Board& b) { b.cells[side.x][side.y] = {TerrainKind::Line, 7, 0}; });
    // This looks at the glyph itself, because the comparison of the twins would also pass if both
    // left the old piece in place.
    EXPECT_NE(twins.changes.glyph(40, 7), before) << "a line put " << side.side << " the line";
    EXPECT_EQ(twins.differentPage(), -1) << "a line put " << side.side << " the line";
    twins.redrawAfter([&](Board& b) { b.cells[side.x][side.y] = {TerrainKind::Space, 0, 0}; });
    EXPECT_EQ(twins.changes.glyph(40, 7), before) << "the line " << side.side << " taken away";
    EXPECT_EQ(twins.differentPage(), -1) << "the line " << side.side << " taken away";
  }
}

// The terrain page is the redraw's own only while nothing else writes on it: after another
// writer (text on it, a new display mode clearing every page) the next redraw, an actor's step
// or a change of the terrain, draws the terrain again.
TEST(Renderer, ATerrainPageWrittenMeanwhileIsDrawnAgain) {
  const struct {
    const char* writer;
    void (*write)(TextScreen&);
  } writers[] = {
      {"text on the terrain page",
       [](TextScreen& screen) {
         screen.setPages(terrainPage, gamePage);
         // Row 6 is board row 5, and the nine letters from column 10 cover board columns 9 to 17,
         // where the first object and the key stand. When the object steps from 9 to 10, the cell
         // it leaves must show terrain, not this text. Row 9 is board row 8, which the last check
         // below expects blank.
         for (int row : {6, 9}) {
           screen.setCursor(row, 10);
           screen.writeText("scribbled");
         }
         screen.setPage(gamePage);
       }},
      {"a new display mode", [](TextScreen& screen) { screen.setScanLines(350); }},
      {"text on the game page",
       [](TextScreen& screen) {
         screen.setCursor(9, 10);
         screen.writeText("scribbled");
       }},
      {"text on the spare page",
       [](TextScreen& screen) {
         screen.setPages(sparePage, gamePage);
         screen.setCursor(9, 10);
         screen.writeText("scribbled");
         screen.setPage(gamePage);
       }},
  };
  const struct {
    const char* what;
    void (*change)(Board&);
  } redraws[] = {
      {"an object steps onto the key", [](Board& b) { b.objects[1].x = 10; }},
      {"a line is put beside another",
       [](Board& b) {
         b.cells[41][7] = {TerrainKind::Line, 7, 0};
       }},
  };
  for (const auto& writer : writers) {
    for (const auto& redraw : redraws) {
      Twins twins;
      // Both screens get the same writing, so a difference found afterwards comes from the way of
      // redrawing.
      writer.write(twins.changes.screen);
      writer.write(twins.whole.screen);
      twins.redrawAfter(redraw.change);
      EXPECT_EQ(twins.differentPage(), -1) << writer.writer << ", then " << redraw.what;
      EXPECT_EQ(rowText(twins.changes.screen, gamePage, 9, 10, 18), std::string(9, ' '))
          << writer.writer << ", then " << redraw.what << ": the board's own cells show";
    }
  }
}

TEST(BoardLoading, GrowsRowByRowOnlyWhenAsked) {
  test::TempDir dir;
  test::BoardPlan plan;
  // Only the bottom row, 13, is filled, so its first cell stays blank until the last row is drawn.
  for (int x = 1; x <= 78; ++x) plan.cells.push_back({x, 13, TerrainKind::Solid, 4});
  plan.title = "Rows";
  const std::string path = plan.writeTo(dir.file("rows.tbk"));

  // A screen that remembers the game page's bottom row whenever it shows a row for a while.
  struct Watcher : MemoryScreen {
    // The base class runs first and keeps its own behaviour; then the first cell of board row 13
    // is noted. The number of entries is therefore the number of times a picture was held on
    // screen.
    void showFor(Micros length) override {
      MemoryScreen::showFor(length);
      bottomRows.push_back(rowText(*this, gamePage, 14, 2, 2));
    }
    std::vector<std::string> bottomRows;
  };
  for (bool perRow : {true, false}) {
    Watcher screen;
    Board board;
    Display display{screen, board, Program::Game};
    loadBoardOnScreen(display, path, perRow);
    EXPECT_EQ(screen.bottomRows.size(), perRow ? 13u : 0u);
    if (perRow) {
      EXPECT_EQ(screen.bottomRows.front(), " ");
      EXPECT_EQ(screen.bottomRows.back(), "█");
    }
    EXPECT_EQ(rowText(screen, gamePage, 14, 2, 2), "█");
    EXPECT_EQ(rowText(screen, gamePage, 18, 3, 14), "<<< Rows >>>");
  }
}

// What a player sees while a board opens: with the row-by-row redraw every row is presented as
// it is read and stays a PC timer tick (1/18.2 s) before the next; otherwise nothing is
// presented until the program next waits.
TEST(BoardLoading, PresentsEveryRowForATimerTickWhenGrowingRowByRow) {
  test::TempDir dir;
  test::BoardPlan plan;
  for (int y = 1; y <= 13; ++y) {
    for (int x = 1; x <= 78; ++x) plan.cells.push_back({x, y, TerrainKind::Solid, 4});
  }
  const std::string path = plan.writeTo(dir.file("rows.tbk"));

  for (bool perRow : {true, false}) {
    SCOPED_TRACE(perRow ? "row by row" : "at once");
    MemoryScreen screen;
    Board board;
    Display display{screen, board, Program::Game};
    // The filled rows of each new picture presented, and when it first was.
    std::vector<int> rowsShown;
    std::vector<Micros> shownAt;
    // Counts the filled board rows down column 40, starting at page row 2, and notes only a
    // changed count. A picture presented repeatedly so gives one entry, with the time it first
    // appeared.
    screen.presented = [&](const MemoryScreen& s) {
      const Page& page = s.page(s.visiblePage());
      int rows = 0;
      while (rows < 13 && page[rows + 2][40].character == 219) ++rows;
      if (rowsShown.empty() || rowsShown.back() != rows) {
        rowsShown.push_back(rows);
        shownAt.push_back(s.now());
      }
    };
    loadBoardOnScreen(display, path, perRow);
    if (!perRow) {
      EXPECT_TRUE(rowsShown.empty());
      continue;
    }
    EXPECT_EQ(rowsShown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // A tick is 1,000,000 / 18.2 = 54945 microseconds, rounded. Thirteen of them, 714285, have
    // passed at the end, so the last row is held for its tick as well.
    for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_EQ(shownAt[i] - shownAt[i - 1], 54945);
    EXPECT_EQ(screen.now(), 13 * 54945);
  }
}

}  // namespace
}  // namespace tarn
