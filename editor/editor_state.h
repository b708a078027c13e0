// Everything the editor holds for one run.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "block.h"
#include "recovery_file.h"
#include "shell/file_picker.h"
#include "shell/program_files.h"
#include "undo_history.h"
#include "view/display.h"
#include "world/board.h"
#include "world/text_values.h"

namespace tarn {

// The editor keeps board names to this length after the room-name prompt, saves and opens.
constexpr size_t editorNameLength = 50;

enum class BrushTarget { Terrain, Creature, Item, Object };

// The current drawing tool: what a placement creates and in which colours.
struct Brush {
  BrushTarget target = BrushTarget::Terrain;
  int16_t terrain = TerrainKind::Normal;
  // The CreatureKind, the ItemKind or the object's glyph code, by target.
  int16_t code = 0;
  // The character the brush sample shows.
  uint8_t sampleGlyph = 178;
  int16_t foreground = 15;
  int16_t background = 0;
  // Given to placed objects, with lines 1..lineCount of the lineBuffer.
  std::string objectName = std::string(objectNameLength, ' ');
  int16_t lineCount = 0;
};

// A press of the pointer on the board, and the stroke it paints while the button is held.
struct PointerStroke {
  bool pressed = false;
  bool painting = false;
  bool drawModeBefore = false;
  bool placedOnPress = false;
  int lastX = 0;
  int lastY = 0;
};

struct EditorState {
  explicit EditorState(TextScreen& s) : screen(s) {}
  EditorState(const EditorState&) = delete;
  EditorState& operator=(const EditorState&) = delete;

  TextScreen& screen;
  Board board;
  // Also holds the editor's cursor, which the renderer's editor refresh draws.
  Display display{screen, board, Program::Editor};
  // When on, every cursor move places the brush and full redraws wait until it is switched off.
  bool drawMode = false;
  Brush brush;
  // Lines 1..brush.lineCount: the script of the object brush.
  std::array<std::string, maxScriptLines + 1> lineBuffer{};
  // The file picker behind Open; returns "" when nothing was chosen.
  std::function<std::string(TextScreen&)> chooseFile = pickFile;
  // Plays a board file in the game until the game ends, keeping nothing, on this screen or with
  // the screen given up meanwhile; returns "" or why it could not. Empty where the game cannot
  // be started (the program sets it).
  std::function<std::string(const std::filesystem::path& board)> playBoard;
  // The board's file as it was last saved or opened, absolute; empty for a board never saved.
  std::filesystem::path boardFile;
  // help.dat and the recovery file stay in the folder the editor started in.
  ProgramFiles files;
  UndoHistory history;
  // What the last block copy or cut took; it lives for the run, across opens.
  Clipboard clipboard;
  PointerStroke stroke;
  // The board as its file reads, when it was last saved or opened (or its room named): quitting
  // keeps a board that differs from it in the recovery file.
  std::string savedText;
  // The recovery files this run has written, which it never writes over.
  KeptThisRun keptThisRun;
  // What the last command has to say on the panel's free row, shown until the next key.
  std::string note;
  bool noteShown = false;
  // Draws the menu that waits for a key again, when the help or a window it opened has laid the
  // board view over it; empty while no menu waits.
  std::function<void()> showWaiting;
};

inline void limitBoardName(Board& board) {
  board.boardName = titleCut(board.boardName, editorNameLength);
}

}  // namespace tarn
