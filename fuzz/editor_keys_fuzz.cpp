// The editor's key stream: the input's keys and pointer events, room name first, into a running
// editor; then a save, which must read back into the same board, apart from what the file format
// itself trims (blanks around texts, names padded to 15).
#include <algorithm>
#include <filesystem>
#include <memory>

#include "editor/editor.h"
#include "harness.h"
#include "shell/file_picker.h"
#include "tests/support/memory_screen.h"
#include "world/board_file.h"
#include "world/text_values.h"

namespace tarn::fuzz {
namespace {

namespace fs = std::filesystem;

std::string trimmedAsRead(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  std::string value = text.substr(first, maxValueLength);
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

// The board as the file format gives it back.
std::unique_ptr<Board> asReadBack(const Board& board) {
  auto expected = std::make_unique<Board>(board);
  expected->boardName = trimmedAsRead(board.boardName);
  for (int i = 1; i <= maxObjects; ++i) {
    std::string name = trimmedAsRead(board.objects[i].name);
    name.resize(objectNameLength, ' ');
    expected->objects[i].name = name;
    for (int n = 1; n <= std::min<int>(board.objects[i].lineCount, maxScriptLines); ++n) {
      expected->scriptLines[i][n] = trimmedAsRead(board.scriptLines[i][n]);
    }
  }
  return expected;
}

// The keys, the pointer's presses, drags and releases among them.
std::vector<InputEvent> inputsToEdit(std::string_view given) {
  std::vector<InputEvent> inputs = inputsOf(given);
  // A "/" in a save name could write outside the scratch folder.
  std::replace(inputs.begin(), inputs.end(), InputEvent::ofCharacter('/'),
               InputEvent::ofCharacter('x'));
  return inputs;
}

void runEditorOn(EditorState& editor, MemoryScreen& screen, std::string_view bytes) {
  Micros at = 0;
  for (const InputEvent& input : inputsToEdit(bytes)) screen.pressAt(++at, input);
  untilKeysRunOut([&] { runEditorProgram(editor); });
}

}  // namespace

void runInput(std::string_view input) {
  const fs::path scratch = fs::current_path();
  MemoryScreen screen;
  auto editor = std::make_unique<EditorState>(screen);
  editor->files = programFilesHere();
  // The picker may walk into other folders; whatever it picks, the editor stays in the scratch
  // folder.
  editor->chooseFile = [&scratch](TextScreen& s) {
    const std::string picked = pickFile(s);
    fs::current_path(scratch);
    return picked;
  };
  runEditorOn(*editor, screen, input);
  fs::current_path(scratch);
  require(saveBoard(editor->board, "check.tmk"), "the save failed");
  auto again = std::make_unique<Board>();
  resetBoard(*again, Program::Editor);
  loadBoard(*again, "check.tmk", Program::Editor);
  require(boardFileText(*again) == boardFileText(*asReadBack(editor->board)),
          "the saved board reads back otherwise");
}

}  // namespace tarn::fuzz
