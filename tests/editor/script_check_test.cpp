// The script check after a save: what it finds in a script, and what the designer sees of it.
#include <filesystem>
#include <tuple>

#include "editor/script_check.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

namespace fs = std::filesystem;

// Line and message are all that the tables below compare. The defaulted equality lets whole
// vectors be compared, so a missing, extra or misplaced problem fails a test just as a wrong
// message does.
struct Found {
  int line;
  std::string what;
  bool operator==(const Found&) const = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Found. Without it a failed comparison would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << "line " << found.line << ": " << found.what;
}

class ScriptCheck : public ::testing::Test {
 protected:
  InTempDir folder;

  // The problems of one object with this script, saved as the editor saves into the folder.
  std::vector<Found> problemsOf(const std::vector<std::string>& script) {
    BoardPlan plan;
    plan.objects = {{"Sage", 10, 5, 15, 0, 1, script}};
    plan.writeTo("checked.tmk");
    std::vector<Found> found;
    // The check reads the written file and not the plan, so whatever the file format drops from a
    // line is gone before the check sees it.
    for (const ScriptProblem& problem : checkBoardFile("checked.tmk")) {
      found.push_back({problem.line, problem.what});
    }
    return found;
  }
};

// The slip is put into a script that is otherwise right: the first #end stops the run from the
// top, and the last one ends the touch handler. So the one problem expected is that of the line
// under test.
TEST_F(ScriptCheck, EachSlipIsNamedOnItsLine) {
  // With this file in place, "other.txt" and "../other" fail because of how the name is written,
  // not because there is no board called other.
  writeFile("other.tbk", "");
  struct Case {
    std::string line, what;
  };
  // The blanks after "/n", "#end" and ";touch" are tabs because the file drops spaces at the end
  // of a line. "#cycle " fills seven columns, so the pace belongs in column 8: "#cycle  4" has a
  // blank there and its digit in column 9, while "#cycle 10" has a digit there but one too many.
  // The padded #put has good words and 11 + 300 + 4 = 315 characters, so its length alone is at
  // fault.
  const Case cases[] = {
      {"#giv ammo 5", "unknown command"},
      {"Hello there", "unknown command"},
      {"#give ammo x", "#give: the amount must be one digit"},
      {"#give ammo 25", "#give: the amount must be one digit"},
      {"#give gold 5", "#give: unknown type"},
      {"#zap tuch", "#zap: only #zap touch is known"},
      {"/q", "unknown move"},
      {"/n\t", "blanks around the command: the line does nothing"},
      {"#end\t", "blanks around the command: the line does nothing"},
      {";touch\t", "blanks around the label: no event finds it"},
      {";hit", "unknown event label"},
      {"#put q blue fake", "#put: unknown direction letter"},
      {"#put e green fake", "#put: unknown colour word"},
      {"#put e blue wall", "#put: unknown kind word"},
      {"#put e blue" + std::string(300, ' ') + "fake",
       "#put: the line is too long to read its words: no change"},
      {"#cycle x", "#cycle: no digit in column 8"},
      {"#cycle  4", "#cycle: no digit in column 8"},
      {"#cycle 10", "#cycle: the pace must be one digit"},
      {"#board nowhere", "#board: no board file nowhere in this folder"},
      {"#board ../other", "#board: no board file ../other in this folder"},
      {"#board other.txt", "#board: no board file other.txt in this folder"},
      {"#board", "#board: no board name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(problemsOf({"@Sage", "#end", ";touch", c.line, "#end"}),
              (std::vector<Found>{{4, c.what}}))
        << c.line;
  }
}

TEST_F(ScriptCheck, LinesTheGameRunsAsWrittenAreNoProblem) {
  writeFile("other.tbk", "");
  const std::vector<std::string> script = {
      "@Sage",
      "#END",
      "",
      "   ",
      ":touch",
      "$",
      "$Hello",
      "#GIVE Torch 3",
      "#give ammo  5",
      "#put w clear",
      "#put e fake",
      "#PUT X RED BREAKABLE",
      "#put n blue fake",
      "/N",
      "/i",
      "#cycle 4",
      "#board other",
      "#BOARD other.tbk",
      "#zap touch",
      "#end",
      ";Shot",
      "#win",
      "#die",
  };
  EXPECT_EQ(problemsOf(script), std::vector<Found>{});
}

// These problems depend on several lines together, so each case gives a whole script and the
// complete list expected of it.
TEST_F(ScriptCheck, WholeScriptsAreCheckedForTheirTouchLabelAndTheirEnd) {
  struct Case {
    std::vector<std::string> script;
    std::vector<Found> found;
  };
  const Case cases[] = {
      {{"@Sage", "#zap touch", "#end"}, {{2, "#zap: the script has no touch label"}}},
      {{"@Sage", "#end", ";TOUCH", "#zap touch", "#end"},
       {{4, "#zap: the touch label must be in small letters"}}},
      {{"@Sage", "#end", ";touch", "$Hello"}, {{4, "runs on past its last line: no #end"}}},
      {{"@Sage", "/e", "", "   "}, {{2, "runs on past its last line: no #end"}}},
      {{"@Sage", "/q"}, {{2, "unknown move"}, {2, "runs on past its last line: no #end"}}},
      {{"@Sage", "/e", "#die"}, {}},
      {{"@Sage", "#end", ";touch", "#win"}, {{4, "runs on past its last line: no #end"}}},
      {{"@Sage", "#win now", "#end"}, {{2, "unknown command"}}},
      {{"@Sage", "#end", ";touch", "#zap touch", "#END", ";shot", "/e", "#end"},
       {{4, "#zap: it blanks lines 3 to 8: end the touch handler with #end in small letters"}}},
      {{"@Sage", "#end", ";touch", ";shot", "#zap touch", "#end"},
       {{5, "#zap: it blanks lines 3 to 6, another event label among them"}}},
      {{"@Sage", "#end", ";touch", "#zap touch", "#end", ";shot", "/e", "#end"}, {}},
      {{"@Sage"}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(problemsOf(c.script), c.found) << ::testing::PrintToString(c.script);
  }
}

// The second object has no script and reports nothing, yet it keeps its slot, so the third is
// still reported as slot 3.
TEST_F(ScriptCheck, ProblemsComeInTheOrderOfTheSlotsAndLines) {
  BoardPlan plan;
  // The last "/x" earns two problems, the unknown move and the missing #end, which is why the
  // expected list holds it twice. The third object has neither a name nor an "@" line, so its name
  // comes out empty.
  plan.objects = {{"First", 10, 5, 15, 0, 1, {"@First", "/q", "#end", "/x"}},
                  {"Unused", 0, 0, 15, 0, 1, {}},
                  {"", 12, 5, 15, 0, 1, {"#giv", "#end"}}};
  plan.writeTo("checked.tmk");
  std::vector<std::tuple<int, std::string, int, std::string>> found;
  for (const ScriptProblem& p : checkBoardFile("checked.tmk")) {
    found.emplace_back(p.slot, p.object, p.line, p.text);
  }
  EXPECT_EQ(found,
            (std::vector<std::tuple<int, std::string, int, std::string>>{{1, "First", 2, "/q"},
                                                                         {1, "First", 4, "/x"},
                                                                         {1, "First", 4, "/x"},
                                                                         {3, "", 1, "#giv"}}));
}

// New objects all keep the name field "noname"; their "@" lines tell them apart.
TEST_F(ScriptCheck, ObjectsAreNamedByTheirScriptsNameLine) {
  BoardPlan plan;
  plan.objects = {{"noname", 10, 5, 15, 0, 1, {"@Trader", "/q", "#end"}},
                  {"noname", 12, 5, 15, 0, 1, {"@Ferryman", "/x", "#end"}}};
  plan.writeTo("checked.tmk");
  std::vector<std::string> names;
  // Each script has a single slip, so one name per object is expected, in slot order.
  for (const ScriptProblem& p : checkBoardFile("checked.tmk")) names.push_back(p.object);
  EXPECT_EQ(names, (std::vector<std::string>{"Trader", "Ferryman"}));
}

// The boards are checked where they lie, so that a #board command can find its target beside them.
TEST(ShippedBoards, CheckClean) {
  int boards = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(TARNWICK_DATA_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".tbk" && extension != ".tmk") continue;
    ++boards;
    for (const ScriptProblem& p : checkBoardFile(entry.path())) {
      // ADD_FAILURE does not stop the test, so one run lists the problems of all the boards.
      ADD_FAILURE() << entry.path().filename() << ", " << p.object << ", line " << p.line << ": "
                    << p.text << ": " << p.what;
    }
  }
  // Without this count the test would pass on a folder with no boards in it. It has to be changed
  // whenever a board is added to the folder or taken away.
  EXPECT_EQ(boards, 8);
}

// Runs the check through the editor itself: a board is opened and saved by name, and resumeIdle
// lets the editor work until it waits for a key again. Screen and note are to be read only after
// that.
class SaveCheck : public EditorTest {
 protected:
  InTempDir folder;

  void openScript(const std::vector<std::string>& script) {
    BoardPlan plan;
    plan.objects = {{"Sage", 10, 5, 15, 0, 1, script}};
    openPlan(plan);
  }
  // Columns 12 to 70 are the 59 characters inside the box; its right side stands in column 71.
  std::vector<std::string> listRows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(shownRow(row, 12, 70));
    return rows;
  }
};

// A row of the list as the window shows it, 59 characters wide.
std::string row(const std::string& text) {
  // The text may have 59 characters at most: the subtraction is unsigned, and a longer text would
  // ask for a huge string.
  return text + std::string(59 - text.size(), ' ');
}

TEST_F(SaveCheck, TheSaveListsTheSlipsOfTheScripts) {
  startIdle();
  openScript({"@Sage", "#end", ";touch", "#giv ammo 5", "#give ammo x", "#zap tuch", "/q", "$Hello",
              "#end"});
  save("castle");
  resumeIdle();  // stops in the list
  // Each script problem takes two rows, its place and then its message. Four of them fill rows 5
  // to 12, and the two empty rows show that the list ends there.
  EXPECT_EQ(listRows(5, 14), (std::vector<std::string>{
                                 row("Sage (1), line 4: #giv ammo 5"),
                                 row("  unknown command"),
                                 row("Sage (1), line 5: #give ammo x"),
                                 row("  #give: the amount must be one digit"),
                                 row("Sage (1), line 6: #zap tuch"),
                                 row("  #zap: only #zap touch is known"),
                                 row("Sage (1), line 7: /q"),
                                 row("  unknown move"),
                                 row(""),
                                 row(""),
                             }));
  EXPECT_EQ(characterAt(4, 10), 218) << "in the box";
  EXPECT_EQ(note(), "Saved, 4 script problems");
  // F1 is not trapped while the list waits for a key.
  EXPECT_FALSE(screen.trapOn(FunctionKey::F1));
  // Comparing inside EXPECT_TRUE keeps a failure from printing both whole files.
  EXPECT_TRUE(readFile("castle.tmk") == fileTextOf(board())) << "the file is the save's own";
}

// The game takes keys and opens doors of five colours only: a key of any other colour can never
// be taken and such a door never opens.
TEST_F(SaveCheck, KeysAndDoorsOfColoursTheGameNeverHonoursAreListed) {
  startIdle();
  BoardPlan plan;
  // Colours 14 and 5 are accepted and 9 and 3 are not. The gem has the refused colour 9 but must
  // not be listed, as the rule is for keys and doors.
  plan.items = {{ItemKind::Key, 12, 5, 9},
                {ItemKind::Key, 14, 5, 14},
                {ItemKind::Door, 13, 6, 3},
                {ItemKind::Door, 16, 6, 5},
                {ItemKind::Gem, 17, 6, 9}};
  plan.objects = {{"Sage", 10, 5, 15, 0, 1, {"@Sage", "/q", "#end"}}};
  openPlan(plan);
  save("castle");
  resumeIdle();  // stops in the list
  // Script problems come first; a key or door takes a single row, with its place on the board
  // instead of a slot and line.
  EXPECT_EQ(listRows(5, 9), (std::vector<std::string>{
                                row("Sage (1), line 2: /q"),
                                row("  unknown move"),
                                row("key at 12, 5: colour 9 is not a key colour"),
                                row("door at 13, 6: colour 3 is not a key colour"),
                                row(""),
                            }));
  EXPECT_EQ(note(), "Saved, 1 script problem, 2 key or door problems");
}

TEST_F(SaveCheck, EscOrEnterClosesTheListOntoTheBoardView) {
  startIdle();
  openScript({"@Sage", "/q", "#end"});
  const std::vector<std::string> view = dumpRows(screen, gamePage, 1, 15);
  for (const std::string& close : {keys::Esc, keys::Enter}) {
    save("castle");
    // "x" and Down must neither close the list nor reach the board, or the view compared below
    // would differ.
    press({"x", keys::Down, close});
    resumeIdle();
    EXPECT_EQ(dumpRows(screen, gamePage, 1, 15), view) << "the board view is back";
    EXPECT_EQ(note(), "Saved, 1 script problem");
    EXPECT_TRUE(screen.trapOn(FunctionKey::F1));
    // The two moves cancel out, so the second round starts from the same view. The emptied note
    // shows that the editor took the keys.
    press({keys::Right, keys::Left});
    resumeIdle();
    EXPECT_EQ(display().cursorX, 1) << "the keys go to the editor again";
    EXPECT_EQ(note(), "");
  }
}

TEST_F(SaveCheck, TheUndoHistoryIsAsTheSaveLeftIt) {
  startIdle();
  openScript({"@Sage", "/q", "#end"});
  press({" "});
  save("castle");
  // Esc closes the list first; only then does "u" reach the editor and take back the placement at
  // 1, 1.
  press({keys::Esc, "u"});
  resumeIdle();
  EXPECT_EQ(note(), "Undone: placement");
  EXPECT_EQ(board().cells[1][1].kind, TerrainKind::Space);
}

TEST_F(SaveCheck, TheNoteCountsTheProblems) {
  struct Case {
    std::vector<std::string> script;
    std::string note;
  };
  const Case cases[] = {
      {{"@Sage", "#end", ";touch", "$Hello", "#give ammo 5", "#end"}, "Saved"},
      {{"@Sage", "#end", ";touch", "$Hello"}, "Saved, 1 script problem"},
      {{"@Sage", "/q", "/x"}, "Saved, 3 script problems"},
  };
  startIdle();
  for (const Case& c : cases) {
    openScript(c.script);
    save("castle");
    resumeIdle();  // in the list, if there is one
    EXPECT_EQ(note(), c.note) << c.script.back();
  }
}

// The file keeps no blanks before a line nor spaces after it; the game finds this label.
TEST_F(SaveCheck, BlanksThatTheFileDropsAreNoProblem) {
  startIdle();
  openScript({"@Sage", "#end", ";touch", "$Hello", "#end"});
  pressMovesTo(1, 1, 10, 5);
  // The keys open the object's script, go down two lines to ";touch", type a blank before it and
  // leave.
  press({keys::Enter, keys::Enter, keys::Down, keys::Down, " ", keys::Esc});
  save("castle");
  resumeIdle();
  // The editor's own copy keeps the blank, so the plain "Saved" shows that the check went by the
  // file.
  EXPECT_EQ(board().scriptLines[1][3], " ;touch");
  EXPECT_EQ(note(), "Saved");
}

TEST_F(SaveCheck, BoardNamesAreLookedForBesideTheSavedFile) {
  fs::create_directory("levels");
  writeFile("levels/hall.tbk", "");
  startIdle();
  openScript({"@Sage", "#end", ";touch", "#board hall", "#end"});
  save("levels/castle");
  resumeIdle();
  EXPECT_EQ(note(), "Saved");
  // The same board is now saved one folder up, where no hall lies beside it.
  save("castle");
  resumeIdle();  // stops in the list
  EXPECT_EQ(listRows(5, 6),
            (std::vector<std::string>{row("Sage (1), line 4: #board hall"),
                                      row("  #board: no board file hall in this folder")}));
}

// A correct script is saved without a list; a failed save is not checked at all.
TEST_F(SaveCheck, WithoutProblemsOrWithoutASaveNoListOpens) {
  struct Case {
    std::vector<std::string> script;
    std::string name, note;
  };
  // The second script has two slips, but its save fails, so the note speaks of the failure and not
  // of problems.
  const Case cases[] = {
      {{"@Sage", "#end", ";touch", "$Hello", "#give ammo 5", "#zap touch", "#end"},
       "castle",
       "Saved"},
      {{"@Sage", "/q"},
       "no/such/folder/castle",
       "Not saved: cannot write no/such/folder/castle.tmk"},
  };
  startIdle();
  for (const Case& c : cases) {
    openScript(c.script);
    save(c.name);
    // An open list would swallow this key and leave the cursor in column 1.
    press({keys::Right});
    resumeIdle();
    EXPECT_EQ(display().cursorX, 2) << "no list took the key after " << c.name;
    // The move has cleared the note, so the board is saved again to read it.
    save(c.name);
    resumeIdle();
    EXPECT_EQ(note(), c.note);
  }
}

TEST_F(SaveCheck, LongRowsAreCutToTheWindow) {
  startIdle();
  const std::string line = "#giv" + std::string(55, 'x');
  openScript({"@Sage", line, "#end"});
  save("castle");
  resumeIdle();  // stops in the list
  EXPECT_EQ(listRows(5, 5), std::vector<std::string>{("Sage (1), line 2: " + line).substr(0, 59)});
  EXPECT_EQ(characterAt(5, 71), 179) << "the box's right side stays";
}

}  // namespace
}  // namespace tarn::test
