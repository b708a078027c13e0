/*
 * Checks how the editor's brush is chosen, coloured, shown, put down and picked up, by feeding
 * keys and reading the brush, the board tables and the screen pages afterwards. Some tests share
 * the fixture's editor, which goes on from one resumeIdle to the next; table tests build a new
 * screen and editor for each case, so no brush or board carries over. A new editor starts with
 * Normal terrain in 15 on 0, the cursor at (39, 7) and the player start at (1, 1), and the
 * expected colours and positions are counted from there. Board cells appear one row down and one
 * column in on the screen.
 */
#include "editor_fixture.h"

namespace tarn::test {
namespace {

using TypeMenu = EditorTest;

// The terrain sub-menu stays open after a letter, so "s" is followed by "n" in the same menu and
// the later one counts. The Esc then leaves the brush as the "n" set it.
TEST_F(TypeMenu, LastTerrainLetterWinsAndEscOnlyClosesTheMenu) {
  startIdle();
  press({"t", "1", "s", "n", keys::Esc});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Terrain);
  EXPECT_EQ(brush().terrain, TerrainKind::Normal);
  EXPECT_EQ(cellAt(16, 71), cellOf(178, 15, 0));
}

TEST_F(TypeMenu, PlayerStartMovesAndTheTypeMenuKeepsWaiting) {
  startIdle();
  // The "x" closes the object sub-menu and is used up there. Were it handed on, it would close the
  // type menu as well, and the "2" would no longer open the creature sub-menu.
  press({keys::Right, keys::Right, "t", "3", "p", "x", "2", "r", keys::Esc});
  resumeIdle();
  EXPECT_EQ(board().player.x, 41);
  EXPECT_EQ(board().player.y, 7);
  EXPECT_EQ(brush().target, BrushTarget::Creature) << "the 2 opened the creature sub-menu";
  EXPECT_EQ(brush().code, CreatureKind::Ruffian);
  EXPECT_EQ(boardCell(1, 1).character, ' ') << "the start mark moves at once";
  EXPECT_EQ(boardCell(41, 7).character, 197) << "under the cursor mark";
  // The cursor mark hides what is under it, so the cursor has to step off (41, 7) before the start
  // mark can be seen.
  press({keys::Right});
  resumeIdle();
  EXPECT_EQ(boardCell(41, 7), cellOf(2, 15, 1));
  EXPECT_EQ(boardCell(42, 7), cellOf(197, 31, 1));
}

TEST_F(TypeMenu, PlayerChoiceLeavesTheBrushAndRedrawsNothing) {
  startIdle();
  const std::string before = dumpPage(screen, terrainPage);
  // Esc in the terrain sub-menu goes straight back to the board, but in the object sub-menu it
  // only goes back to the type menu. That is why the second half needs two of them.
  press({"t", "1", "w", keys::Esc, "t", "3", "p", "p", keys::Esc, keys::Esc});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Terrain);
  EXPECT_EQ(brush().terrain, TerrainKind::Water);
  EXPECT_EQ(board().player.x, 39);
  // Only the player start moved, and the terrain page carries neither it nor the cursor, so the
  // page must be the same as before the keys.
  EXPECT_EQ(dumpPage(screen, terrainPage), before);
}

// The second row has three possible outcomes: the terrain menu writes text there, the object and
// item menus blank it, and the type menu and creature menu leave the panel as it was. An empty
// row20 stands for the last of these.
TEST_F(TypeMenu, ShowsItsLinesAndEachSubMenu) {
  const std::string blanks(78, ' ');
  struct Case {
    std::string digit, row19, row20;
  } cases[] = {
      {"", "1) Terrain    2) Creature    3) Objects    4) Other", ""},
      {"1", "F) Fake   N) Normal   S) Solid   P) Space   B) Breakable   L) Line   W) Water",
       "A) Passage (Not functional yet)   D) Double Lines"},
      {"2", "R) Ruffian", ""},
      {"3", "P) Player   O) Object", blanks},
      {"4", "T) Torch   A) Ammo   G) Gem   D) Door   K) Key", blanks},
  };
  for (const Case& c : cases) {
    MemoryScreen screen;
    EditorState editor(screen);
    // The text up to "\r" answers the prompt for the room's name; the "t" behind it is the first
    // key the editor proper receives.
    screen.typeText("Room\rt" + c.digit);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    const std::string row19 = rowText(screen, gamePage, 19, 2, 79);
    EXPECT_EQ(row19.substr(0, c.row19.size()), c.row19) << c.digit;
    if (c.digit != "") {
      // A sub-menu may be shorter than the line it replaces. "R) Ruffian" fills 10 of the 78
      // columns, and the other 68 must be blank or the end of the type menu would still show.
      EXPECT_EQ(row19.substr(c.row19.size()), std::string(78 - c.row19.size(), ' ')) << c.digit;
    }
    const std::string row20 = rowText(screen, gamePage, 20, 2, 79);
    if (!c.row20.empty()) {
      EXPECT_EQ(row20.substr(0, c.row20.size()), c.row20) << c.digit;
    } else {
      EXPECT_EQ(screen.page(gamePage)[20][2].character, 219) << "row 20 is left as it was";
    }
    // The first character of a menu line is a key to press, and it stands out in 15 on 1.
    EXPECT_EQ(screen.page(gamePage)[19][2], cellOf(c.row19[0], 15, 1));
  }
}

// A menu that still waits for a key is on screen whenever the editor comes back to it: after the
// character picker and the script editor, after the help, and after a sub-menu closes.
TEST_F(TypeMenu, AMenuThatWaitsIsOnScreen) {
  const std::string typeMenu = "1) Terrain    2) Creature    3) Objects    4) Other";
  const std::string playerMenu = "P) Player   O) Object";
  const std::string terrain1 =
      "F) Fake   N) Normal   S) Solid   P) Space   B) Breakable   L) Line   W) Water";
  const std::string terrain2 = "A) Passage (Not functional yet)   D) Double Lines";
  struct Case {
    std::string what;
    std::vector<std::string> keys;
    std::string row19, row20;   // from column 2 on, blanks to the end of the panel after them
    bool row20OnPanel = false;  // row 20 is the panel's, left as the help gave it back
  } cases[] = {
      {"the picker and the script editor closed",
       {"3", "o", keys::Enter, keys::Esc},
       playerMenu,
       ""},
      {"a second object made",
       {"3", "o", keys::Enter, keys::Esc, "o", keys::Enter, keys::Esc},
       playerMenu,
       ""},
      {"the player start moved", {"3", "p"}, playerMenu, ""},
      {"back in the type menu", {"3", "x"}, typeMenu, ""},
      {"back in the type menu after an object",
       {"3", "o", keys::Enter, keys::Esc, keys::Esc},
       typeMenu,
       ""},
      {"the help over the type menu", {keys::F1, keys::Esc}, typeMenu, "", true},
      {"the help over a sub-menu", {"1", "w", keys::F1, keys::Esc}, terrain1, terrain2, true},
      {"the help over the object menu", {"3", keys::F1, keys::Esc}, playerMenu, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InTempDir folder;
    // The help cases open and close this text with F1 and Esc, so it has to be in the working
    // directory before the editor runs.
    writeFile("help.dat", "$Index\r\nHelp text\r\n*\r\n");
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\rt");
    for (const std::string& key : c.keys) screen.pressKey(key);
    // False means that the editor is still waiting for a key when the input runs out. Had it
    // ended, the rows read below would not show a waiting menu.
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    EXPECT_EQ(rowText(screen, gamePage, 19, 2, 79),
              c.row19 + std::string(78 - c.row19.size(), ' '));
    std::string row20 = c.row20;
    // The count of columns starts from the plain text, one byte to a character, and is kept apart
    // from the string's size: each "█" takes several bytes, so the size no longer gives the column
    // once one has been added.
    for (size_t column = row20.size(); column < 78; ++column) row20 += c.row20OnPanel ? "█" : " ";
    EXPECT_EQ(rowText(screen, gamePage, 20, 2, 79), row20);
    EXPECT_EQ(screen.page(gamePage)[19][2], cellOf(c.row19[0], 15, 1));
  }
}

// The menus answer the keys they show: after T 3 O, Enter and Esc the object menu takes "p".
TEST_F(TypeMenu, TheKeysAfterTheScriptEditorGoToTheMenusShown) {
  startIdle();
  // The first Esc closes the script editor and leaves the object menu waiting, so "p" moves the
  // start to (40, 7). The next Esc goes back to the type menu, where "1" opens the terrain.
  press({keys::Right, "t", "3", "o", keys::Enter, keys::Esc, "p", keys::Esc, "1", "w", keys::Esc});
  resumeIdle();
  EXPECT_EQ(board().player.x, 40);
  EXPECT_EQ(brush().terrain, TerrainKind::Water);
}

// Whatever closes the type menu, rows 19 and 20 show the key legend again, and the start mark
// stands where it was moved to.
TEST_F(TypeMenu, AClosedMenuLeavesTheLegendAndTheMarks) {
  const std::vector<std::string> closings[] = {
      {"1", "s", keys::Esc}, {"2", "r", keys::Esc}, {"3", "p", keys::Esc, keys::Esc},
      {"4", "k", keys::Esc}, {keys::Esc},           {"3", "o", keys::Enter, keys::Esc, "x", "x"}};
  for (const std::vector<std::string>& keysPressed : closings) {
    SCOPED_TRACE(keysPressed.front());
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\r");
    // One step to (40, 7) gives the "3", "p" case a place to move the start to, away from (1, 1).
    screen.pressKey(keys::Right);
    screen.typeText("t");
    for (const std::string& key : keysPressed) screen.pressKey(key);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    EXPECT_EQ(rowText(screen, gamePage, 19, 2, 31), "█F1 ) Help  ESC█) Quit Editor█");
    std::string panel;
    for (int column = 2; column <= 79; ++column) panel += "█";
    EXPECT_EQ(rowText(screen, gamePage, 20, 2, 79), panel);
    EXPECT_EQ(screen.page(gamePage)[8][41], cellOf(197, 31, 1)) << "the cursor mark at 40, 7";
    // The order of the two tests matters: the list with a lone Esc has no second key, and the
    // check of the first key keeps keysPressed[1] from being read there.
    const bool moved = keysPressed.front() == "3" && keysPressed[1] == "p";
    // Board cell (1, 1) is row 2, column 2 of the screen.
    EXPECT_EQ(screen.page(gamePage)[2][2].character, moved ? ' ' : 2) << "the start mark at 1, 1";
  }
}

TEST_F(TypeMenu, EveryLetterSetsItsBrushAndSample) {
  struct Case {
    std::string digit, letter;
    BrushTarget target;
    int kind;  // terrain or code
    int sample;
  } cases[] = {
      {"1", "w", BrushTarget::Terrain, TerrainKind::Water, 176},
      {"1", "n", BrushTarget::Terrain, TerrainKind::Normal, 178},
      {"1", "l", BrushTarget::Terrain, TerrainKind::Line, '#'},
      {"1", "b", BrushTarget::Terrain, TerrainKind::Breakable, 177},
      {"1", "f", BrushTarget::Terrain, TerrainKind::Fake, 178},
      {"1", "s", BrushTarget::Terrain, TerrainKind::Solid, 219},
      {"1", "p", BrushTarget::Terrain, TerrainKind::Space, ' '},
      {"1", "d", BrushTarget::Terrain, TerrainKind::DoubleLines, 206},
      {"1", "a", BrushTarget::Terrain, TerrainKind::Passage, 240},
      {"2", "r", BrushTarget::Creature, CreatureKind::Ruffian, 5},
      {"4", "d", BrushTarget::Item, ItemKind::Door, 8},
      {"4", "k", BrushTarget::Item, ItemKind::Key, 251},
      {"4", "a", BrushTarget::Item, ItemKind::Ammo, 132},
      {"4", "t", BrushTarget::Item, ItemKind::Torch, 157},
      {"4", "g", BrushTarget::Item, ItemKind::Gem, 4},
  };
  for (const Case& c : cases) {
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\rt" + c.digit + c.letter);
    screen.pressKey(keys::Esc);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    const Brush& brush = editor.brush;
    EXPECT_EQ(brush.target, c.target) << c.digit << c.letter;
    // Terrain and actors keep their kind in different members of the brush, so the target decides
    // which one is compared.
    EXPECT_EQ(c.target == BrushTarget::Terrain ? brush.terrain : brush.code, c.kind)
        << c.digit << c.letter;
    // The glyph does not identify a brush: Normal and Fake both show 178. The kind compared above
    // is what tells them apart.
    EXPECT_EQ(brush.sampleGlyph, c.sample) << c.digit << c.letter;
    EXPECT_EQ(screen.page(gamePage)[16][71].character, c.sample) << "sample after the menu";
  }
}

// The note row after the room is named and the keys are pressed, in a fresh editor.
std::string noteAfterKeys(const std::vector<std::string>& keysPressed) {
  // Screen and editor are new on each call, so a case counts its colour presses from 15 on 0
  // whatever the case before it did.
  MemoryScreen screen;
  EditorState editor(screen);
  screen.typeText("Room\r");
  for (const std::string& key : keysPressed) screen.pressKey(key);
  // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot be used in a
  // function that returns a string. After a failure the note is still read.
  EXPECT_FALSE(EditorTest::runs([&] { runEditorProgram(editor); })) << "the editor ended";
  return noteOn(screen);
}

// A key or door brush says on the note row which key colour it has, or that it has none; other
// brushes say nothing of their colours.
TEST_F(TypeMenu, KeyAndDoorBrushesSayTheirKeyColour) {
  // "c" steps the foreground from 15 round to 0, so n presses give (15 + n) % 16: 6 presses give
  // 5, 10 give 9 and 15 give 14. "b" changes only the background, which is no part of a key
  // colour. One press on a key brush gives 0 on 0, and there the note about key colours comes
  // before the one about colours that look alike.
  const std::string taken = "keys and doors take 1, 2, 5, 14 and 15";
  struct Case {
    std::vector<std::string> keys;
    std::string note;
  } cases[] = {
      {{"t", "4", "k", keys::Esc}, "Key colour 15, white (" + taken + ")"},
      {{"t", "4", "d", keys::Esc}, "Key colour 15, white (" + taken + ")"},
      {{"t", "4", "k", keys::Esc, "c"}, "Colour 0 is not a key colour: " + taken},
      {{"t", "4", "k", keys::Esc, "c", "c"}, "Key colour 1, blue (" + taken + ")"},
      {{"t", "4", "d", keys::Esc, "c", "c", "c"}, "Key colour 2, green (" + taken + ")"},
      {{"t", "4", "k", keys::Esc, "c", "c", "c", "c", "c", "c"},
       "Key colour 5, magenta (" + taken + ")"},
      {{"t", "4", "k", keys::Esc, "c", "c", "c", "c", "c", "c", "c", "c", "c", "c"},
       "Colour 9 is not a key colour: " + taken},
      {{"t", "4", "k", keys::Esc, "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c",
        "c", "c"},
       "Key colour 14, yellow (" + taken + ")"},
      {{"t", "4", "k", keys::Esc, "b"}, "Key colour 15, white (" + taken + ")"},
      {{"t", "4", "g", keys::Esc, "c", "c"}, ""},
      {{"c", "c"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noteAfterKeys(c.keys), c.note) << ::testing::PrintToString(c.keys);
  }
}

// What the brush places in a foreground like its background cannot be seen (a background of 8..15
// shows as 0..7); a blank brush has nothing to show either way.
TEST_F(TypeMenu, ABrushWhoseColoursLookAlikeSaysSo) {
  // Only the low eight background colours count for the comparison. Foreground 0 with eight
  // presses of "b" is 0 on 8, shown as 0 on 0, and gets the note; a ninth press makes it 0 on 9,
  // shown as 0 on 1, and the note goes. Choosing a brush is checked as well as changing a colour,
  // as the case that ends with the Water brush shows.
  const std::string alike = "Foreground and background look alike: what it places will not show";
  struct Case {
    std::vector<std::string> keys;
    std::string note;
  } cases[] = {
      {{"c"}, alike},
      {{"c", "c"}, ""},
      {{"b"}, ""},
      {{"c", "b", "b", "b", "b", "b", "b", "b", "b", "b"}, ""},
      {{"c", "b", "b", "b", "b", "b", "b", "b", "b"}, alike},
      {{"t", "2", "r", keys::Esc, "c"}, alike},
      {{"t", "1", "p", keys::Esc, "c"}, ""},
      {{"c", "t", "1", "w", keys::Esc}, alike},
  };
  for (const Case& c : cases) {
    // The note is the one left by the last key. Two presses of "c" pass through 0 on 0, so an
    // empty result also shows that the note from the first press was cleared.
    EXPECT_EQ(noteAfterKeys(c.keys), c.note) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(TypeMenu, AnArrowClosesASubMenuWithoutMovingTheCursor) {
  startIdle();
  // The arrow only closes the sub-menu and is used up by it. The row changes from 7 to 6 with the
  // second Up, pressed once the board has the keys again.
  press({"t", "1", "w", keys::Up});
  resumeIdle();
  EXPECT_EQ(display().cursorY, 7);
  EXPECT_EQ(brush().terrain, TerrainKind::Water);
  press({keys::Up});
  resumeIdle();
  EXPECT_EQ(display().cursorY, 6) << "the main loop is back";
}

TEST_F(TypeMenu, AnyOtherKeyClosesTheTypeMenuAndIsUsedUp) {
  startIdle();
  press({"t", "q"});
  resumeIdle();
  // "5" must close the type menu for the next "t" to open it again. In a menu still open that "t"
  // would itself be the closing key, and "1" and "l" would never choose Line.
  press({"t", "5", "t", "1", "l", "c"});
  resumeIdle();
  EXPECT_EQ(brush().terrain, TerrainKind::Line);
  EXPECT_EQ(brush().foreground, 15) << "the c closed the sub-menu and did not change the colour";
}

TEST_F(TypeMenu, TheLastChoiceDecidesWhatIsPlaced) {
  startIdle();
  // Choosing terrain replaces the creature brush completely: the space puts Water at (39, 7) and
  // no creature slot is taken.
  press({"t", "2", "r", keys::Esc, "t", "1", "w", keys::Esc, " "});
  resumeIdle();
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Water);
  EXPECT_EQ(board().creatures[1].kind, CreatureKind::None);
}

using ColourKeys = EditorTest;

TEST_F(ColourKeys, RunThroughSixteenColoursAndShowInTheSample) {
  startIdle();
  press({"c"});
  resumeIdle();
  EXPECT_EQ(brush().foreground, 0) << "15 goes round to 0";
  // Sixteen steps lead back to the background it started from.
  press("b", 16);
  resumeIdle();
  EXPECT_EQ(brush().background, 0);
  // From 0 on 0 two steps of foreground and three of background give 2 on 3.
  press({"c", "c", "b", "b", "b"});
  resumeIdle();
  EXPECT_EQ(cellAt(16, 71), cellOf(178, 2, 3));
  EXPECT_EQ(cellAt(16, 70), cellOf(' ', 2, 0)) << "the blanks keep the foreground on black";
}

TEST_F(ColourKeys, HighBackgroundsAreStoredAsChosen) {
  startIdle();
  press("b", 9);
  press({" "});
  resumeIdle();
  // The screen shows a high background as one of the low eight, but neither the board nor the
  // terrain page may reduce it: 9 stays 9 and does not become 1.
  EXPECT_EQ(board().cells[39][7].background, 9);
  EXPECT_EQ(boardCell(39, 7, terrainPage).background, 9);
}

using Placement = EditorTest;

TEST_F(Placement, TwoRuffiansShareACellAndTerrainFreesBoth) {
  startIdle();
  // Placing a creature does not look at who is already there, so the second space fills slot 2
  // with the same position. The "b" gives both 15 on 1.
  press({"t", "2", "r", keys::Esc, "b", " ", " "});
  resumeIdle();
  for (int slot : {1, 2}) {
    const Creature& c = board().creatures[slot];
    EXPECT_EQ(c.kind, CreatureKind::Ruffian);
    EXPECT_EQ(c.alive, 1);
    EXPECT_EQ(c.x, 39);
    EXPECT_EQ(c.y, 7);
    EXPECT_EQ(c.foreground, 15);
    EXPECT_EQ(c.background, 1);
  }
  EXPECT_EQ(board().creatures[3].kind, CreatureKind::None);
  EXPECT_EQ(boardCell(39, 7, terrainPage), cellOf(5, 15, 1));
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Space) << "the terrain stays";

  // Terrain clears whichever creatures stand on the cell, not just the first one found.
  press({"t", "1", "n", keys::Esc, " "});
  resumeIdle();
  for (int slot : {1, 2}) {
    const Creature& c = board().creatures[slot];
    EXPECT_EQ(c.kind, CreatureKind::None);
    EXPECT_EQ(c.alive, 0);
    EXPECT_EQ(c.foreground, 0);
    EXPECT_EQ(c.x, 39) << "an erased creature keeps its position";
  }
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Normal);
  EXPECT_EQ(board().cells[39][7].background, 1);
  EXPECT_EQ(boardCell(39, 7, terrainPage), cellOf(178, 15, 1));

  // Slot 1 was freed by the terrain, and a new creature takes the lowest free slot. Its x of 40
  // replaces the 39 that the erased one left behind.
  press({"t", "2", "r", keys::Esc, keys::Right, " "});
  resumeIdle();
  EXPECT_EQ(board().creatures[1].x, 40) << "the freed slot is used again";
}

// Terrain takes the cell: an item under a placement or a stroke is gone from the view and from
// the saved file, whatever its kind.
TEST_F(Placement, TerrainPaintedOverItemsRemovesThem) {
  InTempDir folder;
  BoardPlan plan;
  // Five kinds lie side by side in columns 39 to 43, so that one placement and one stroke pass
  // over each of them.
  plan.items = {{ItemKind::Ammo, 39, 7, 14},
                {ItemKind::Torch, 40, 7, 14},
                {ItemKind::Gem, 41, 7, 14},
                {ItemKind::Key, 42, 7, 14},
                {ItemKind::Door, 43, 7, 14}};
  startIdle();
  openPlan(plan);
  pressMovesTo(1, 1, 39, 7);
  // The space covers column 39 without draw mode.
  press({"t", "1", "s", keys::Esc, " "});
  // Between the two Tabs draw mode is on, and the four steps paint columns 40 to 43. The second
  // Tab ends the stroke before the save.
  press({keys::Tab, keys::Right, keys::Right, keys::Right, keys::Right, keys::Tab});
  save("painted");
  resumeIdle();
  EXPECT_EQ(rowText(screen, terrainPage, 8, 40, 44), "█████");
  for (int x = 39; x <= 43; ++x) EXPECT_EQ(boardCell(x, 7, terrainPage), cellOf(219, 15, 0));

  Board saved;
  // The saved file is read too, because an item could vanish from the view and still be left in
  // its table.
  loadBoard(saved, "painted.tmk", Program::Game);
  for (int x = 39; x <= 43; ++x) {
    EXPECT_EQ(saved.cells[x][7], (Cell{TerrainKind::Solid, 15, 0})) << "column " << x;
  }
  for (int slot = 1; slot <= saved.itemCount; ++slot) {
    EXPECT_EQ(saved.items[slot].kind, ItemKind::None) << "item " << slot;
  }
}

TEST_F(Placement, AFullItemTableChangesNothing) {
  startIdle();
  press({"t", "4", "k", keys::Esc});
  // The keys pile up on one cell, since an item does not push out another. Fifty of them fill the
  // table.
  press(" ", 50);
  resumeIdle();
  for (int slot = 1; slot <= 50; ++slot) ASSERT_EQ(board().items[slot].kind, ItemKind::Key);
  // auto makes a copy here. A reference would follow the board and the comparison below would
  // compare the table with itself.
  const auto itemsBefore = board().items;
  press({keys::Right, " "});
  resumeIdle();
  for (int slot = 1; slot <= 50; ++slot) {
    // A slot overwritten by the 51st key would hold x = 40 in place of 39.
    EXPECT_EQ(board().items[slot].x, itemsBefore[slot].x);
  }
  EXPECT_EQ(boardCell(40, 7, terrainPage).character, ' ')
      << "the full redraw removes the written glyph";

  // In draw mode the step to (41, 7) is itself a placement and no full redraw follows it, so the
  // glyph stays on the page shown although no slot took the key.
  press({keys::Tab, keys::Right, " "});
  resumeIdle();
  EXPECT_EQ(boardCell(41, 7), cellOf(251, 15, 1)) << "in draw mode it stays until a redraw";
  // Switching draw mode off redraws from the tables, and as the table has no key at (41, 7) the
  // glyph disappears.
  press({keys::Tab});
  resumeIdle();
  EXPECT_EQ(boardCell(41, 7, terrainPage).character, ' ');
}

// The start mark stays in view after a placement, wherever it lands: on the start's row too. The
// placed cell shows what was placed until the next move.
TEST_F(Placement, PlacingWithoutDrawModeRedrawsAndKeepsTheMarks) {
  startIdle();
  // The start is set at the cursor, (39, 7), and two steps left lead to column 37. The lines then
  // go to columns 37 and 38, right beside the start.
  press({"t", "3", "p", keys::Esc, keys::Esc, keys::Left, keys::Left});
  press({"t", "1", "l", keys::Esc, " ", keys::Right, " "});
  resumeIdle();
  // Columns 38 to 41 of the screen are board columns 37 to 40. The spare page has the joined lines
  // without the start mark, and the game page adds the mark.
  EXPECT_EQ(rowText(screen, sparePage, 8, 38, 41), "├┤  ") << "two joined line cells";
  EXPECT_EQ(rowText(screen, gamePage, 8, 38, 41), "├┤☻ ") << "the placed cell, not the cursor";
  EXPECT_EQ(boardCell(39, 7), cellOf(2, 15, 1));
  // A move draws the cursor mark again, which replaces the left line end at column 37.
  press({keys::Left});
  resumeIdle();
  EXPECT_EQ(rowText(screen, gamePage, 8, 38, 41), "┼┤☻ ");
}

using DrawMode = EditorTest;

TEST_F(DrawMode, PlacesOnEveryMoveAndJoinsLinesWhenSwitchedOff) {
  startIdle();
  press({"t", "1", "l", keys::Esc, keys::Tab, keys::Right, keys::Right, keys::Right});
  resumeIdle();
  for (int x : {40, 41, 42}) EXPECT_EQ(board().cells[x][7].kind, TerrainKind::Line);
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Space) << "switching on places nothing";
  // While draw mode is on, line cells keep the plain "#" on the page shown; which way they join is
  // worked out only in the full redraw when it is switched off.
  EXPECT_EQ(rowText(screen, gamePage, 8, 40, 44), " ### ") << "unjoined, and no cursor mark";
  EXPECT_EQ(rowText(screen, terrainPage, 8, 40, 44), "     ") << "no full redraw yet";

  press({keys::Tab});
  resumeIdle();
  EXPECT_EQ(rowText(screen, terrainPage, 8, 40, 44), " ├─┤ ");
  EXPECT_EQ(rowText(screen, gamePage, 8, 40, 44), " ├─┼ ") << "the cursor mark on the last";
  EXPECT_EQ(boardCell(42, 7), cellOf(197, 31, 1));
}

TEST_F(DrawMode, AnArrowAtTheEdgePlacesAgainOnTheSameCell) {
  startIdle();
  press({"t", "2", "r", keys::Esc, keys::Tab});
  // From row 7 the first six presses reach row 1, and the seventh cannot move but still places.
  // That makes seven creatures, two of them at (39, 1).
  press(keys::Up, 7);
  resumeIdle();
  EXPECT_EQ(display().cursorY, 1);
  int onTopCell = 0;
  for (int slot = 1; slot <= 50; ++slot) {
    const Creature& c = board().creatures[slot];
    if (c.kind == CreatureKind::Ruffian && c.x == 39 && c.y == 1) ++onTopCell;
  }
  EXPECT_EQ(onTopCell, 2);
  EXPECT_EQ(board().creatures[7].kind, CreatureKind::Ruffian);
  EXPECT_EQ(board().creatures[8].kind, CreatureKind::None);
}

using PickUp = EditorTest;

TEST_F(PickUp, CreaturesAreExaminedLastOnACellWithAnItem) {
  startIdle();
  // The key is put down in 0 on 0 and the Ruffian over it in 0 on 2. The "c" after that turns the
  // brush to foreground 1, so the 0 expected below can only come from the pick-up. The creature's
  // values replace the item's because it is looked at later.
  press({"t", "4", "k", keys::Esc, "c", " ", "t", "2", "r", keys::Esc, "b", "b", " ", "c",
         keys::Right, keys::Left, keys::Enter});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Creature);
  EXPECT_EQ(brush().code, CreatureKind::Ruffian);
  EXPECT_EQ(brush().foreground, 0);
  EXPECT_EQ(brush().background, 2);
  EXPECT_EQ(brush().sampleGlyph, 5);
  EXPECT_EQ(cellAt(16, 71), cellOf(5, 0, 2));
}

TEST_F(PickUp, TakesAnItemOrTheTerrain) {
  startIdle();
  // The gem is placed in 1 on 0 at (39, 7) and the Water in 1 on 1 at (40, 7). The brush is then
  // switched to Space before going back, so that neither result can be left over from the last
  // placement.
  press({"t", "4",       "g", keys::Esc, "c", "c", " ", keys::Right, "t",        "1",
         "w", keys::Esc, "b", " ",       "t", "1", "p", keys::Esc,   keys::Left, keys::Enter});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Item);
  EXPECT_EQ(brush().code, ItemKind::Gem);
  EXPECT_EQ(brush().foreground, 1);
  EXPECT_EQ(brush().background, 0);
  EXPECT_EQ(brush().sampleGlyph, 4);
  // The cell to the right holds no item and no creature, so the pick-up falls through to its
  // terrain.
  press({keys::Right, keys::Enter});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Terrain);
  EXPECT_EQ(brush().terrain, TerrainKind::Water);
  EXPECT_EQ(brush().sampleGlyph, 176);
  EXPECT_EQ(brush().foreground, 1);
  EXPECT_EQ(brush().background, 1);
}

// Every later placement takes the colours a pick-up brought, so the note row says them.
TEST_F(PickUp, ColoursThatChangeAreSaid) {
  InTempDir folder;
  BoardPlan plan;
  // Each column of row 1 is one case. Column 5 has the 15 on 0 of a new brush, so picking it up
  // changes no colour and says nothing; column 6 is left out of the plan and is empty.
  plan.cells = {{1, 1, TerrainKind::Normal, 14, 1}, {5, 1, TerrainKind::Normal, 15, 0}};
  plan.creatures = {{CreatureKind::Ruffian, 2, 1, 4, 12}};
  plan.items = {{ItemKind::Key, 3, 1, 9, 0}, {ItemKind::Door, 4, 1, 14, 0}};
  const std::string alike = "foreground and background look alike";
  struct Case {
    int x;
    std::string note;
  } cases[] = {
      {1, "Picked up 14 on 1"},
      {2, "Picked up 4 on 12: " + alike},
      {3, "Colour 9 is not a key colour: keys and doors take 1, 2, 5, 14 and 15"},
      {4, "Picked up 14 on 0"},
      {5, ""},
      {6, "Picked up 0 on 0"},
  };
  for (const Case& c : cases) {
    MemoryScreen screen;
    EditorState editor(screen);
    plan.writeTo("plan.tbk");
    // The file chooser is replaced by a function that gives the plan's name at once, so "o" opens
    // it without further keys.
    editor.chooseFile = [](TextScreen&) { return std::string("plan.tbk"); };
    screen.typeText("Room\ro");
    // The steps are counted from column 1, so the case for column 1 presses no arrow at all.
    for (int x = 1; x < c.x; ++x) screen.pressKey(keys::Right);
    screen.pressKey(keys::Enter);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    EXPECT_EQ(noteOn(screen), c.note) << "at " << c.x << ", 1";
  }
}

TEST_F(PickUp, AnErasedCreatureGivesAnEmptyCreatureBrush) {
  startIdle();
  // Erasing clears the creature's kind but not its position, so the pick-up still finds slot 1 at
  // this cell and takes the empty kind from it instead of the terrain.
  press({"t", "2", "r", keys::Esc, " ", "t", "1", "p", keys::Esc, " ", keys::Enter});
  resumeIdle();
  EXPECT_EQ(brush().target, BrushTarget::Creature);
  EXPECT_EQ(brush().code, CreatureKind::None);
  // Both spaces write to slot 1. A slot counts as free by its kind and not by its alive value, and
  // writing kind None leaves it free for the second placement, so slot 2 is never reached.
  press({" ", " "});
  resumeIdle();
  EXPECT_EQ(board().creatures[1].kind, CreatureKind::None) << "kind 0 is written";
  EXPECT_EQ(board().creatures[1].alive, 1);
  EXPECT_EQ(board().creatures[2].alive, 0) << "slot 1 still counts as free";
}

}  // namespace
}  // namespace tarn::test
