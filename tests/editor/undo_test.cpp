/*
 * Checks undo and redo at two levels: through the editor, by feeding it keys and reading back its
 * board, screen and note, and directly on UndoHistory with a bare Board. The editor tests copy the
 * board as file text around a change and expect u and r to move between exactly those copies. The
 * direct tests call startHistory first to fix the starting board, then change the board and call
 * recordStep, which reports whether that made a step. Cases from tables run in a Session of their
 * own, so no board, cursor or history carries over between them.
 */
#include "editor/editor_status.h"
#include "editor/undo_history.h"
#include "editor_fixture.h"

namespace tarn::test {
namespace {

class Undo : public EditorTest {
 protected:
  InTempDir folder;

  // Presses the key and gives back the note it leaves.
  std::string noteAfter(const std::string& key) {
    // The key takes effect only once the editor runs, so the note is read after resume. Keys still
    // waiting from an earlier press or save are handled first, in order.
    press({key});
    resume();
    return note();
  }
};

// A fresh editor on its own screen, for tables of cases.
struct Session {
  // Must stay declared before editor, which is constructed from it: members are initialised in
  // order of declaration.
  MemoryScreen screen;
  EditorState editor{screen};

  // The title and Enter go in ahead of the case's keys, so the program reads them first. Call this
  // once, before keys(), which carries on with the same editor in runEditorLoop.
  void start(const std::vector<std::string>& keys) {
    screen.typeText("Room\r");
    go(keys, [this] { runEditorProgram(editor); });
  }
  void keys(const std::vector<std::string>& keys) {
    go(keys, [this] { runEditorLoop(editor); });
  }
  // Queues the whole list before running, so the run ends for want of keys. A key that makes the
  // editor end by itself fails the expectation.
  template <typename Run>
  void go(const std::vector<std::string>& keys, Run run) {
    for (const std::string& key : keys) screen.pressKey(key);
    EXPECT_FALSE(EditorTest::runs(run)) << "the editor ended";
  }
};

TEST_F(Undo, TwentyPlacementsAndAStrokeGoBackStepByStepAndComeBack) {
  startIdle();
  // states[n] is the board after n placements: states[0] is the untouched one, states[20] the last
  // placement, and states[21] the stroke pushed after the loop.
  std::vector<std::string> states = {fileTextOf(board())};
  const std::vector<std::string> brushes[] = {{"t", "1", "s", keys::Esc},
                                              {"t", "4", "k", keys::Esc},
                                              {"t", "2", "r", keys::Esc},
                                              {"t", "1", "w", keys::Esc}};
  for (int i = 0; i < 20; ++i) {
    // Takes the next brush before placements 0, 5, 10 and 15. Choosing a brush must leave no step,
    // or the undo loop below would not find twenty placements in a row.
    if (i % 5 == 0) {
      for (const std::string& key : brushes[i / 5]) pressOne(key);
    }
    press({keys::Right, " "});
    resumeIdle();
    states.push_back(fileTextOf(board()));
  }
  press({keys::Down, keys::Tab, keys::Left, keys::Left, keys::Down, keys::Right, keys::Tab});
  resumeIdle();
  states.push_back(fileTextOf(board()));
  // Saved between the last change and the first undo: a save must neither clear the history nor
  // add a step to it.
  save("before");

  EXPECT_EQ(noteAfter("u"), "Undone: draw-mode stroke");
  // Compared inside EXPECT_TRUE, so a failure does not print two whole board files.
  EXPECT_TRUE(fileTextOf(board()) == states[20]);
  // Undoing placement 20 must give states[19], and undoing placement 1 gives states[0], the board
  // as it started.
  for (int step = 20; step >= 1; --step) {
    EXPECT_EQ(noteAfter("u"), "Undone: placement");
    EXPECT_TRUE(fileTextOf(board()) == states[step - 1]) << "after undoing placement " << step;
  }
  EXPECT_EQ(noteAfter("u"), "Nothing to undo");
  for (int step = 1; step <= 20; ++step) {
    EXPECT_EQ(noteAfter("r"), "Redone: placement");
    EXPECT_TRUE(fileTextOf(board()) == states[step]) << "after redoing placement " << step;
  }
  EXPECT_EQ(noteAfter("r"), "Redone: draw-mode stroke");
  EXPECT_EQ(noteAfter("r"), "Nothing to redo");
  save("after");
  resumeIdle();
  EXPECT_TRUE(readFile("after.tmk") == readFile("before.tmk"));
}

TEST_F(Undo, TheBoardViewShowsTheBoardUndone) {
  startIdle();
  const std::vector<std::string> empty = dumpRows(screen, terrainPage, 2, 14);
  press({"t", "1", "l", keys::Esc, keys::Tab, keys::Right, keys::Right, keys::Tab});
  EXPECT_EQ(noteAfter("u"), "Undone: draw-mode stroke");
  EXPECT_EQ(dumpRows(screen, terrainPage, 2, 14), empty);
  // The cursor started in column 39 and went right twice. Undo restores the board but not the
  // cursor, so it is still in column 41.
  EXPECT_EQ(boardCell(41, 7), cellOf(197, 31, 1)) << "the cursor stays where it was";
  EXPECT_EQ(noteAfter("r"), "Redone: draw-mode stroke");
  EXPECT_EQ(rowText(screen, terrainPage, 8, 41, 42), "├┤");
}

TEST(UndoSteps, EveryChangeIsOneStep) {
  // Puts an object on the board with the last Space. That is a step of its own, which is why the
  // object edits below expect "Undone: placement" from a second undo.
  const std::vector<std::string> objectOnTheCursor = {"t",       "3",       "o",       keys::Enter,
                                                      keys::Esc, keys::Esc, keys::Esc, " "};
  // The before keys set the scene, the change keys must together make one step, and step is the
  // name both notes give it. The board options case changes two settings in one visit and still
  // counts once.
  struct Case {
    std::string step;
    std::vector<std::string> before, change;
    std::string earlier;  // the note of a second undo
  } cases[] = {
      {"placement", {"t", "2", "r", keys::Esc}, {" "}, "Nothing to undo"},
      {"draw-mode stroke",
       {},
       {keys::Tab, keys::Right, keys::Right, keys::Down, keys::Tab},
       "Nothing to undo"},
      {"fill", {"t", "1", "w", keys::Esc}, {"f"}, "Nothing to undo"},
      {"object edit",
       objectOnTheCursor,
       {keys::Enter, keys::Right, keys::Enter, "x", keys::Down, keys::Enter, "#", "e", "n", "d",
        keys::Esc},
       "Undone: placement"},
      {"object edit",
       objectOnTheCursor,
       {"j", keys::Enter, keys::Enter, "y", keys::Esc},
       "Undone: placement"},
      {"board options",
       {},
       {"\\", "s", "5", "0", "0", keys::Enter, "k", "2", keys::Enter, keys::Esc},
       "Nothing to undo"},
      {"player start", {keys::Right}, {"t", "3", "p", keys::Esc, keys::Esc}, "Nothing to undo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step + " after " + std::to_string(c.before.size()) + " keys");
    Session s;
    s.start(c.before);
    const std::string before = fileTextOf(s.editor.board);
    s.keys(c.change);
    const std::string after = fileTextOf(s.editor.board);
    // Guards against a case that proves nothing: with equal texts the undo and redo checks would
    // pass on any board. A failure here ends the whole test, not just this case.
    ASSERT_FALSE(before == after) << "the keys changed the board";
    s.keys({"u"});
    EXPECT_EQ(noteOn(s.screen), "Undone: " + c.step);
    EXPECT_TRUE(fileTextOf(s.editor.board) == before);
    s.keys({"r"});
    EXPECT_EQ(noteOn(s.screen), "Redone: " + c.step);
    EXPECT_TRUE(fileTextOf(s.editor.board) == after);
    // The first u takes back the redone change again; the second reaches what lay before it. Only
    // the second note is still there to read.
    s.keys({"u", "u"});
    EXPECT_EQ(noteOn(s.screen), c.earlier);
  }
}

TEST_F(Undo, TheTitleComesBackWithTheBoardOptions) {
  startIdle("Old Hall");
  press({"\\", "t"});
  type("The Great New Hall");
  press({keys::Enter, keys::Enter});
  resumeIdle();
  EXPECT_EQ(shownRow(18, 3, 28), "<<< The Great New Hall >>>");
  EXPECT_EQ(noteAfter("u"), "Undone: board options");
  EXPECT_EQ(board().boardName, "Old Hall");
  // Two columns wider than the old title, so that the check also sees the frame line drawn again
  // where the longer title had covered it.
  EXPECT_EQ(shownRow(18, 3, 20), "<<< Old Hall >>>──");
}

// A save keeps 20 creatures of 30; undoing a step made before it brings none of the ten back.
TEST(UndoSteps, TheCreaturesASaveDroppedStayDropped) {
  const std::vector<std::string> steps[] = {
      {"\\", "t", "N", "e", "w", keys::Enter, keys::Enter},
      {keys::Down, keys::Down, "t", "3", "p", keys::Esc, keys::Esc},
  };
  for (const std::vector<std::string>& step : steps) {
    SCOPED_TRACE(step.front());
    // Made anew on each pass, so the second pass does not meet the board files of the first.
    InTempDir folder;
    BoardPlan plan;
    // Creature n stands at column n, and the screen shows it one column further right: creatures
    // 21 to 30 are in screen columns 22 to 31.
    for (int x = 1; x <= 30; ++x) plan.creatures.push_back({CreatureKind::Ruffian, x, 2, 12, 0});
    plan.writeTo("crowd.tbk");
    Session s;
    s.editor.chooseFile = [](TextScreen&) { return std::string("crowd.tbk"); };
    s.start({"o"});
    // The club is several bytes long in UTF-8, so the text is built by appending strings rather
    // than by repeating one char.
    std::string clubs;
    for (int i = 0; i < 10; ++i) clubs += "♣";
    EXPECT_EQ(rowText(s.screen, gamePage, 3, 22, 31), clubs) << "creatures 21 to 30";
    // The step is made while all 30 creatures are on the board, so what the history holds from
    // that moment is older than the save's cut.
    s.keys(step);
    s.keys({"s", "c", "u", "t", keys::Enter});
    EXPECT_EQ(rowText(s.screen, gamePage, 3, 12, 21), clubs) << "the save keeps 1 to 20";
    EXPECT_EQ(rowText(s.screen, gamePage, 3, 22, 31), "          ") << "and drops the rest";
    s.keys({"u"});
    EXPECT_EQ(noteOn(s.screen),
              "Undone: " + std::string(step.front() == "\\" ? "board options" : "player start"));
    EXPECT_EQ(rowText(s.screen, gamePage, 3, 22, 31), "          ");
    // Goes over the same step in both directions, since a redo could bring the dropped creatures
    // back just as an undo could.
    s.keys({"r", "u"});
    EXPECT_EQ(rowText(s.screen, gamePage, 3, 22, 31), "          ");
    EXPECT_EQ(s.editor.board.creatureCount, 20) << "slots 21 to 50 take no placements";
  }
}

TEST_F(Undo, InDrawModeTheStrokeSoFarIsAStepAndDrawingGoesOn) {
  startIdle();
  // No closing Tab: the undo comes while the stroke is still open.
  press({keys::Tab, keys::Right, keys::Right});
  EXPECT_EQ(noteAfter("u"), "Undone: draw-mode stroke");
  EXPECT_EQ(board().cells[40][7].kind, TerrainKind::Space);
  EXPECT_TRUE(editor.drawMode);
  // The undo left the cursor at column 41, row 7, so drawing goes on at column 41, row 8. The
  // closing Tab ends a second stroke without the cells already undone.
  press({keys::Down, keys::Tab});
  resumeIdle();
  EXPECT_EQ(board().cells[41][8].kind, TerrainKind::Normal);
  EXPECT_EQ(noteAfter("u"), "Undone: draw-mode stroke");
  EXPECT_EQ(board().cells[41][8].kind, TerrainKind::Space);
  EXPECT_EQ(noteAfter("u"), "Nothing to undo");
}

// From Tab on to Tab off is one step, whatever placing, brush or fill keys come between.
TEST(UndoSteps, KeysInsideAStrokeKeepItOneStep) {
  const std::vector<std::string> inside[] = {
      {" "},
      {"t", "1", "w", keys::Esc},
      {"T", "4", "k", keys::Esc},
      {"f"},
      {"F"},
      {" ", "t", "1", "b", keys::Esc, keys::Down, " ", "f", " "},
  };
  for (const std::vector<std::string>& keys : inside) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    Session s;
    s.start({keys::Right, " "});
    const std::string before = fileTextOf(s.editor.board);
    // Draw mode is kept in the editor and so lasts across these separate runs. The loop variable
    // does not hide the namespace here, because a name before :: is looked up only among
    // namespaces and types.
    s.keys({keys::Tab, keys::Right});
    s.keys(keys);
    s.keys({keys::Right, keys::Tab});
    const std::string after = fileTextOf(s.editor.board);
    ASSERT_FALSE(before == after);
    s.keys({"u"});
    EXPECT_EQ(noteOn(s.screen), "Undone: draw-mode stroke");
    EXPECT_TRUE(fileTextOf(s.editor.board) == before);
    s.keys({"u"});
    EXPECT_EQ(noteOn(s.screen), "Undone: placement") << "the step before the stroke";
    s.keys({"r", "r"});
    EXPECT_EQ(noteOn(s.screen), "Redone: draw-mode stroke");
    EXPECT_TRUE(fileTextOf(s.editor.board) == after);
    s.keys({"r"});
    EXPECT_EQ(noteOn(s.screen), "Nothing to redo");
  }
}

TEST_F(Undo, ANewChangeDropsWhatCouldBeRedone) {
  startIdle();
  // Places at column 39, undoes it, then places at column 40. The redo must be refused rather than
  // bring back column 39 on top of the newer change.
  press({" ", "u", keys::Right, " "});
  EXPECT_EQ(noteAfter("r"), "Nothing to redo");
  EXPECT_EQ(board().cells[39][7].kind, TerrainKind::Space);
  EXPECT_EQ(board().cells[40][7].kind, TerrainKind::Normal);
}

TEST_F(Undo, OpeningABoardClearsTheHistoryAndACancelledOpenDoesNot) {
  BoardPlan plan;
  plan.writeTo("level.tbk");
  startIdle();
  press({" "});
  // An empty name is how the file choice reports a cancel.
  editor.chooseFile = [](TextScreen&) { return std::string(); };
  press({"o"});
  EXPECT_EQ(noteAfter("u"), "Undone: placement");
  // Leaves a step in the history again, so that "Nothing to undo" below can only come from opening
  // the board.
  press({" "});
  editor.chooseFile = [](TextScreen&) { return std::string("level.tbk"); };
  press({"o"});
  EXPECT_EQ(noteAfter("u"), "Nothing to undo");
}

TEST_F(Undo, KeepsAtLeast200Steps) {
  startIdle();
  const std::string start = fileTextOf(board());
  // The cursor stays put, so each Space falls on the same cell; one that left the board as it was
  // would make no step.
  for (int i = 0; i < 250; ++i) press({"c", " "});
  press("u", 250);
  resumeIdle();
  EXPECT_TRUE(fileTextOf(board()) == start);
  EXPECT_EQ(noteAfter("u"), "Nothing to undo");
}

TEST(UndoHistory, DropsTheOldestStepsBeyondItsSize) {
  Board board;
  resetBoard(board, Program::Editor);
  UndoHistory history;
  startHistory(history, board);
  for (size_t step = 1; step <= undoStepsKept + 10; ++step) {
    board.cells[1 + step % boardWidth][1].foreground = static_cast<int16_t>(step % 16);
    // The score numbers the boards, so the one left after the last undo tells which steps were
    // dropped.
    board.player.score = static_cast<int16_t>(step);
    ASSERT_TRUE(recordStep(history, board, "placement"));
  }
  EXPECT_FALSE(recordStep(history, board, "nothing")) << "no change, no step";
  size_t undone = 0;
  while (undoStep(history, board)) ++undone;
  // Steps 1 to 10 are gone, and undoing step 11 leads back to the board with score 10. The refused
  // recordStep above must not have pushed out another step.
  EXPECT_EQ(undone, undoStepsKept);
  EXPECT_EQ(board.player.score, 10) << "the ten oldest steps are gone";
}

// Drawing the title names an empty one "Untitled" in the board; the history keeps the boards as
// drawn, so the drawing after an undo or redo is no step of its own and the steps come back as
// they were drawn, whatever the titles were.
TEST(UndoHistory, KeepsTheTitleAsDrawn) {
  Board board;
  resetBoard(board, Program::Editor);
  const auto draw = [&board] {
    if (board.boardName.empty()) board.boardName = "Untitled";
  };
  UndoHistory history;
  startHistory(history, board);  // the title is still empty
  draw();
  EXPECT_FALSE(recordStep(history, board, "drawing")) << "the drawn title is the same board";
  const std::string titles[] = {"", "Hall", "", "Cave", ""};
  std::vector<std::string> drawn = {"Untitled"};
  for (const std::string& title : titles) {
    board.boardName = title;
    // Makes every pass a real change: going from a drawn "Untitled" to an empty title would
    // otherwise count as the same board and record nothing.
    board.player.score = static_cast<int16_t>(board.player.score + 1);
    ASSERT_TRUE(recordStep(history, board, "board options"));
    draw();
    EXPECT_FALSE(recordStep(history, board, "drawing")) << title;
    drawn.push_back(board.boardName);
  }
  // With six drawn titles this runs from step 5, which must give back drawn[4], "Cave", down to
  // step 1. Stopping above 0 keeps the unsigned counter from wrapping.
  for (size_t step = drawn.size() - 1; step > 0; --step) {
    ASSERT_TRUE(undoStep(history, board));
    draw();
    EXPECT_EQ(board.boardName, drawn[step - 1]) << "after undoing step " << step;
    // A step recorded here would be a new change and drop the steps that the redo loop below
    // needs.
    EXPECT_FALSE(recordStep(history, board, "drawing"));
  }
  for (size_t step = 1; step < drawn.size(); ++step) {
    ASSERT_TRUE(redoStep(history, board)) << "step " << step << " can be redone";
    draw();
    EXPECT_EQ(board.boardName, drawn[step]) << "after redoing step " << step;
    EXPECT_FALSE(recordStep(history, board, "drawing"));
  }
  EXPECT_FALSE(redoStep(history, board));
}

TEST_F(Undo, TheNoteStaysUntilTheNextKeyAndTheHintLinesStay) {
  startIdle();
  EXPECT_EQ(noteAfter("u"), "Nothing to undo");
  // The note is written over the panel, so the cell that holds its first letter is the one checked
  // for repair after the next key.
  EXPECT_EQ(cellAt(22, 3), cellOf('N', 14, 1));
  EXPECT_EQ(shownRow(16, 3, 58), hintLine1);
  EXPECT_EQ(shownRow(17, 3, 68), hintLine2);
  EXPECT_EQ(shownRow(21, 3, 39), hintLine3);
  EXPECT_EQ(noteAfter(keys::Right), "");
  EXPECT_EQ(cellAt(22, 3).character, 219) << "the panel is whole again";
}

}  // namespace
}  // namespace tarn::test
