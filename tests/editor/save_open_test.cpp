/*
 * Drives the editor through its save, open and new-board keys inside a temporary folder, then
 * checks the files written, the board in memory and the rows on screen. A test queues keys with
 * press, type or save, and resumeIdle lets the editor use them up; the file picker is replaced by
 * a function that returns a set name. Saved files are compared with a text built here value by
 * value, or loaded again as the game would load them. Names are relative, so they depend on the
 * temporary folder being the current one.
 */
#include <filesystem>

#include "editor/save_open.h"
#include "editor_fixture.h"
#include "tests/support/hostile_files.h"
#include "world/board_file.h"

namespace tarn::test {
namespace {

// The file of a freshly reset editor board, value by value.
std::string resetBoardFile(const std::string& title) {
  // Numbers are written with a blank on both sides, and a minus sign takes the place of the
  // leading blank, as in "-1 " below.
  std::vector<std::string> lines = {" 1.71 ", title, " 1 ", " 1 ", " 100 ", " 100 ", " 0 ",
                                    " 0 ",    " 0 ", " 0 ", " 0 ", " 0 ",   " 0 "};
  // 78 by 13 cells at three lines each make 3042 lines.
  for (int cell = 0; cell < 78 * 13; ++cell) lines.insert(lines.end(), {" 2 ", " 0 ", " 0 "});
  // Each of the three tables is its slot count followed by that many full records, so an empty
  // board writes them too: 20 records of 7 values, 50 of 5, and 10 objects of a name and 6 values.
  lines.push_back(" 20 ");
  lines.insert(lines.end(), 20 * 7, " 0 ");
  lines.push_back(" 50 ");
  lines.insert(lines.end(), 50 * 5, " 0 ");
  lines.push_back(" 10 ");
  for (int object = 0; object < 10; ++object) {
    // An object's name takes 15 characters in the file, so an unused slot has 15 blanks rather
    // than an empty line.
    lines.push_back(std::string(15, ' '));
    lines.insert(lines.end(), {" 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "-1 "});
  }
  return crlfLines(lines);
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives entries in no set order. Sorting compares bytes, so a leading dot
  // comes before capitals and capitals before small letters; the expected lists below follow that.
  std::sort(names.begin(), names.end());
  return names;
}

// The line character takes several bytes in UTF-8, so it is appended as a string; length counts
// screen columns, not bytes.
std::string rule(int length) {
  std::string line;
  for (int i = 0; i < length; ++i) line += "─";
  return line;
}

class SaveOpen : public EditorTest {
 protected:
  InTempDir folder;

  void pickerChooses(const std::string& name) {
    // The name is captured by value because the function is called long after pickerChooses has
    // returned. Clearing the screen makes the tests notice when the editor fails to draw its board
    // again after the picker.
    editor.chooseFile = [name](TextScreen& screen) {
      screen.clearScreen();
      return name;
    };
  }
};

// Which file the board is: its name stands at the right of the title's row once it has been
// saved or opened, cut to the room the title leaves.
TEST_F(SaveOpen, TheFilesNameStandsBesideTheTitle) {
  std::filesystem::create_directory("levels");
  BoardPlan plan;
  plan.title = "Cellar";
  plan.writeTo("levels/cellar.tbk");
  startIdle("Hall");
  // The row must fill 80 columns: 14 up to the end of the title, 65 of rule and the closing
  // corner. With a file name, 54 of rule and 12 for " hall.tmk ─┤" make up the same 66.
  EXPECT_EQ(shownRow(18, 1, 80), "├─<<< Hall >>>" + rule(65) + "┤") << "no file yet";
  save("levels/hall");
  resumeIdle();
  EXPECT_EQ(shownRow(18, 1, 80), "├─<<< Hall >>>" + rule(54) + " hall.tmk ─┤");
  pickerChooses("missing.tbk");
  press({"o"});
  resumeIdle();
  // The failed open must not take over the name: the next save target shown is still the file the
  // board came from.
  EXPECT_EQ(shownRow(18, 60, 80), rule(9) + " hall.tmk ─┤") << "an open that read nothing";
  pickerChooses("levels/cellar");
  press({"o"});
  resumeIdle();
  EXPECT_EQ(shownRow(18, 1, 80), "├─<<< Cellar >>>" + rule(50) + " cellar.tbk ─┤");
  const std::string title(50, 't');
  press({"\\", "t"});
  type(title);
  press({keys::Enter, keys::Enter});
  save("a_long_name_for_a_board");
  resumeIdle();
  // The title takes the row up to column 60, so the 27 characters of the full file name are cut to
  // 11 and three dots, which ends the row at column 80 again.
  EXPECT_EQ(shownRow(18, 1, 80), "├─<<< " + title + " >>>── a_long_name... ─┤");
}

// "n" starts again on an empty board under a new name, without a restart; what the board had
// that was not saved is kept as an open keeps it.
TEST_F(SaveOpen, NStartsANewBoardAndKeepsTheUnsavedOne) {
  startIdle("Hall");
  press({" "});
  save("hall");
  press({keys::Right, " ", "n"});
  type("Cel");
  resumeIdle();  // at the prompt
  EXPECT_EQ(shownRow(16, 2, 79), " Enter Name for room: Cel" + std::string(53, ' '));
  // The board is replaced on Enter, not when the prompt opens, so a prompt left halfway loses
  // nothing.
  EXPECT_EQ(board().boardName, "Hall");
  // The stopped prompt is dropped and the editor is back at its main keys, so this moves on from x
  // 40 and places a second unsaved wall before asking again.
  press({keys::Right, " ", "n"});
  type("Cellar");
  press({keys::Enter});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Cellar");
  EXPECT_EQ(shownRow(18, 1, 80), "├─<<< Cellar >>>" + rule(63) + "┤") << "no file yet";
  EXPECT_EQ(note(), "Unsaved changes kept in unsaved.tmk");
  EXPECT_EQ(shownRow(16, 3, 58), "C) Change Foreground Color    B) Change Background Color");
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Space);
  EXPECT_EQ(board().cells[40][7].kind, TerrainKind::Space);
  EXPECT_EQ(boardCell(39, 7), cellOf(197, 31, 1)) << "the cursor in the middle, on the start";
  Board kept;
  loadBoard(kept, "unsaved.tmk", Program::Game);
  EXPECT_EQ(kept.boardName, "Hall");
  // The wall at x 40 was placed after the save to hall.tmk, so finding it shows that the kept file
  // holds the later state.
  EXPECT_EQ(kept.cells[40][7].kind, TerrainKind::Normal);
  press({"u"});
  resumeIdle();
  EXPECT_EQ(note(), "Nothing to undo") << "a new history";
  // Enter on an empty name gives "Untitled". The board left behind had no changes, so no second
  // recovery file appears in the list below.
  press({"n", keys::Enter});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Untitled");
  EXPECT_EQ(note(), "") << "nothing to keep";
  EXPECT_EQ(filesIn(folder.dir().path()),
            (std::vector<std::string>{".unsaved.kept", "hall.tmk", "unsaved.tmk"}));
}

// The extension is matched without regard to case and needs its dot: "xtbk" gains ".tmk", while
// ".tmk" alone already counts as ending in it. Another extension is kept and added to, as in
// castle.txt.tmk.
TEST(SaveFileName, AddsTmkUnlessTheNameEndsInABoardExtension) {
  struct Case {
    std::string typed, file;
  } cases[] = {{"castle", "castle.tmk"},
               {"CASTLE.TBK", "CASTLE.TBK"},
               {"Castle.Tmk", "Castle.Tmk"},
               {"castle.txt", "castle.txt.tmk"},
               {"tbk", "tbk.tmk"},
               {"xtbk", "xtbk.tmk"},
               {"levels/one", "levels/one.tmk"},
               {".tmk", ".tmk"}};
  for (const Case& c : cases) EXPECT_EQ(saveFileName(c.typed), c.file) << c.typed;
}

TEST_F(SaveOpen, AFreshBoardSavesAsTheExactEmptyFile) {
  startIdle("");
  save("castle");
  resumeIdle();
  // The folder holds the one file, so the save leaves no temporary file behind.
  EXPECT_EQ(filesIn(folder.dir().path()), std::vector<std::string>{"castle.tmk"});
  EXPECT_TRUE(readFile("castle.tmk") == resetBoardFile("Untitled"));
}

// An opened board's title is cut to the 50 characters the editor keeps; a cut that ends in a
// blank must not keep it, or the saved file's title reads back otherwise than the board it was
// saved from.
TEST_F(SaveOpen, ATitleCutAtABlankSavesAsItReadsBack) {
  BoardPlan plan;
  // The first 50 characters are 49 letters and the blank, so the cut title ends up 49 long.
  plan.title = std::string(49, 'w') + " and more";
  plan.writeTo("long.tbk");
  startIdle("Hall");
  pickerChooses("long.tbk");
  press({"o"});
  resumeIdle();
  EXPECT_EQ(board().boardName, std::string(49, 'w'));
  save("again");
  resumeIdle();
  Board reread;
  loadBoard(reread, "again.tmk", Program::Editor);
  EXPECT_TRUE(boardFileText(reread) == boardFileText(board()));
}

TEST_F(SaveOpen, NamesWithABoardExtensionAreWrittenAsTyped) {
  startIdle("Keep");
  save("CASTLE.TBK");
  save("castle.txt");
  save("Castle.Tmk");
  resumeIdle();
  EXPECT_EQ(filesIn(folder.dir().path()),
            (std::vector<std::string>{"CASTLE.TBK", "Castle.Tmk", "castle.txt.tmk"}));
  EXPECT_TRUE(readFile("CASTLE.TBK") == resetBoardFile("Keep"));
}

TEST_F(SaveOpen, AsksForTheNameAtRow16) {
  startIdle();
  press({"s"});
  type("cas");
  resumeIdle();  // stops inside the prompt
  EXPECT_EQ(shownRow(16, 3, 22), "Enter save name: cas");
  EXPECT_EQ(cellAt(16, 3), cellOf('E', 15, 0));
}

// Help interrupts the prompt after "my" and "room" follows it, so the name must come out as
// "myroom", with neither part lost or echoed elsewhere.
TEST_F(SaveOpen, F1AtTheSavePromptLeavesThePromptAndTheBoardAsTheyWere) {
  writeFile("help.dat", "$Index\r\nHelp text\r\n*\r\n");
  startIdle();
  press({keys::Right});
  resumeIdle();
  const std::vector<std::string> board = dumpRows(screen, gamePage, 2, 14);
  press({"s"});
  type("my");
  press({keys::F1});
  type("room");
  resumeIdle();  // stops inside the prompt
  EXPECT_EQ(shownRow(16, 3, 25), "Enter save name: myroom");
  EXPECT_EQ(dumpRows(screen, gamePage, 2, 14), board) << "nothing was echoed onto the board";

  // The first run stopped inside the prompt, which was dropped, so the name is typed again in
  // full, this time with Enter to save it.
  press({"s"});
  type("my");
  press({keys::F1});
  type("room");
  press({keys::Enter});
  resumeIdle();
  EXPECT_EQ(filesIn(folder.dir().path()), (std::vector<std::string>{"help.dat", "myroom.tmk"}));
  // F1 must still be trapped once the prompt has closed, or help could not be called from the
  // editor any more.
  EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
}

TEST_F(SaveOpen, AnEmptyNameEndsTheEditorWithoutSaving) {
  startIdle();
  press({" ", "s", keys::Enter});
  EXPECT_TRUE(resume()) << "the editor ended";
  // The placed wall is not written anywhere here: resume runs the editor alone, and keeping
  // unsaved changes is a separate step that follows it.
  EXPECT_TRUE(filesIn(folder.dir().path()).empty());
}

TEST_F(SaveOpen, SavingRedrawsAndTheStatusRewriteRestoresTheHints) {
  startIdle();
  press({keys::Right});
  save("castle");
  resumeIdle();
  // The prompt used row 16, where these hints stand, so they have to be written again after the
  // save.
  EXPECT_EQ(shownRow(16, 3, 58), "C) Change Foreground Color    B) Change Background Color");
  EXPECT_EQ(boardCell(40, 7), cellOf(197, 31, 1));
}

TEST_F(SaveOpen, AFailedSaveChangesNothingAndTheEditorGoesOn) {
  startIdle("First");
  press({" "});
  save("no/such/folder/castle");
  // A key after the failed save shows that the editor still takes input: the cursor goes from x 39
  // to 40.
  press({keys::Right});
  resumeIdle();
  EXPECT_TRUE(filesIn(folder.dir().path()).empty());
  EXPECT_EQ(display().cursorX, 40);
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Normal);
  EXPECT_EQ(board().boardName, "First");
}

TEST_F(SaveOpen, TheNoteRowSaysWhetherTheBoardWasSaved) {
  const std::string longFolder(70, 'd');
  struct Case {
    std::string typed, note;
  } cases[] = {
      {"castle", "Saved"},
      {"no/such/folder/castle", "Not saved: cannot write no/such/folder/castle.tmk"},
      {longFolder + "/x", ("Not saved: cannot write " + longFolder).substr(0, 77)},
  };
  startIdle();
  for (const Case& c : cases) {
    save(c.typed);
    resumeIdle();
    EXPECT_EQ(note(), c.note);
    EXPECT_EQ(cellAt(22, 3), cellOf(c.note[0], 14, 1));
  }
  EXPECT_EQ(filesIn(folder.dir().path()), std::vector<std::string>{"castle.tmk"});
  press({keys::Right});
  resumeIdle();
  EXPECT_EQ(note(), "") << "the next key clears the note";
}

// A save over a board keeps what the designer chose for its file: a read-only board is refused
// and left whole, a private one stays private, a linked one is saved through its link.
TEST_F(SaveOpen, ASaveKeepsWhatTheDesignerChoseForTheFile) {
  namespace fs = std::filesystem;
  // The link's target lies in a second folder, so a save that replaced the link with a new file
  // would show up in the link, in the target's text or in one of the two listings.
  const TempDir shelf;
  writeFile("locked.tbk", "the locked board");
  fs::permissions("locked.tbk", fs::perms(0444));
  writeFile("private.tbk", "the private board");
  fs::permissions("private.tbk", fs::perms(0600));
  writeFile(shelf.file("real.tbk"), "the shelved board");
  fs::permissions(shelf.file("real.tbk"), fs::perms(0640));
  fs::create_symlink(shelf.file("real.tbk"), "linked.tbk");
  startIdle("Kept");
  const struct {
    std::string typed, note;
  } saves[] = {
      {"locked.tbk", "Not saved: locked.tbk is read-only"},
      {"private.tbk", "Saved"},
      {"linked.tbk", "Saved"},
  };
  for (const auto& save : saves) {
    // The loop variable hides the fixture's save method, hence the this.
    this->save(save.typed);
    resumeIdle();
    EXPECT_EQ(note(), save.note) << save.typed;
  }
  // The modes are checked along with the text, because a save that writes a new file and renames
  // it over the old one could keep the text right and lose the mode.
  EXPECT_EQ(fs::status("locked.tbk").permissions(), fs::perms(0444));
  EXPECT_EQ(readFile("locked.tbk"), "the locked board");
  EXPECT_EQ(fs::status("private.tbk").permissions(), fs::perms(0600));
  EXPECT_EQ(readFile("private.tbk"), resetBoardFile("Kept"));
  EXPECT_EQ(fs::read_symlink("linked.tbk"), shelf.file("real.tbk"));
  EXPECT_EQ(readFile(shelf.file("real.tbk")), resetBoardFile("Kept"));
  EXPECT_EQ(fs::status(shelf.file("real.tbk")).permissions(), fs::perms(0640));
  EXPECT_EQ(filesIn(folder.dir().path()),
            (std::vector<std::string>{"linked.tbk", "locked.tbk", "private.tbk"}));
  EXPECT_EQ(filesIn(shelf.path()), std::vector<std::string>{"real.tbk"});
}

TEST_F(SaveOpen, ABoardMadeInTheEditorPlaysInTheGame) {
  startIdle("Keep");
  // Walls in draw mode, a yellow key and door, a Ruffian, an object with a two-line script.
  press({"t", "1", "l", keys::Esc, keys::Tab, keys::Right, keys::Right, keys::Right, keys::Tab});
  // The run of "c" brings the brush's foreground round to 14. The door below is placed without
  // touching the colour again, so it must come out in 14 too.
  press({keys::Down, "t", "4", "k", keys::Esc, "c", "c", "c", "c", "c", "c",
         "c",        "c", "c", "c", "c",       "c", "c", "c", "c", " "});
  press({keys::Down, "t", "4", "d", keys::Esc, " "});
  press({keys::Down, "t", "2", "r", keys::Esc, " "});
  press({keys::Down, "t", "3", "o", keys::Right, keys::Enter});
  press({keys::Down, keys::Enter});
  type("#end");
  press({keys::Esc, keys::Esc, keys::Esc, " "});
  // Two steps left of the object at (42, 11) is (40, 11), which becomes the player's start.
  press({keys::Left, keys::Left, "t", "3", "p", keys::Esc, keys::Esc});
  save("keep");
  resumeIdle();

  Board game;
  loadBoard(game, "keep.tmk", Program::Game);
  EXPECT_EQ(game.boardName, "Keep");
  EXPECT_EQ(game.player.x, 40);
  EXPECT_EQ(game.player.y, 11);
  for (int x : {40, 41, 42}) EXPECT_EQ(game.cells[x][7].kind, TerrainKind::Line);
  EXPECT_EQ(game.items[1].kind, ItemKind::Key);
  EXPECT_EQ(game.items[1].foreground, 14);
  EXPECT_EQ(game.items[1].y, 8);
  EXPECT_EQ(game.items[2].kind, ItemKind::Door);
  EXPECT_EQ(game.items[2].foreground, 14);
  // The counts are those of the slots in the file, not of what was placed; slots are used from 1,
  // so the single Ruffian is creature 1.
  EXPECT_EQ(game.creatureCount, 20);
  EXPECT_EQ(game.creatures[1].kind, CreatureKind::Ruffian);
  EXPECT_EQ(game.creatures[1].alive, 1);
  EXPECT_EQ(game.objectCount, 10);
  const BoardObject& object = game.objects[1];
  EXPECT_EQ(object.active, 1);
  EXPECT_EQ(object.x, 42);
  EXPECT_EQ(object.y, 11);
  EXPECT_EQ(object.glyph, 2);
  // The name is stored without its "@" and padded with blanks to 15 characters, while the script
  // line keeps it as typed.
  EXPECT_EQ(object.name, "noname         ");
  ASSERT_EQ(object.lineCount, 2);
  EXPECT_EQ(game.scriptLines[1][1], "@noname");
  EXPECT_EQ(game.scriptLines[1][2], "#end");
}

TEST_F(SaveOpen, OpenLoadsThePickedBoardAndPutsTheCursorOnItsStart) {
  BoardPlan plan;
  plan.title = "Level Two";
  plan.startX = 12;
  plan.startY = 9;
  plan.cells = {{12, 3, TerrainKind::Solid, 4, 0}};
  plan.objects = {{"Sage", 30, 4, 11, 0, 65, {"@sage"}}};
  plan.writeTo("LEVEL2.tbk");
  startIdle();
  // An object in slot 2 before the open stays: the editor does not reset for a load.
  press({"t", "3", "o", keys::Enter, keys::Esc, keys::Esc, keys::Esc, " ", " "});
  resumeIdle();
  pickerChooses("LEVEL2");
  press({"o"});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Level Two");
  EXPECT_EQ(board().cells[12][3].kind, TerrainKind::Solid);
  EXPECT_EQ(display().cursorX, 12);
  EXPECT_EQ(display().cursorY, 9);
  EXPECT_EQ(board().objectCount, 10);
  EXPECT_EQ(board().objects[1].name, "Sage           ");
  // The file has one object, which takes slot 1. Slot 2 is not touched by the load and still holds
  // the object placed at x 39.
  EXPECT_EQ(board().objects[2].active, 1);
  EXPECT_EQ(board().objects[2].x, 39);
  EXPECT_EQ(shownRow(18, 3, 19), "<<< Level Two >>>");
  EXPECT_EQ(boardCell(12, 3), cellOf(219, 4, 0));
  EXPECT_EQ(boardCell(12, 9), cellOf(197, 31, 1));
  EXPECT_EQ(shownRow(16, 3, 58), "C) Change Foreground Color    B) Change Background Color");
}

TEST_F(SaveOpen, OpenFollowsTheExtensionRules) {
  BoardPlan plan;
  plan.title = "Loaded";
  for (const char* name : {"a.tbk", "b.TMK", "c.tbk", "NOTES.TXT", "d.tbk"}) plan.writeTo(name);
  // Missing means the editor went to load a file that is not there; NotTried means it turned the
  // name down before that. "c" finds c.tbk, but "d." is not completed to d.tbk, and NOTES.TXT is
  // turned down though it exists.
  enum Result { Loads, Missing, NotTried };
  struct Case {
    std::string picked;
    Result result;
  } cases[] = {{"a.tbk", Loads}, {"b.TMK", Loads}, {"c", Loads},        {"NOTES.TXT", NotTried},
               {"", NotTried},   {"d.", Missing},  {"nowhere", Missing}};
  for (const Case& c : cases) {
    MemoryScreen screen;
    EditorState editor(screen);
    editor.chooseFile = [&c](TextScreen& s) {
      s.clearScreen();
      return c.picked;
    };
    screen.typeText("Room\rt1s\x1b o");
    // The run is false because the editor did not end; it was still waiting when the keys ran out.
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    const bool loaded = c.result == Loads;
    EXPECT_EQ(editor.board.boardName, loaded ? "Loaded" : "Room") << c.picked;
    EXPECT_EQ(editor.board.cells[39][7].kind, loaded ? TerrainKind::Space : TerrainKind::Solid)
        << c.picked;
    // A load, even of a file that is not there, puts the cursor on the player's start.
    const bool tried = c.result != NotTried;
    EXPECT_EQ(editor.display.cursorX, tried ? 1 : 39) << c.picked;
    // The board in memory is drawn again over the picker's cleared screen.
    EXPECT_EQ(screen.page(gamePage)[8][40].character, !tried ? 197 : loaded ? 32 : 219) << c.picked;
    EXPECT_EQ(screen.page(gamePage)[18][3].character, '<') << c.picked;
  }
}

// What the player picks by hand may be a link that leads anywhere, but only to a regular file:
// anything else leaves the board as it was and says why on the note row.
TEST_F(SaveOpen, OpenRefusesWhatIsNoRegularFileAndSaysWhy) {
  for (HostileKind kind : hostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    // The board extension gets the name past the extension rule, so the refusal comes from what
    // the file is.
    const std::string name = hostileName(kind) + ".tbk";
    plantHostile(kind, name);
    MemoryScreen screen;
    EditorState editor(screen);
    editor.chooseFile = [&name](TextScreen& s) {
      s.clearScreen();
      return name;
    };
    screen.typeText("Room\rt1s\x1b o");
    ASSERT_FALSE(runs([&] { runEditorProgram(editor); }));
    EXPECT_EQ(editor.board.boardName, "Room");
    EXPECT_EQ(editor.board.cells[39][7].kind, TerrainKind::Solid);
    EXPECT_EQ(editor.note, name + " " + hostileRefusal(kind));
  }
}

TEST_F(SaveOpen, OpenFollowsALinkThePlayerPicksOutOfTheFolder) {
  const TempDir elsewhere;
  BoardPlan plan;
  plan.title = "Far Away";
  plan.writeTo(elsewhere.file("far.tbk"));
  std::filesystem::create_symlink(elsewhere.file("far.tbk"), "far.tbk");
  startIdle();
  pickerChooses("far.tbk");
  press({"o"});
  resumeIdle();
  // The title exists only in the file outside the folder, so it proves that the link was followed.
  EXPECT_EQ(board().boardName, "Far Away");
}

TEST_F(SaveOpen, LongNamesAreCutTo50AfterAnOpen) {
  BoardPlan plan;
  plan.title = std::string(70, 'x');
  plan.writeTo("long.tbk");
  startIdle();
  pickerChooses("long.tbk");
  press({"o"});
  resumeIdle();
  EXPECT_EQ(board().boardName, std::string(50, 'x'));
  // Saving and loading again shows that the cut title is what goes into the file, not the 70
  // characters first read.
  save("long2");
  resumeIdle();
  Board game;
  loadBoard(game, "long2.tmk", Program::Game);
  EXPECT_EQ(game.boardName, std::string(50, 'x'));
}

}  // namespace
}  // namespace tarn::test
