/*
 * Runs the modal box in which the title and the player's start values are edited. One table drives
 * it: each row joins a label and its place on the screen to a function that turns the board's
 * value into text and one that asks for a new value. The key loop finds a row by its label's first
 * letter, lets it ask, then draws the whole box again, so the value appears as the limits left it.
 */
#include "board_options.h"

#include <array>
#include <string>
#include <string_view>

#include "editor_status.h"
#include "key_colours.h"
#include "view/frame.h"
#include "view/read_line.h"

namespace tarn {

namespace {

constexpr int labelColumn = 13;
constexpr int numberColumn = 30;
constexpr int numberWidth = 6;

struct Option {
  std::string_view label;  // its first letter is the key that asks for it
  int row;
  int valueColumn;
  // How many cells are blanked before the question; a shown value is not cut to it.
  int valueWidth;
  std::string (*shown)(const Board&);
  void (*ask)(TextScreen&, Board&);
  std::string_view help1, help2;
};

std::string shownTitle(const Board& board) {
  return board.boardName;
}

// The field is a template argument, so each number gets a plain function that fits the table's
// pointer type.
template <int16_t PlayerState::*value>
std::string shownNumber(const Board& board) {
  return std::to_string(board.player.*value);
}

std::string shownKeys(const Board& board) {
  std::string names;
  // Slots count from 1, so keys[0] is never read here.
  for (int slot = 1; slot <= keyColourCount; ++slot) {
    if (board.player.keys[slot] == flagFalse) continue;
    if (!names.empty()) names += ' ';
    names += keyColourName(slot);
  }
  return names.empty() ? "none" : names;
}

void askTitle(TextScreen& screen, Board& board) {
  board.boardName = readLine(screen, "");
  limitBoardName(board);
}

template <int16_t PlayerState::*value>
void askNumber(TextScreen& screen, Board& board) {
  board.player.*value = static_cast<int16_t>(readNumber(screen, ""));
  // The whole player goes through the limits, not just the field typed, since the maximum health,
  // itself an option here, bounds the health.
  limitPlayerValues(board.player);
}

// Every digit 1..5 in the answer is a key held; anything else is passed over.
void askKeys(TextScreen& screen, Board& board) {
  const std::string typed = readLine(screen, "");
  for (int slot = 1; slot <= keyColourCount; ++slot) {
    // Order and repeats do not matter: "3 1 1" holds slots 1 and 3 and clears the others, and an
    // empty answer clears them all.
    const bool held = typed.find(static_cast<char>('0' + slot)) != std::string::npos;
    board.player.keys[slot] = held ? flagTrue : flagFalse;
  }
}

constexpr int titleWidth = static_cast<int>(editorNameLength);

// The first letters must differ, as the search stops at the first match.
const Option options[] = {
    {"Title:", 7, 20, titleWidth, shownTitle, askTitle,
     "Enter the board's title, at most 50 characters. Put a", "title with a comma in quotes."},
    {"Health:", 8, numberColumn, numberWidth, shownNumber<&PlayerState::health>,
     askNumber<&PlayerState::health>, "Enter the player's health at the start, at most the",
     "maximum health."},
    {"Maximum health:", 9, numberColumn, numberWidth, shownNumber<&PlayerState::maxHealth>,
     askNumber<&PlayerState::maxHealth>, "Enter the player's maximum health, 1 to 10000.", ""},
    {"Ammunition:", 10, numberColumn, numberWidth, shownNumber<&PlayerState::ammo>,
     askNumber<&PlayerState::ammo>, "Enter the player's ammunition at the start, 0 to 10000.", ""},
    {"Score:", 11, numberColumn, numberWidth, shownNumber<&PlayerState::score>,
     askNumber<&PlayerState::score>, "Enter the player's score at the start, 0 to 30000.", ""},
    {"Keys held:", 12, numberColumn, 40, shownKeys, askKeys,
     "Enter the numbers of the keys held at the start: 1 blue,",
     "2 green, 3 yellow, 4 white, 5 magenta; none for no keys."},
};

void writeAt(TextScreen& screen, int row, int column, std::string_view text) {
  screen.setCursor(row, column);
  screen.writeText(text);
}

// A yellow hot letter and the rest of the label in white, then the value.
void drawOption(TextScreen& screen, const Board& board, const Option& option) {
  // Only the foreground changes here; the blue background comes from drawOptions, which must set
  // it first.
  screen.setForeground(14);
  writeAt(screen, option.row, labelColumn, option.label.substr(0, 1));
  screen.setForeground(15);
  screen.writeText(option.label.substr(1));
  writeAt(screen, option.row, option.valueColumn, option.shown(board));
}

void drawOptions(TextScreen& screen, const Board& board) {
  screen.setColour(15, 1);
  drawBox(screen, 15);
  writeAt(screen, 5, 11, " ");
  for (const Option& option : options) drawOption(screen, board, option);
  writeAt(screen, 14, labelColumn, "<ENTER> returns to the editor.");
}

void askOption(TextScreen& screen, Board& board, const Option& option) {
  writeAt(screen, 16, 11, option.help1);
  writeAt(screen, 17, 11, option.help2);
  // Blanks the old value, so that a shorter answer has no old tail behind it; the cursor then has
  // to go back to the value's start.
  writeAt(screen, option.row, option.valueColumn, std::string(option.valueWidth, ' '));
  screen.setCursor(option.row, option.valueColumn);
  option.ask(screen, board);
}

const Option* optionFor(const std::string& key) {
  for (const Option& option : options) {
    // The caller has lowered the key already, so "T" and "t" both find the title.
    if (key.size() == 1 && lowerKey(std::string(option.label.substr(0, 1))) == key) return &option;
  }
  return nullptr;
}

}  // namespace

void editBoardOptions(EditorState& editor) {
  TextScreen& screen = editor.screen;
  // The help's return would lay the board view over the box and the line being typed.
  screen.enableFunctionKeys({FunctionKey::F1}, false);
  drawOptions(screen, editor.board);
  for (;;) {
    const std::string key = lowerKey(screen.waitForKey());
    // Both keys only close the box. Each answer went into the board as it was given, so Esc takes
    // nothing back.
    if (key == "\r" || key == "\x1b") break;
    if (const Option* option = optionFor(key)) {
      askOption(screen, editor.board, *option);
      drawOptions(screen, editor.board);
    }
  }
  screen.enableFunctionKeys({FunctionKey::F1}, true);
  // The frame is redrawn along with the board because the title may have changed.
  redrawFrameAndBoard(editor);
}

}  // namespace tarn
