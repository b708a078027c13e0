// A game screen as the game's start-up leaves it, for testing the shell's handlers directly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "shell/settings.h"
#include "tests/support/memory_screen.h"
#include "tests/support/page_dump.h"
#include "view/display.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/board.h"

namespace tarn::test {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() { startScreen(); }

  void startScreen() {
    resetBoard(board, display.program);
    setDisplayMode(screen, settings);
    drawFrame(display);
    screen.setPage(gamePage);
    redrawBoard(display);
  }

  // Every function key trapped, each counting its presses.
  void trapCountingKeys() {
    for (int key = 1; key <= 4; ++key) {
      screen.setFunctionKeyHandler(static_cast<FunctionKey>(key), [this, key] { ++handled[key]; });
    }
    screen.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4},
                              true);
  }

  // Keys arrive one after another on the virtual clock, so a trapped function key acts only when
  // its turn comes, not as soon as the first key of the script is read.
  void pressKey(const std::string& key) {
    nextKeyTime_ = std::max(nextKeyTime_, screen.now()) + 1000;
    screen.pressKeyAt(nextKeyTime_, key);
  }
  void pressKeys(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) pressKey(key);
  }
  void typeText(std::string_view text) {
    for (char c : text) pressKey(std::string(1, c));
  }

  // Text of the shown page.
  std::string shown(int row, int first = 1, int last = screenColumns) const {
    return rowText(screen, screen.visiblePage(), row, first, last);
  }
  int foregroundAt(int row, int column) const {
    return screen.page(screen.visiblePage())[row][column].foreground;
  }
  int backgroundAt(int row, int column) const {
    return screen.page(screen.visiblePage())[row][column].background;
  }

  MemoryScreen screen;
  Board board;
  Display display{screen, board, Program::Game};
  Settings settings;
  std::array<int, 5> handled{};  // presses acted on, by function key 1..4

 private:
  Micros nextKeyTime_ = 0;
};

}  // namespace tarn::test
