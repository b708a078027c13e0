/*
 * Draws the frame around the board: panels, borders, key hints, title and, in the game, the
 * player's status. The parts share the screen's current colours and cursor, so each sets what it
 * needs and later writes may run on from earlier ones. Order matters in drawFrame: the panels are
 * filled first because the text is written over them, and the status comes after the borders
 * because it puts its own joints into their lines.
 */
#include "frame.h"

#include <string>

#include "box_lines.h"
#include "world/text_values.h"
#include "world/thing_names.h"

namespace tarn {

namespace {

constexpr size_t maxTitleShown = 60;

void writeAt(TextScreen& screen, int row, int column, std::string_view text) {
  screen.setCursor(row, column);
  screen.writeText(text);
}

// The outer frame with the two separators, rows 15 and 18, joined to its sides.
void drawBorders(TextScreen& screen) {
  drawBoxLines(screen, {1, 1, 23, 80});
  for (int row : {15, 18}) {
    drawRule(screen, row, 2, 79);
    putGlyph(screen, row, 1, boxGlyph::teeRight);
    putGlyph(screen, row, 80, boxGlyph::teeLeft);
  }
}

// "?" opens the help too, where a terminal keeps F1 for itself: said after F1's own hint.
void drawKeyHints(TextScreen& screen, Program program) {
  if (program == Program::Game) {
    for (auto [row, key, label] :
         {std::tuple{19, "F1", ") Help"}, std::tuple{20, "F2", ") Menu"}}) {
      screen.setColour(14, 1);
      writeAt(screen, row, 3, key);
      screen.setColour(15, 1);
      screen.writeText(label);
    }
    writeAt(screen, 19, 11, " or ");
    screen.setColour(14, 1);
    screen.writeText("?");
    return;
  }
  screen.setColour(14, 1);
  // Both keys are written in one string whose blanks cover the columns between them, so the labels
  // must follow and fill that gap.
  writeAt(screen, 19, 3, "F1         ESC");
  writeAt(screen, 19, 34, "?");
  screen.setColour(15, 1);
  writeAt(screen, 19, 6, ") Help");
  writeAt(screen, 19, 18, ") Quit Editor");
  writeAt(screen, 19, 35, " ) Help");
}

// The editor's file name stands at the right of the title's row, cut to the room the title
// leaves.
void drawFileName(TextScreen& screen, const std::string& fileName, size_t titleLength) {
  constexpr int lastColumn = 78;
  // The title starts in column 3 and one column stays free after it; the last 2 are the blanks
  // around the name. A title of 20 characters leaves 78 - 24 - 2 = 52. Below 6 nothing is drawn,
  // since a cut name needs three characters and its dots.
  const int room = lastColumn - (3 + static_cast<int>(titleLength) + 1) - 2;
  if (fileName.empty() || room < 6) return;
  std::string shown = fileName;
  if (static_cast<int>(shown.size()) > room) shown = shown.substr(0, room - 3) + "...";
  writeAt(screen, 18, lastColumn - static_cast<int>(shown.size()) - 1, " " + shown + " ");
}

// The name is a reference into the board, so drawing also stores the title as shown: cut to its
// limit, or "Untitled" when nothing is left.
void drawTitle(Display& display) {
  std::string& name = display.board.boardName;
  name = titleAsDrawn(name);
  display.screen.setColour(15, 1);
  const std::string title = "<<< " + name + " >>>";
  writeAt(display.screen, 18, 3, title);
  if (display.program == Program::Editor) {
    drawFileName(display.screen, display.fileName, title.size());
  }
}

// The mark of a held key: its glyph, or with colour letters its colour's letter.
std::string keyMark(int slot, bool colourLetters) {
  if (!colourLetters) return "\xFB";
  return std::string(1, keyColourLetter(ItemKind::Key, keyColourOfSlot(slot)));
}

void drawKeyMarks(TextScreen& screen, const PlayerState& player, bool colourLetters) {
  struct Mark {
    int foreground, background;  // -1 keeps the background
  };
  // Indexed by key slot, with entry 0 unused; the colours must follow the slot order.
  constexpr Mark marks[keyColourCount + 1] = {{0, 0}, {1, 0}, {2, 1}, {14, -1}, {15, -1}, {5, -1}};
  screen.setCursor(17, 72);
  for (int slot = 1; slot <= keyColourCount; ++slot) {
    // Colours are set even for a key not held, because slots 3 to 5 rely on the background that
    // slot 2 sets. Only held keys write, so the marks close up without gaps.
    screen.setForeground(marks[slot].foreground);
    if (marks[slot].background >= 0) screen.setBackground(marks[slot].background);
    if (player.keys[slot] != flagFalse) screen.writeText(keyMark(slot, colourLetters));
  }
}

}  // namespace

// The value 42 in width 5 gives three blanks and "42". One too long is written whole behind "%",
// wider than asked; testing that first also keeps the unsigned subtraction from wrapping.
std::string fixedWidth(long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string titleAsDrawn(std::string_view name) {
  std::string shown = titleCut(name, maxTitleShown);
  return shown.empty() ? "Untitled" : shown;
}

void fillPanels(TextScreen& screen) {
  screen.setForeground(1);
  const std::string bar(78, static_cast<char>(219));
  for (int row : {16, 17, 19, 20, 21, 22}) writeAt(screen, row, 2, bar);
}

void drawFrame(Display& display) {
  TextScreen& screen = display.screen;
  fillPanels(screen);
  screen.setColour(15, 1);
  drawBorders(screen);
  drawKeyHints(screen, display.program);
  drawTitle(display);
  if (display.program == Program::Game) drawStatus(display);
}

// Blanks the inside, columns 11 to 70 of rows 5 to 19, and leaves the given colour as the
// foreground for whatever the caller writes next.
void drawBox(TextScreen& screen, int colour) {
  screen.setForeground(colour);
  drawBoxLines(screen, {4, 10, 20, 71});
  const std::string blanks(60, ' ');
  for (int row = 5; row <= 19; ++row) writeAt(screen, row, 11, blanks);
  screen.setForeground(15);
  writeAt(screen, 5, 11, ">");
  screen.setForeground(colour);
}

// Limits the values in the board's own player before showing them, so a redraw can change the
// player.
void drawStatus(Display& display) {
  TextScreen& screen = display.screen;
  PlayerState& p = display.board.player;
  limitPlayerValues(p);
  screen.setColour(15, 1);
  writeAt(screen, 16, 3,
          "Health: " + fixedWidth(p.health, 5) + "/" + fixedWidth(p.maxHealth, 5) +
              "    Ammo: " + fixedWidth(p.ammo, 5) + "    Player (x, y): " + fixedWidth(p.x, 2) +
              " / " + fixedWidth(p.y, 2));
  writeAt(screen, 17, 3,
          "Score: " + fixedWidth(p.score, 5) + "    Torches: " + fixedWidth(p.torches, 5) +
              "    Gems: " + fixedWidth(p.gems, 5));
  // These two joints meet the bar drawn in column 70 of rows 16 and 17.
  putGlyph(screen, 15, 70, boxGlyph::teeDown);
  putGlyph(screen, 18, 70, boxGlyph::teeUp);
  writeAt(screen, 16, 70, "\xB3 KEYS:");
  writeAt(screen, 17, 70, "\xB3 ");
  drawKeyMarks(screen, p, display.colourLetters);
  // The key marks leave their own colours behind, so white on blue is set again for what follows.
  screen.setColour(15, 1);
}

}  // namespace tarn
