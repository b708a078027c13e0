// Everything the editor holds for one run.
#pragma once

#include "screen/display.h"
#include "world/board.h"

namespace tarn {

struct EditorState {
  explicit EditorState(TextScreen& s) : screen(s) {}
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  TextScreen& screen;
  Board board;
  Display display{screen, board, Program::Editor};
};

}  // namespace tarn
