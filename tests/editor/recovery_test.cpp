#include <filesystem>

#include "editor/editing_steps.h"
#include "editor/recovery_record.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// The farewell expected whenever the file was written; an empty farewell goes with a session that
// kept nothing.
const std::string kept = "Unsaved changes kept in unsaved.tmk";

class Recovery : public EditorTest {
 protected:
  InTempDir folder;
  EditorEnding ending;

  // The room name, for the session to come.
  void nameRoom(std::string_view room = "Room") {
    type(room);
    pressOne(keys::Enter);
  }
  // Runs the whole program on the keys pressed so far; true when it ended.
  bool session() {
    // The result is false when the scripted keys run out first, so a test has to queue a quitting
    // key or make the screen close. Read ending only after a true result.
    return runs([this] { ending = runEditorSession(editor); });
  }
  // A wall, a key and an object with a two-line script, side by side from the cursor.
  void placeWallKeyAndObject() {
    // From the first cursor position, column 39 in row 7, the wall lands on 39, the key on 40 and
    // the object on 41.
    press({"t", "1", "s", keys::Esc, " ", keys::Right, "t", "4", "k", keys::Esc, " ", keys::Right});
    press({"t", "3", "o", keys::Enter, keys::Down, keys::Enter});
    type("#end");
    press({keys::Esc, keys::Esc, keys::Esc, " "});
  }
};

TEST_F(Recovery, EveryQuittingKeyKeepsTheChanges) {
  const std::vector<std::string> quits[] = {{keys::Esc}, {"q"}, {"Q"}, {"s", keys::Enter}};
  for (const std::vector<std::string>& quit : quits) {
    SCOPED_TRACE(quit.front());
    // A fresh screen and editor for each way of quitting, so changes from an earlier round cannot
    // count.
    MemoryScreen screen;
    EditorState editor(screen);
    screen.typeText("Hall\rt1s\x1b ");
    screen.pressKey(keys::Right);
    screen.typeText("t4k\x1b ");
    for (const std::string& key : quit) screen.pressKey(key);
    EditorEnding ending;
    ASSERT_TRUE(runs([&] { ending = runEditorSession(editor); }));
    EXPECT_EQ(ending.farewell, kept);
    EXPECT_EQ(ending.status, 0);
    ASSERT_TRUE(fs::exists("unsaved.tmk"));
    EXPECT_TRUE(readFile("unsaved.tmk") == fileTextOf(editor.board));
    // Without this, the next round's existence check could pass on the file of this round.
    fs::remove("unsaved.tmk");
  }
}

TEST_F(Recovery, TheRecoveryFileOpensAsTheSameBoardInTheGameAndTheEditor) {
  nameRoom("Tarn Hall");
  placeWallKeyAndObject();
  press({"q"});
  ASSERT_TRUE(session());
  EXPECT_EQ(ending.farewell, kept);
  const std::string edited = fileTextOf(board());

  Board game;
  loadBoard(game, "unsaved.tmk", Program::Game);
  EXPECT_TRUE(fileTextOf(game) == edited);
  EXPECT_EQ(game.boardName, "Tarn Hall");
  EXPECT_EQ(game.cells[39][7].kind, TerrainKind::Solid);
  EXPECT_EQ(game.items[1].kind, ItemKind::Key);
  EXPECT_EQ(game.objects[1].x, 41);
  EXPECT_EQ(game.scriptLines[1][2], "#end");

  MemoryScreen again;
  EditorState reopened(again);
  reopened.chooseFile = [](TextScreen&) { return std::string("unsaved.tmk"); };
  again.typeText("Other\ro");
  // No quitting key is queued, so the editor is still waiting when the keys run out and the run
  // does not end.
  ASSERT_FALSE(runs([&] { runEditorProgram(reopened); }));
  EXPECT_TRUE(fileTextOf(reopened.board) == edited);
  // The screen is one column and one row further than the board: cell (39, 7) shows at column 40
  // of row 8.
  EXPECT_EQ(rowText(again, gamePage, 8, 40, 42), "█√☺");
}

TEST_F(Recovery, ItGoesToTheFolderTheEditorStartedIn) {
  fs::create_directory("levels");
  editor.chooseFile = [](TextScreen&) {
    // The folder stays changed after the cancelled pick, so a relative name resolved only at the
    // end would put the file into levels.
    fs::current_path("levels");
    return std::string();
  };
  nameRoom();
  press({" ", "o", "q"});
  ASSERT_TRUE(session());
  EXPECT_TRUE(fs::exists(folder.dir().path() / "unsaved.tmk"));
  EXPECT_FALSE(fs::exists(folder.dir().path() / "levels" / "unsaved.tmk"));
}

TEST(RecoveryCases, OnlyChangesSinceTheLastSaveOrOpenAreKept) {
  struct Case {
    std::string what;
    std::vector<std::string> keys;
    std::string picked;     // what the file picker chooses
    bool keeps;             // when the editor quits
    bool openKept = false;  // an open kept the changes before it, in unsaved.tmk
  } cases[] = {
      {"no key", {}, "", false},
      {"keys that change nothing",
       {keys::Right, "c", "t", "1", "w", keys::Esc, "`", "u"},
       "",
       false},
      {"a placement", {" "}, "", true},
      {"a save", {" ", "s", "x", keys::Enter}, "", false},
      {"a change after the save", {" ", "s", "x", keys::Enter, keys::Right, " "}, "", true},
      {"an undo after the save", {" ", "s", "x", keys::Enter, "u"}, "", true},
      {"a failed save", {" ", "s", "no/such/x", keys::Enter}, "", true},
      {"an open", {" ", "o"}, "level.tbk", false, true},
      {"an open without changes", {"o"}, "level.tbk", false},
      {"a cancelled open", {" ", "o"}, "", true},
      {"an open of a missing file", {" ", "o"}, "missing.tbk", true},
      {"a stroke still drawing", {keys::Tab, keys::Right}, "", true},
      {"a placement undone", {" ", "u"}, "", false},
      {"a placement after the save undone",
       {" ", "s", "x", keys::Enter, keys::Right, " ", "u"},
       "",
       false},
      {"a placement after an open undone", {" ", "o", " ", "u"}, "level.tbk", false, true},
      {"an undo and a redo after the save", {" ", "s", "x", keys::Enter, "u", "r"}, "", false},
      {"a placement painted over with what was there",
       {" ", "s", "x", keys::Enter, "t", "1", "w", keys::Esc, " ", "t", "1", "n", keys::Esc, " "},
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InTempDir folder;
    BoardPlan().writeTo("level.tbk");
    MemoryScreen screen;
    EditorState editor(screen);
    editor.chooseFile = [&c](TextScreen&) { return c.picked; };
    screen.typeText("Room\r");
    for (const std::string& key : c.keys) {
      if (key.size() > 2) {
        screen.typeText(key);
      } else {
        screen.pressKey(key);
      }
    }
    screen.pressKey("q");
    EditorEnding ending;
    ASSERT_TRUE(EditorTest::runs([&] { ending = runEditorSession(editor); }));
    EXPECT_EQ(fs::exists("unsaved.tmk"), c.keeps || c.openKept);
    EXPECT_FALSE(fs::exists("unsaved-2.tmk"));
    EXPECT_EQ(ending.farewell, c.keeps ? kept : "");
  }
}

// The recovery file never replaces what the editor did not write itself: a designer's board saved
// under its name, a file changed since, a link. It takes the next name and says which. A
// recovery file of an earlier run that nobody changed is the editor's own, and is written over.
TEST_F(Recovery, OnlyItsOwnRecoveryFilesAreReplaced) {
  nameRoom();
  press({" "});
  save("unsaved");
  press({keys::Right, " ", "q"});
  ASSERT_TRUE(session());
  EXPECT_EQ(ending.farewell, "Unsaved changes kept in unsaved-2.tmk");
  EXPECT_TRUE(readFile("unsaved-2.tmk") == fileTextOf(board()));
  Board designers;
  loadBoard(designers, "unsaved.tmk", Program::Game);
  EXPECT_EQ(designers.cells[39][7].kind, TerrainKind::Normal);
  EXPECT_EQ(designers.cells[40][7].kind, TerrainKind::Space) << "the designer's board as saved";

  const auto quitWithAChange = [](const std::string& room) {
    MemoryScreen screen;
    EditorState next(screen);
    screen.typeText(room + "\r q");
    EditorEnding quit;
    EXPECT_TRUE(runs([&] { quit = runEditorSession(next); }));
    return std::pair(quit.farewell, fileTextOf(next.board));
  };
  const auto [farewell, second] = quitWithAChange("Second");
  EXPECT_EQ(farewell, "Unsaved changes kept in unsaved-2.tmk") << "its own file of an earlier run";
  EXPECT_TRUE(readFile("unsaved-2.tmk") == second);

  writeFile("unsaved-2.tmk", readFile("unsaved-2.tmk") + " ");
  fs::create_symlink("nowhere.tmk", "unsaved-3.tmk");
  const auto [changed, third] = quitWithAChange("Third");
  EXPECT_EQ(changed, "Unsaved changes kept in unsaved-4.tmk");
  EXPECT_TRUE(readFile("unsaved-2.tmk") == second + " ") << "changed since: no longer the editor's";
  EXPECT_TRUE(fs::is_symlink("unsaved-3.tmk"));
  EXPECT_FALSE(fs::exists("nowhere.tmk"));
  EXPECT_TRUE(readFile("unsaved-4.tmk") == third);
  EXPECT_EQ(readFile(".unsaved.kept"),
            "Tarnwick kept boards 1\nunsaved-4.tmk " + recoveryChecksum(third) + "\n")
      << "only what is still as the editor wrote it";
}

// One run keeps each board it leaves under a name of its own: the board an open replaced is not
// written over by the one the quit keeps.
TEST_F(Recovery, ARunKeepsEveryBoardItLeaves) {
  BoardPlan().writeTo("cellar.tbk");
  editor.chooseFile = [](TextScreen&) { return std::string("cellar"); };
  nameRoom("Hall");
  press({" ", "o", " ", "q"});
  ASSERT_TRUE(session());
  EXPECT_EQ(ending.farewell, "Unsaved changes kept in unsaved-2.tmk");
  Board first;
  loadBoard(first, "unsaved.tmk", Program::Game);
  EXPECT_EQ(first.boardName, "Hall");
  Board second;
  loadBoard(second, "unsaved-2.tmk", Program::Game);
  EXPECT_EQ(second.boardName, "Test Board");
}

// An open replaces the board in memory, so the changes it had are kept first, as quitting keeps
// them, and the note row says where.
TEST_F(Recovery, AnOpenKeepsTheChangesBeforeIt) {
  BoardPlan plan;
  plan.title = "Cellar";
  plan.writeTo("cellar.tbk");
  writeFile("unsaved.tmk", "an older board");
  editor.chooseFile = [](TextScreen&) { return std::string("cellar"); };
  startIdle("Hall");
  press({" "});
  resumeIdle();
  const std::string edited = fileTextOf(board());
  press({"o"});
  resumeIdle();
  EXPECT_EQ(board().boardName, "Cellar");
  EXPECT_EQ(note(), "Unsaved changes kept in unsaved-2.tmk");
  EXPECT_TRUE(readFile("unsaved-2.tmk") == edited);
  EXPECT_EQ(readFile("unsaved.tmk"), "an older board");
  press({"q"});
  ASSERT_TRUE(resume());
  EXPECT_EQ(keepUnsavedChanges(editor), "") << "the opened board has no changes";
}

TEST_F(Recovery, AnOlderRecoveryFileStaysWhenNothingDiffers) {
  writeFile("unsaved.tmk", "an older board");
  nameRoom();
  press({" "});
  save("hall");
  // The undo brings the board back to what was saved as hall, so there is nothing to keep and the
  // older file must be neither overwritten nor removed.
  press({keys::Right, " ", "u", "q"});
  ASSERT_TRUE(session());
  EXPECT_EQ(ending.farewell, "");
  EXPECT_EQ(readFile("unsaved.tmk"), "an older board");
}

TEST_F(Recovery, AFailureToKeepTheChangesIsSaid) {
  startIdle();
  press({" ", "q"});
  ASSERT_TRUE(resume());
  // This folder is never created, so the write must fail. It is set only after the editor has
  // ended, and keepUnsavedChanges is then called directly.
  editor.files.folder = folder.dir().path() / "gone";
  EXPECT_EQ(keepUnsavedChanges(editor), "Unsaved changes could not be kept in unsaved.tmk");
  EXPECT_TRUE(fs::is_empty(folder.dir().path()));
}

// Ctrl-C, a termination signal and a closed terminal unwind from a key wait.
TEST_F(Recovery, AScreenClosedFromOutsideKeepsThemToo) {
  editor.chooseFile = [](TextScreen&) -> std::string { throw ScreenClosed{15}; };
  nameRoom();
  // Tab starts a stroke that is still open when the picker throws, so columns 39 to 41 must reach
  // the file without a closing Tab.
  press({keys::Tab, keys::Right, keys::Right, "o"});
  ASSERT_TRUE(session());
  // The usual shell status for an end by signal: 128 plus the signal number, here 143.
  EXPECT_EQ(ending.status, 128 + 15);
  EXPECT_EQ(ending.farewell, kept);
  // This board hides the farewell string of the same name from here on, so the farewell has to be
  // checked first.
  Board kept;
  loadBoard(kept, "unsaved.tmk", Program::Game);
  EXPECT_EQ(kept.cells[41][7].kind, TerrainKind::Normal) << "the stroke drawn so far";
}

// A screen closed from outside once the scripted keys are used up; waitForKey waits through
// waitForEvent.
struct ClosingScreen : MemoryScreen {
  InputEvent waitForEvent() override {
    if (scriptedKeysLeft() == 0) throw ScreenClosed{1};
    return MemoryScreen::waitForEvent();
  }
};

TEST(RecoveryCases, AScreenClosedKeepsTheBoardAsItStood) {
  using namespace std::string_literals;
  struct Case {
    std::string what, typed;
    bool keeps;
  } cases[] = {
      {"half a room name", "Hal", false},
      {"after the room name", "Hall\r", false},
      {"after a placement", "Hall\r ", true},
      // Enter on a placed object: the character picker gives it glyph 2, then the script editor
      // is closed from outside with an "x" typed.
      {"in the script editor", "Hall\rt3o\r\x1b\x1b\x1b \r\0M\rx"s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InTempDir folder;
    ClosingScreen screen;
    EditorState editor(screen);
    for (size_t i = 0; i < c.typed.size(); ++i) {
      // A NUL and the character after it form one key. For \r\0M\r the lengths are 1, 2 and 1, and
      // the extra step below skips the M.
      const size_t length = c.typed[i] == '\0' ? 2 : 1;
      screen.pressKey(c.typed.substr(i, length));
      i += length - 1;
    }
    const EditorEnding ending = runEditorSession(editor);
    EXPECT_EQ(ending.status, 129);
    EXPECT_EQ(ending.farewell, c.keeps ? kept : "");
    ASSERT_EQ(fs::exists("unsaved.tmk"), c.keeps);
    if (c.keeps) {
      EXPECT_TRUE(readFile("unsaved.tmk") == fileTextOf(editor.board));
    }
  }
}

TEST(RecoveryCases, TheObjectClosedInItsScriptEditorKeepsItsGlyphAndItsScript) {
  InTempDir folder;
  ClosingScreen screen;
  EditorState editor(screen);
  screen.typeText("Hall\rt3o\r\x1b\x1b\x1b \r");
  // Moves the character picker from glyph 1 to glyph 2, which must survive although the script
  // editor is never left in the normal way.
  screen.pressKey(keys::Right);
  screen.typeText("\rx");
  runEditorSession(editor);
  Board kept;
  loadBoard(kept, "unsaved.tmk", Program::Game);
  EXPECT_EQ(kept.objects[1].glyph, 2);
  EXPECT_EQ(kept.scriptLines[1][1], "@noname") << "the typing never reached the board";
}

}  // namespace
}  // namespace tarn::test
