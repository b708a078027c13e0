// Drives the editor on a MemoryScreen: keys are scripted first, then the editor runs until it
// quits or waits for a key that was not scripted, and the test looks at the board and the pages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "editor/editor.h"
#include "editor/key_loop.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "tests/support/test_support.h"
#include "world/board_file.h"

namespace tarn::test {

// The note on the panel's free row (row 22) of the shown page, without the blue panel around it.
inline std::string noteOn(const PagedScreen& screen) {
  std::string row = rowText(screen, screen.visiblePage(), 22, 3, 79);
  const std::string panel = "█";
  while (row.ends_with(panel)) row.resize(row.size() - panel.size());
  return row;
}

class EditorTest : public ::testing::Test {
 public:
  // True when the run ended, false when it waited for a key that was not scripted.
  template <typename F>
  static bool runs(F run) {
    try {
      run();
      return true;
    } catch (const OutOfKeys&) {
      return false;
    }
  }

 protected:
  MemoryScreen screen;
  EditorState editor{screen};

  // Keys come one at a time, each a moment after the one before, so a trapped function key is
  // served where it stands in the sequence.
  // A key in pollKey's form, or a pointer event.
  struct Input {
    Input(const std::string& form) : event(scriptedKey(form)) {}
    Input(const char* form) : event(scriptedKey(form)) {}
    Input(const InputEvent& event) : event(event) {}
    InputEvent event;
  };
  void pressOne(const Input& input) {
    nextKeyAt_ = std::max(nextKeyAt_, screen.now()) + 1;
    screen.pressAt(nextKeyAt_, input.event);
  }
  void press(std::initializer_list<Input> inputs) {
    for (const Input& input : inputs) pressOne(input);
  }
  void press(const std::string& key, int times) {
    for (int i = 0; i < times; ++i) pressOne(key);
  }
  void type(std::string_view text) {
    for (char c : text) pressOne(std::string(1, c));
  }
  // "s", the name and Enter: a save under that name.
  void save(std::string_view name) {
    press({"s"});
    type(name);
    press({keys::Enter});
  }

  // Starts the program with the room name typed at the prompt, then the keys pressed before.
  // Returns true when the editor ended, false when it stopped waiting for another key.
  bool start(std::string_view room = "Room") {
    type(room);
    pressOne(keys::Enter);
    return runs([this] { runEditorProgram(editor); });
  }
  // Starts with the room name and stops at the main loop's first wait.
  void startIdle(std::string_view room = "Room") { ASSERT_FALSE(start(room)); }

  // Goes on with the main loop on the keys pressed since it stopped.
  bool resume() {
    return runs([this] { runEditorLoop(editor); });
  }
  void resumeIdle() { ASSERT_FALSE(resume()) << "the editor ended"; }

  // A cell of a page; the shown page unless told.
  const ScreenCell& cellAt(int row, int column, int page = -1) const {
    return screen.page(page < 0 ? screen.visiblePage() : page)[row][column];
  }
  int characterAt(int row, int column, int page = -1) const {
    return cellAt(row, column, page).character;
  }
  // The screen cell of a board position.
  const ScreenCell& boardCell(int x, int y, int page = -1) const {
    return cellAt(y + 1, x + 1, page);
  }
  std::string shownRow(int row, int first = 1, int last = screenColumns) const {
    return rowText(screen, screen.visiblePage(), row, first, last);
  }

  std::string note() const { return noteOn(screen); }

  // Writes the board file in the current folder and opens it with "o", the picker choosing it.
  void openPlan(const BoardPlan& plan, const std::string& name = "plan.tbk") {
    plan.writeTo(name);
    editor.chooseFile = [name](TextScreen&) { return name; };
    press({"o"});
    resumeIdle();
  }

  // Moves the cursor from wherever it stands to a board position with arrow keys.
  void pressMovesTo(int fromX, int fromY, int toX, int toY) {
    press(toX > fromX ? keys::Right : keys::Left, std::abs(toX - fromX));
    press(toY > fromY ? keys::Down : keys::Up, std::abs(toY - fromY));
  }

  Display& display() { return editor.display; }
  Board& board() { return editor.board; }
  Brush& brush() { return editor.brush; }

 private:
  Micros nextKeyAt_ = 0;
};

// The board as a save would write it (the save's own cut of the creature table left out of the
// board itself).
inline std::string fileTextOf(Board board) {
  return boardFileText(board);
}

inline ScreenCell cellOf(int character, int foreground, int background) {
  return ScreenCell{static_cast<uint8_t>(character), static_cast<uint8_t>(foreground),
                    static_cast<uint8_t>(background)};
}

}  // namespace tarn::test
