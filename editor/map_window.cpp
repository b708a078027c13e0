#include "map_window.h"

#include <string>
#include <vector>

#include "adventure_map.h"
#include "editing_steps.h"
#include "editor_list.h"
#include "editor_status.h"
#include "save_open.h"
#include "view/renderer.h"

namespace tarn {

namespace {

// The file of the entry on the top row when Enter closed the map, "" after Esc.
std::string chooseBoard(EditorState& editor) {
  std::vector<std::string> opens;
  const std::vector<std::string> lines = adventureMapLines(readAdventureMap("."), &opens);
  std::string chosen;
  showEditorList(editor, lines, [&](const std::string& key, int top) {
    const bool onABoard = top < static_cast<int>(opens.size()) && !opens[top].empty();
    if (key == keys::Enter && onABoard) chosen = opens[top];
    return key == keys::Esc || (key == keys::Enter && onABoard);
  });
  return chosen;
}

// Changes since the last save or open go to the recovery file when the designer goes on.
bool mayLeaveBoard(EditorState& editor, const std::string& file) {
  closeStep(editor, strokeStep);
  if (!hasUnsavedChanges(editor)) return true;
  TextScreen& screen = editor.screen;
  const auto ask = [&] {
    screen.setColour(14, 1);
    screen.setCursor(22, 3);
    screen.writeText("Unsaved changes: open " + file.substr(0, 30) + " anyway (Y/N)? ");
  };
  const WaitingMenu waiting(editor, ask);
  ask();
  const bool goOn = lowerKey(screen.waitForKey()) == "y";
  screen.setColour(15, 1);
  editor.note = goOn ? keepUnsavedChanges(editor) : "Not opened: the board has unsaved changes";
  editor.noteShown = true;
  return goOn;
}

}  // namespace

void showAdventureMap(EditorState& editor) {
  const std::string file = chooseBoard(editor);
  if (file.empty() || !mayLeaveBoard(editor, file)) return;
  const std::string note = editor.note;
  openBoardFile(editor, file);
  editor.note = note;
}

}  // namespace tarn
