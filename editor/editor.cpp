#include "editor.h"

#include "editing_steps.h"
#include "editor_status.h"
#include "key_loop.h"
#include "shell/help_viewer.h"
#include "view/frame.h"
#include "view/renderer.h"

namespace tarn {

namespace {

void setUpEditingScreen(EditorState& editor) {
  TextScreen& screen = editor.screen;
  Board& board = editor.board;
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  editor.drawMode = false;
  board.boardName = "Tarnwick - Editing - Default";
  drawFrame(editor.display);
  fillPanels(screen);
  screen.setColour(15, 1);
  screen.setCursor(16, 3);
  // The placeholder title stays in the frame while the name is typed. The typed name is cut to 50
  // characters before the frame is drawn again.
  board.boardName = readPromptLine(screen, "Enter Name for room: ");
  limitBoardName(board);
  screen.setColour(15, 0);
  screen.clearScreen();
  drawFrame(editor.display);  // an empty name becomes "Untitled" here
  screen.setColour(15, 1);
  writeHintLines(screen);
  // placeBrush later copies the whole spare page over the game page, so the frame and hints must
  // be there too.
  for (int page : {workPage, sparePage, terrainPage}) screen.copyPage(gamePage, page);
}

void startWithTerrainBrush(EditorState& editor) {
  Brush& brush = editor.brush;
  brush.target = BrushTarget::Terrain;
  brush.terrain = TerrainKind::Normal;
  brush.sampleGlyph = terrainGlyph(brush.terrain, Program::Editor);
  brush.foreground = 15;
  brush.background = 0;
  TextScreen& screen = editor.screen;
  screen.setCursor(16, 70);
  screen.setColour(15, 0);
  screen.writeText(std::string{' ', static_cast<char>(brush.sampleGlyph), ' '});
}

}  // namespace

void runEditor(EditorState& editor) {
  setUpEditingScreen(editor);
  startWithTerrainBrush(editor);
  // The cursor mark appears with the first move or refresh.
  editor.display.cursorX = 39;
  editor.display.cursorY = 7;
  startAfresh(editor);
  runEditorLoop(editor);
}

// F2, F3 and F4 are the game's: a game the editor tried on this screen leaves them trapped.
void armEditorKeys(EditorState& editor) {
  TextScreen& screen = editor.screen;
  screen.setFunctionKeyHandler(FunctionKey::F1, [&editor] {
    onF1(editor.display, editor.files.help());
    showAfterHelp(editor);
  });
  for (FunctionKey key : {FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}) {
    screen.setFunctionKeyHandler(key, {});
  }
  screen.enableFunctionKeys({FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}, false);
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  screen.reportMouse(true);
}

void runEditorProgram(EditorState& editor) {
  TextScreen& screen = editor.screen;
  editor.files = programFilesHere();
  editor.board.formatVersion = 1.71f;
  screen.playTune("MBp8");
  screen.setScanLines(350);
  armEditorKeys(editor);
  // Trapping is switched on by runEditor, once the room is named.
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  resetBoard(editor.board, Program::Editor);
  editor.display.cursorX = 1;
  editor.display.cursorY = 1;
  drawFrame(editor.display);  // on page 0, which the mode switch left active and shown
  screen.setPages(gamePage, gamePage);
  runEditor(editor);
}

EditorEnding runEditorSession(EditorState& editor) {
  // The status stays 0 after a quit; signal 15, for example, gives 128 + 15 = 143.
  EditorEnding ending;
  try {
    runEditorProgram(editor);
  } catch (const ScreenClosed& closed) {
    // The unwind comes from a key wait, between two steps, so the board is whole.
    ending.status = 128 + closed.signal;
  }
  ending.farewell = keepUnsavedChanges(editor);
  return ending;
}

}  // namespace tarn
