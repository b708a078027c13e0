/*
 * Checks objects from the brush to the board: making one, writing its script, placing and erasing
 * it, editing it in place, and saving and loading it. Keys run through the character picker into
 * the script editor, whose text lands in the editor's line buffer for a brush and in the slot's
 * script lines for an object on the board. Both count lines from 1 and are valid up to their line
 * count. A test that runs out of keys inside the picker or the script editor abandons that edit,
 * and its next keys start again from the main loop.
 */
#include "editor_fixture.h"

namespace tarn::test {
namespace {

// Object names are held padded with blanks, so a comparison has to include the padding.
const std::string noname = "noname         ";

// The start position matters because opening a board puts the cursor there: an object on the same
// cell can be edited with Enter straight away.
BoardPlan boardStartingAt(int x, int y, std::vector<BoardPlan::ObjectAt> objects) {
  BoardPlan plan;
  plan.startX = x;
  plan.startY = y;
  plan.objects = std::move(objects);
  return plan;
}

class ObjectTest : public EditorTest {
 protected:
  InTempDir folder;

  // Opens a board file through the Open command, with a picker that chooses it.
  void openBoard(const BoardPlan& plan, const std::string& name = "level.tbk") {
    plan.writeTo(name);
    // This chooser wipes the screen before it returns, so whatever a test reads there afterwards
    // has been drawn again since the open.
    editor.chooseFile = [name](TextScreen& screen) {
      screen.clearScreen();
      return name;
    };
    press({"o"});
    resumeIdle();
  }

  // A new object brush: the picker is closed at once, then the keys go to the script editor,
  // and Esc closes it and both menus.
  void makeObjectBrush(std::initializer_list<Input> scriptKeys) {
    // The Enter takes the cell the picker starts on, so the brush's code is 1.
    press({"t", "3", "o", keys::Enter});
    press(scriptKeys);
    press({keys::Esc, keys::Esc, keys::Esc});
    resumeIdle();
  }

  // Element 0 of the buffer is not part of the script, hence the + 1 at both ends.
  std::vector<std::string> brushScript() const {
    return {editor.lineBuffer.begin() + 1, editor.lineBuffer.begin() + 1 + editor.brush.lineCount};
  }
  std::vector<std::string> objectScript(int slot) const {
    const int count = editor.board.objects[slot].lineCount;
    // A negative line count would put the end before the beginning, which is no valid range, so it
    // is read as no lines.
    return {editor.board.scriptLines[slot].begin() + 1,
            editor.board.scriptLines[slot].begin() + 1 + std::max(count, 0)};
  }
};

TEST_F(ObjectTest, NewObjectBrushStartsWithNonameAndNothingOnTheBoard) {
  startIdle();
  makeObjectBrush({});
  EXPECT_EQ(brush().target, BrushTarget::Object);
  EXPECT_EQ(brush().code, 1);
  EXPECT_EQ(brush().objectName, noname);
  EXPECT_EQ(brushScript(), std::vector<std::string>{"@noname"});
  EXPECT_EQ(brush().sampleGlyph, 1);
  EXPECT_EQ(cellAt(16, 71).character, 1);
  // Making the brush must not take a slot; that happens when it is put down.
  for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(board().objects[slot].active, 0);
}

TEST_F(ObjectTest, AfterTheObjectMenuAFullRedrawShowsTheKeyLegendAgain) {
  startIdle();
  makeObjectBrush({});
  press({" "});
  resumeIdle();
  EXPECT_EQ(shownRow(19, 3, 16), "F1 ) Help  ESC");
  EXPECT_EQ(shownRow(20, 2, 3), "██");
}

TEST_F(ObjectTest, ScriptEditorShowsTheScriptInTheBoxWithTheCharacterCursor) {
  startIdle();
  press({"t", "3", "o", keys::Enter, "a", "b"});
  resumeIdle();  // stops inside the script editor
  // The box's side is in column 10, the line marker in column 11, and the text begins in column
  // 12. After two typed characters the cursor is therefore in column 14, shown by swapped colours
  // on the '@' already there.
  EXPECT_EQ(shownRow(5, 10, 22), "│>ab@noname  ");
  EXPECT_EQ(cellAt(5, 11), cellOf('>', 15, 1));
  EXPECT_EQ(cellAt(5, 12), cellOf('a', 14, 1));
  EXPECT_EQ(cellAt(5, 13), cellOf('b', 14, 1));
  EXPECT_EQ(cellAt(5, 14), cellOf('@', 0, 7)) << "the cursor after the two typed characters";
  EXPECT_EQ(cellAt(5, 15), cellOf('n', 14, 1));
  EXPECT_EQ(cellAt(4, 10), cellOf(218, 15, 1));
  EXPECT_EQ(cellAt(20, 71), cellOf(217, 15, 1));
  // The trap is off while the box is open, which lets F1 reach the script editor as a key.
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));
}

// A new script holds the one line "@noname" with the cursor before its first character. Enter does
// not split a line: it opens an empty one at the cursor and pushes the old one down whole. The
// cursor may stand one line past the last, which becomes a line once something is typed or Enter
// is pressed there. It may also stand right of the text, where typing joins on at the end without
// a gap. In the Alt+F case "a" makes "@naoname" and "b", one step left, "@nbaoname"; the visit to
// the empty line brings the cursor to column 0, so "c" comes first.
TEST_F(ObjectTest, ScriptEditorKeys) {
  struct Case {
    std::string name;
    std::vector<std::string> keys;
    std::vector<std::string> script;
  } cases[] = {
      {"nothing", {}, {"@noname"}},
      {"backspace at the first column", {keys::Backspace}, {"@noname"}},
      {"typing inserts at the cursor", {"a", "B"}, {"aB@noname"}},
      {"backspace removes left of the cursor", {"a", "b", keys::Backspace}, {"a@noname"}},
      {"right then type", {keys::Right, keys::Right, keys::Right, "X"}, {"@noXname"}},
      {"left stops at 0", {keys::Left, "X"}, {"X@noname"}},
      {"enter opens an empty current line", {keys::Enter}, {"", "@noname"}},
      {"enter on the line after the last makes it real",
       {keys::Down, keys::Enter, "#", "e", "n", "d"},
       {"@noname", "#end"}},
      {"typing past the last line makes it a line", {keys::Down, "x", "y"}, {"@noname", "xy"}},
      {"a line past the last left empty is none", {keys::Down}, {"@noname"}},
      {"down stops one past the last line",
       {keys::Down, keys::Down, keys::Enter, "z"},
       {"@noname", "z"}},
      {"up stops at the first line", {keys::Up, "u"}, {"u@noname"}},
      {"a cursor beyond the end appends",
       {"a", "b", "c", keys::Down, keys::Enter, "z"},
       {"abc@noname", "z"}},
      {"backspace beyond the end only moves the cursor",
       {keys::Down, keys::Enter, keys::Right, keys::Right, keys::Right, keys::Backspace, "q"},
       {"@noname", "q"}},
      {"control characters are inserted", {"\x01"}, {"\x01@noname"}},
      {"the cursor stays within a shorter line",
       {keys::Down, "a", "b", keys::Up, keys::Right, keys::Right, keys::Right, keys::Right,
        keys::Right, keys::Down, keys::Backspace},
       {"@noname", "a"}},
      {"typing right of a line's end puts the cursor after the character",
       {keys::Down, keys::Right, keys::Right, "a", "b"},
       {"@noname", "ab"}},
      {"end goes to the line's end", {keys::End, "x"}, {"@nonamex"}},
      {"home goes to the line's start", {keys::Right, keys::Right, keys::Home, "y"}, {"y@noname"}},
      {"delete removes the current line",
       {keys::Down, keys::Enter, "x", keys::Up, keys::Delete},
       {"x"}},
      {"delete of the only line leaves none", {keys::Delete}, {}},
      {"delete on the line past the last empties it", {keys::Down, "x", keys::Delete}, {"@noname"}},
      {"other extended keys do nothing", {keys::PageUp, keys::Insert, keys::F2}, {"@noname"}},
      // Alt+F1, F9, F4 and F6 are the arrows' letters lower-cased; Alt+F8 is End's, which the
      // box compares as typed.
      {"the Alt+F keys of the arrows move as they do",
       {keys::altF(6), keys::altF(6), "a", keys::altF(4), "b", keys::altF(9), keys::Enter,
        keys::altF(1), "c"},
       {"c@nbaoname", ""}},
      {"Alt+F8 is no End here", {keys::altF(8), "x"}, {"x@noname"}},
  };
  for (const Case& c : cases) {
    // Each case gets a screen and an editor of its own, hiding the fixture's, since a script left
    // in the line buffer would spoil the next comparison.
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Room\rt3o\r");
    for (const std::string& key : c.keys) screen.pressKey(key);
    // One Esc closes the script editor and two close the menus, so the run ends waiting in the
    // main loop with the script complete.
    for (int i = 0; i < 3; ++i) screen.pressKey(keys::Esc);
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); })) << c.name;
    const std::vector<std::string> script(editor.lineBuffer.begin() + 1,
                                          editor.lineBuffer.begin() + 1 + editor.brush.lineCount);
    EXPECT_EQ(script, c.script) << c.name;
  }
}

TEST_F(ObjectTest, LinesTakeAtMost59Characters) {
  startIdle();
  press({"t", "3", "o", keys::Enter});
  press("a", 70);
  press({keys::Esc, keys::Esc, keys::Esc});
  resumeIdle();
  ASSERT_EQ(brush().lineCount, 1);
  // "@noname" already takes 7 of the 59 characters, so 52 of the 70 typed fit. The rest are
  // dropped, and nothing is pushed off the end of the line.
  EXPECT_EQ(editor.lineBuffer[1], std::string(52, 'a') + "@noname");
}

TEST_F(ObjectTest, ScriptsTakeAtMost150Lines) {
  startIdle();
  press({"t", "3", "o", keys::Enter});
  press(keys::Enter, 160);
  press({keys::Esc, keys::Esc, keys::Esc});
  resumeIdle();
  ASSERT_EQ(brush().lineCount, 150);
  EXPECT_EQ(editor.lineBuffer[1], "");
  EXPECT_EQ(editor.lineBuffer[150], "@noname");
}

TEST_F(ObjectTest, TheCurrentLineStandsBesideTheMarker) {
  startIdle();
  press({"t", "3", "o", keys::Enter, "a"});
  press(keys::Enter, 19);
  press(keys::Down, 18);
  resumeIdle();
  // Twenty lines: nineteen empty ones, then "a@noname"; the window shows lines 19 and 20.
  EXPECT_EQ(shownRow(5, 12, 20), "         ");
  EXPECT_EQ(shownRow(6, 12, 20), "a@noname ");
  EXPECT_EQ(shownRow(7, 12, 70), std::string(59, ' '));
}

TEST_F(ObjectTest, CharacterCursorIsNotDrawnPastTheWindow) {
  startIdle();
  press({"t", "3", "o", keys::Enter});
  // Sixty steps go far beyond the 7 characters of the line. The letters still join on directly
  // behind them, in screen columns 19 to 21.
  press(keys::Right, 60);
  press({"x", "y", "z"});
  resumeIdle();
  EXPECT_EQ(shownRow(5, 12, 22), "@nonamexyz ");
  EXPECT_EQ(cellAt(5, 70), cellOf(' ', 14, 1));
  EXPECT_EQ(cellAt(5, 71), cellOf(179, 15, 1)) << "the box's side stays";
  // Outside the box the shown page must still match the terrain page, so a cursor drawn too far
  // right would be noticed here.
  for (int column = 72; column <= 80; ++column) {
    EXPECT_EQ(cellAt(5, column), cellAt(5, column, terrainPage)) << "column " << column;
  }
}

TEST_F(ObjectTest, PlacedObjectsShareACellAndTerrainErasesThemKeepingTheirScript) {
  startIdle();
  makeObjectBrush({keys::Down, keys::Enter, "#", "e", "n", "d"});
  // Two spaces on one cell fill two slots; the second object does not replace the first.
  press({"c", " ", " "});
  resumeIdle();
  for (int slot : {1, 2}) {
    const BoardObject& o = board().objects[slot];
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.x, 39);
    EXPECT_EQ(o.y, 7);
    EXPECT_EQ(o.glyph, 1);
    EXPECT_EQ(o.foreground, 0);
    EXPECT_EQ(o.name, noname);
    EXPECT_EQ(objectScript(slot), (std::vector<std::string>{"@noname", "#end"}));
  }
  EXPECT_EQ(board().objects[3].active, 0);
  EXPECT_EQ(boardCell(39, 7, terrainPage), cellOf(1, 0, 0));

  // Terrain put on the cell frees both slots at once. Only the name and the script text outlast
  // it, so the active flag and the line count, not the text, tell whether a slot holds anything.
  press({"t", "1", "s", keys::Esc, " "});
  resumeIdle();
  for (int slot : {1, 2}) {
    const BoardObject& o = board().objects[slot];
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.glyph, 0);
    EXPECT_EQ(o.lineCount, 0);
    EXPECT_EQ(o.name, noname) << "the name stays";
    EXPECT_EQ(board().scriptLines[slot][2], "#end") << "the lines stay";
  }
}

TEST_F(ObjectTest, EnterEditsEveryObjectOnTheCellInPlace) {
  startIdle();
  openBoard(boardStartingAt(39, 7,
                            {{"Sage", 39, 7, 11, 0, 65, {";touch", "$Hello", "#end"}},
                             {"Guard", 39, 7, 12, 1, 66, {"@guard"}},
                             {"Elsewhere", 50, 7, 13, 0, 67, {"@x"}}}));
  EXPECT_EQ(display().cursorX, 39);
  // Queued separately to look at the picker: 'A' is cell 65, table row 5, column 1. Running out of
  // keys here drops the edit, so the keys below open the object again.
  press({keys::Enter});
  resumeIdle();  // stops in the first object's picker
  EXPECT_EQ(cellAt(9, 61), cellOf('A', 4, 1)) << "the picker starts on the object's glyph";

  press({keys::Enter, keys::Enter});
  press({keys::Down, keys::Down, keys::Enter});
  type("#give ammo 5");
  press({keys::Esc, keys::Right, keys::Enter, "!", keys::Esc});
  resumeIdle();
  const BoardObject& sage = board().objects[1];
  EXPECT_EQ(sage.glyph, 65);
  EXPECT_EQ(objectScript(1),
            (std::vector<std::string>{";touch", "$Hello", "#give ammo 5", "#end"}));
  EXPECT_EQ(sage.name, "Sage           ");
  EXPECT_EQ(sage.foreground, 11);
  EXPECT_EQ(sage.x, 39);
  const BoardObject& guard = board().objects[2];
  EXPECT_EQ(guard.glyph, 'C');
  EXPECT_EQ(objectScript(2), (std::vector<std::string>{"!@guard"}));
  EXPECT_EQ(objectScript(3), (std::vector<std::string>{"@x"}));

  EXPECT_EQ(brush().target, BrushTarget::Object) << "a copy of the last object edited";
  EXPECT_EQ(brush().objectName, "Guard          ");
  EXPECT_EQ(brush().code, 'C');
  EXPECT_EQ(brush().foreground, 12);
  EXPECT_EQ(brush().background, 1);
  EXPECT_EQ(boardCell(39, 7), cellOf(197, 31, 1)) << "the board is redrawn with the cursor";

  // The brush now carries Guard's edited script and glyph, so a space is enough to place a copy.
  // Slots 1 to 3 are taken, which leaves slot 4.
  press({keys::Right, " "});
  resumeIdle();
  const BoardObject& copy = board().objects[4];
  EXPECT_EQ(copy.active, 1);
  EXPECT_EQ(copy.x, 40);
  EXPECT_EQ(copy.name, "Guard          ");
  EXPECT_EQ(objectScript(4), (std::vector<std::string>{"!@guard"}));
}

// The loader marks every slot of a file active, also the nine the editor saved empty.
TEST_F(ObjectTest, ABoardTheEditorSavedTakesNewObjectsInItsEmptySlots) {
  startIdle();
  makeObjectBrush({});
  // The space puts the object in slot 1, so the saved file has one real object ahead of its empty
  // slots.
  press({" ", "s"});
  type("mine");
  press({keys::Enter});
  resumeIdle();
  editor.chooseFile = [](TextScreen&) { return std::string("mine.tmk"); };
  // The brush made before the save is still in hand after the open, so the space places the same
  // object again, one cell right of the start.
  press({"o", keys::Right, " "});  // the open puts the cursor on the start, 1, 1
  resumeIdle();
  ASSERT_EQ(board().objects[2].active, 1);
  // The flag alone would prove little, as loading sets it for empty slots too. The position and
  // the script show that slot 2 was really filled.
  EXPECT_EQ(board().objects[2].x, 2);
  EXPECT_EQ(objectScript(2), std::vector<std::string>{"@noname"});
  EXPECT_EQ(boardCell(2, 1, terrainPage).character, 1);
}

TEST_F(ObjectTest, AnItemOrCreatureOnTheObjectsCellSetsTheBrushAfterTheEdit) {
  startIdle();
  // The three things on this cell have different colours, 11, 4 and 6, so the brush's foreground
  // tells which one it was taken from. The creature wins over both the item and the object just
  // edited.
  BoardPlan plan = boardStartingAt(10, 3, {{"Sage", 10, 3, 11, 0, 65, {"@sage"}}});
  plan.creatures = {{CreatureKind::Ruffian, 10, 3, 4, 0}};
  plan.items = {{ItemKind::Torch, 10, 3, 6, 0}};
  openBoard(plan);
  press({keys::Enter, keys::Enter, "x", keys::Esc});
  resumeIdle();
  EXPECT_EQ(objectScript(1), (std::vector<std::string>{"x@sage"}));
  EXPECT_EQ(brush().target, BrushTarget::Creature);
  EXPECT_EQ(brush().code, CreatureKind::Ruffian);
  EXPECT_EQ(brush().foreground, 4);
}

TEST_F(ObjectTest, AnObjectWithoutLinesShowsAnEmptyWindow) {
  startIdle();
  openBoard(boardStartingAt(5, 5, {{"Mute", 5, 5, 15, 0, 2, {}}}));
  press({keys::Enter, keys::Enter, "a", "b", "c"});
  resumeIdle();  // stops in the script editor
  // The row stays blank even after three typed characters. They are not lost:
  // TextTypedInAnEmptyScriptIsKept finds them in the script after Esc.
  EXPECT_EQ(shownRow(5, 12, 70), std::string(59, ' '));
}

// A line from a hand-made file may be longer than the editor makes them: it is shown as far as
// column 80, and the rows below keep their own lines.
TEST_F(ObjectTest, ALongLineIsShownUpToColumn80) {
  startIdle();
  // The 68 letters fill columns 12 to 79, so 'b' is the last character that fits, in column 80,
  // and 'c' would be the first to spill over.
  const std::string longLine = std::string(68, 'a') + "bc" + std::string(100, 'd');
  openBoard(boardStartingAt(5, 5, {{"Long", 5, 5, 15, 0, 2, {longLine, "second"}}}));
  press({keys::Enter, keys::Enter});
  resumeIdle();  // stops in the script editor
  EXPECT_EQ(shownRow(5, 12, 80), std::string(68, 'a') + "b");
  // Text that wrapped would continue at the left edge of the next row, where these columns would
  // show the d's.
  EXPECT_EQ(shownRow(6, 1, 11).find('d'), std::string::npos);
  EXPECT_EQ(shownRow(6, 12, 18), "second ");
  // Opening and closing the script without typing must not cut the line to the 59 characters the
  // editor allows when typing.
  press({keys::Enter, keys::Enter, keys::Esc});
  resumeIdle();
  EXPECT_EQ(objectScript(1), (std::vector<std::string>{longLine, "second"}));
}

// An object without lines shows an empty box; what is typed there is what the script becomes.
TEST_F(ObjectTest, TextTypedInAnEmptyScriptIsKept) {
  startIdle();
  openBoard(boardStartingAt(5, 5, {{"Mute", 5, 5, 15, 0, 2, {}}}));
  press({keys::Enter, keys::Enter, "a", "b", "c", keys::Esc});
  resumeIdle();
  EXPECT_EQ(objectScript(1), (std::vector<std::string>{"abc"}));
  // The cursor starts before the "abc" kept from the first edit, so the new letters go in front of
  // it. Enter then pushes the whole line "abcabc" down under an empty one.
  press({keys::Enter, keys::Enter, "a", "b", "c", keys::Enter, keys::Esc});
  resumeIdle();
  EXPECT_EQ(objectScript(1), (std::vector<std::string>{"", "abcabc"}));
}

// F1 shows the script commands in the box; Esc brings the script back at the line it was on.
TEST_F(ObjectTest, F1InTheScriptEditorShowsTheScriptCommands) {
  InTempDir folder;
  // Of the two sections the box must show the one under "$Scripts", and its heading appears
  // without the leading '&'.
  writeFile("help.dat", crlfLines({"$Index", "The index", "*", "$Scripts", "&OBJECT SCRIPTS",
                                   "#end waits here", "*"}));
  startIdle();
  openBoard(boardStartingAt(5, 5, {{"Sage", 5, 5, 15, 0, 2, {"@sage", ";touch", "#end"}}}));
  press({keys::Enter, keys::Enter, keys::Down, keys::F1});
  resumeIdle();
  EXPECT_EQ(shownRow(5, 12, 25), "OBJECT SCRIPTS");
  EXPECT_EQ(shownRow(6, 12, 26), "#end waits here");
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));

  // The previous run ended inside the help text, so the script is opened again from the main loop.
  press({keys::Enter, keys::Enter, keys::Down, keys::F1, keys::Esc});
  resumeIdle();
  EXPECT_EQ(shownRow(5, 11, 17), ">;touch");
  EXPECT_EQ(shownRow(6, 12, 15), "#end");
  EXPECT_EQ(shownRow(22, 3, 21), "F1) Script commands");
  press({keys::Enter, keys::Enter, keys::Down, keys::F1, keys::Esc, "x", keys::Esc});
  resumeIdle();
  // The "x" lands in front of ";touch", which shows that the help text gave back both the line and
  // the column of the cursor.
  EXPECT_EQ(objectScript(1), (std::vector<std::string>{"@sage", "x;touch", "#end"}));
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
}

TEST_F(ObjectTest, AnObjectWithANegativeLineCountHasNoLines) {
  startIdle();
  std::string text = boardStartingAt(5, 5, {{"Odd", 5, 5, 15, 0, 1, {}}}).text();
  // The object has no lines, so its line count is the last number in the file. This makes sure of
  // that before the text is changed.
  ASSERT_EQ(text.substr(text.size() - 5), " 0 \r\n");
  // The blank in front of the 0 gives way to the minus sign, so the five characters become five
  // others and nothing else in the file moves.
  text.replace(text.size() - 5, 5, "-1 \r\n");
  writeFile("odd.tbk", text);
  editor.chooseFile = [](TextScreen&) { return std::string("odd.tbk"); };
  press({"o", keys::Enter, keys::Enter, keys::Esc});
  resumeIdle();
  // After the script has been opened and closed the count is 0, not -1, in the object as well as
  // in the brush copied from it.
  EXPECT_EQ(board().objects[1].lineCount, 0);
  EXPECT_EQ(brush().lineCount, 0);
}

}  // namespace
}  // namespace tarn::test
