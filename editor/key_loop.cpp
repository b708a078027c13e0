#include "key_loop.h"

#include <string>
#include <string_view>

#include "block_commands.h"
#include "board_options.h"
#include "brush.h"
#include "cursor_keys.h"
#include "editing_steps.h"
#include "editor_status.h"
#include "fill.h"
#include "map_window.h"
#include "object_list.h"
#include "placement.h"
#include "pointer.h"
#include "save_open.h"
#include "shell/help_viewer.h"
#include "try_board.h"
#include "view/renderer.h"

namespace tarn {

namespace {

enum class Outcome { GoOn, Quit };

Outcome quit(EditorState&) {
  return Outcome::Quit;
}

// Switching draw mode off pays for the redraws the placements skipped.
Outcome toggleDrawMode(EditorState& editor) {
  if (editor.drawMode) redrawBoard(editor.display);
  editor.drawMode = !editor.drawMode;
  return Outcome::GoOn;
}

Outcome refresh(EditorState& editor) {
  redrawBoard(editor.display);
  return Outcome::GoOn;
}

Outcome help(EditorState& editor) {
  onF1(editor.display, editor.files.help());
  return Outcome::GoOn;
}

Outcome save(EditorState& editor) {
  return saveCommand(editor) ? Outcome::GoOn : Outcome::Quit;
}

template <void (*command)(EditorState&)>
Outcome run(EditorState& editor) {
  command(editor);
  return Outcome::GoOn;
}

struct Command {
  std::string_view key;  // as lower-cased
  Outcome (*run)(EditorState&);
  std::string_view step;  // what the undo note calls a change the command makes
};

// Tested in this order; the first match runs. The apostrophe refreshes too, as hint line 3 says.
constexpr Command commands[] = {
    {"\x1b", quit, ""},
    {"q", quit, ""},
    {"\t", toggleDrawMode, strokeStep},
    {"\r", run<pickUp>, "object edit"},
    {"`", refresh, ""},
    {"'", refresh, ""},
    {"s", save, ""},
    {"o", run<openCommand>, "open"},
    {"c", run<nextForeground>, ""},
    {"t", run<chooseBrush>, "player start"},
    {"b", run<nextBackground>, ""},
    {" ", run<placeBrush>, "placement"},
    {"u", run<undoCommand>, ""},
    {"r", run<redoCommand>, ""},
    {"f", run<fillRegion>, "fill"},
    {"\\", run<editBoardOptions>, "board options"},
    {"j", run<chooseFromObjectList>, "object edit"},
    {"k", run<markBlock>, "block"},
    {"p", run<pasteAtCursor>, "paste"},
    {"m", run<showAdventureMap>, "open"},
    {"n", run<newBoardCommand>, ""},
    {"g", run<tryBoardAtCursor>, ""},
    {helpKey, help, ""},
};

// An arrow at the board's edge still refreshes, and in draw mode places the brush again.
void moveCursor(EditorState& editor, const std::string& key) {
  if (!stepCursor(editor.display, key)) return;
  refreshScreen(editor.display);
  if (editor.drawMode) placeBrush(editor);
}

// Every change a key makes to the board becomes an undo step (in draw mode, part of the stroke).
Outcome runKey(EditorState& editor, const std::string& key) {
  for (const Command& command : commands) {
    if (key != command.key) continue;
    const Outcome outcome = command.run(editor);
    if (outcome == Outcome::GoOn) keepStep(editor, command.step);
    return outcome;
  }
  moveCursor(editor, key);
  return Outcome::GoOn;
}

// A pointer event on the board acts there; a press on a hint runs the hint's key.
Outcome runPointer(EditorState& editor, const MouseEvent& event) {
  if (followPointerOnBoard(editor, event)) return Outcome::GoOn;
  const std::string key = panelKeyAt(event);
  return key.empty() ? Outcome::GoOn : runKey(editor, key);
}

}  // namespace

void runEditorLoop(EditorState& editor) {
  for (;;) {
    const InputEvent input = editor.screen.waitForEvent();
    if (input.isPointer() && !pointerActs(editor, input.pointer)) continue;
    editor.note.clear();
    const Outcome outcome = input.isPointer() ? runPointer(editor, input.pointer)
                                              : runKey(editor, lowerKey(keyForm(input)));
    if (outcome == Outcome::Quit) return;
    rewriteStatus(editor);
  }
}

}  // namespace tarn
