/*
 * Keeps the game's settings within range while they are read from Config.dat, edited on a
 * key-driven screen and written back. The screen changes the caller's Settings directly, so each
 * answer counts at once and Enter only saves and leaves; no key undoes a change. readConfig and
 * writeConfig share one field order, which must stay the same in both.
 */
#include "settings.h"

#include <optional>
#include <string>

#include "view/frame.h"
#include "view/read_line.h"
#include "world/file_writing.h"
#include "world/text_values.h"

namespace tarn {

namespace {

// Anything else falls back to 0 rather than to the nearest value: 2 becomes 0, not 1.
int16_t limitSwitch(int16_t value) {
  return value == 0 || value == 1 ? value : 0;
}

// Takes an int so that a typed number is limited before it is narrowed: 40000 becomes 10000, where
// a bare cast to 16 bits would give -25536.
int16_t limitSpeed(int value) {
  if (value < 0) return 0;
  if (value > maxGameSpeed) return maxGameSpeed;
  return static_cast<int16_t>(value);
}

void writeAt(TextScreen& screen, int row, int column, std::string_view text) {
  screen.setCursor(row, column);
  screen.writeText(text);
}

// A yellow hot letter and the rest of its label in white.
void writeLabel(TextScreen& screen, int row, std::string_view letter, std::string_view rest) {
  screen.setForeground(14);
  writeAt(screen, row, 13, letter);
  screen.setForeground(15);
  screen.writeText(rest);
}

// "on " is padded to the width of "off", so that switching overwrites the old word completely. The
// leading "C" is missing because writeLabel draws it in its own colour.
std::string colourLettersLabel(const Settings& settings) {
  return std::string("olour letters on keys and doors: ") +
         (settings.colourLetters != 0 ? "on " : "off");
}

void drawSettings(TextScreen& screen, const Settings& settings) {
  drawBox(screen, 15);
  writeAt(screen, 5, 11, " ");
  writeLabel(screen, 7, "S", "peed:" + numberText(settings.gameSpeed));
  writeLabel(screen, 8, "R", "edraw Type: " + numberText(settings.redrawType));
  writeLabel(screen, 9, "C", colourLettersLabel(settings));
  screen.setForeground(15);
  writeAt(screen, 10, 13, "<ENTER> Saves settings and returns to Tarnwick.");
}

void writeHelpRows(TextScreen& screen, std::string_view first, std::string_view second) {
  writeAt(screen, 12, 11, first);
  writeAt(screen, 13, 11, second);
}

// Both rows are blanked over 59 columns from column 11; a longer help text would leave its tail on
// the screen.
void clearHelpRows(TextScreen& screen) {
  const std::string blanks(59, ' ');
  writeHelpRows(screen, blanks, blanks);
}

// The typed text stays as typed; only the stored value is limited. An empty answer keeps the
// setting (a file's empty field reads as 0, but a person's Enter alone means "as it was"), and the
// field shows it again.
std::optional<int> readValueAt(TextScreen& screen, int row, int column, int width, int kept) {
  // The old digits go first, or a 5 typed over 250 could look like 550.
  writeAt(screen, row, column, std::string(width, ' '));
  screen.setCursor(row, column);
  std::optional<int> typed = readNumberIfTyped(screen, "");
  if (!typed) writeAt(screen, row, column, std::to_string(kept));
  return typed;
}

void askSpeed(TextScreen& screen, Settings& settings) {
  writeHelpRows(screen, "Enter you maximum game speed.  Bigger numbers make it run",
                "slower.  Numbers can't be bigger than 10000.");
  // "Speed:" fills columns 13 to 18, so the field at column 20 lies clear of it, and its five
  // columns hold the largest speed, 10000. A change to the label's length means moving this column
  // too.
  if (auto typed = readValueAt(screen, 7, 20, 5, settings.gameSpeed)) {
    settings.gameSpeed = limitSpeed(*typed);
  }
}

void askRedrawType(TextScreen& screen, Settings& settings) {
  writeHelpRows(screen, "Enter the redraw type you want.  1 is line-by-line redraw.",
                "2 is redraw after file is loaded.");
  if (auto typed = readValueAt(screen, 8, 27, 1, settings.redrawType)) {
    // Only 1 is stored as 1. The 2 offered by the prompt is stored as 0, as is any other number,
    // so the next drawing of the screen shows 0 for it.
    settings.redrawType = *typed == 1 ? 1 : 0;
  }
}

// Switched at once; the two rows below say what the letters are until the next key.
void switchColourLetters(TextScreen& screen, Settings& settings) {
  settings.colourLetters = settings.colourLetters != 0 ? 0 : 1;
  writeLabel(screen, 9, "C", colourLettersLabel(settings));
  writeHelpRows(screen, "Keys show their colour's first letter, doors its capital: ",
                "b B blue, g G green, y Y yellow, w W white, m M magenta. ");
}

}  // namespace

void limitSettings(Settings& settings) {
  settings.gameSpeed = limitSpeed(settings.gameSpeed);
  settings.displayMode = limitSwitch(settings.displayMode);
  settings.redrawType = limitSwitch(settings.redrawType);
  settings.colourLetters = limitSwitch(settings.colourLetters);
}

std::string readConfig(Settings& settings, const std::string& path) {
  FileRefusal refusal;
  ValueReader in = ValueReader::fromFile(path, largestConfigFile, &refusal);
  // An empty field is no value: a file cut short keeps what it lacks.
  for (int16_t* setting : {&settings.gameSpeed, &settings.displayMode, &settings.redrawType,
                           &settings.colourLetters}) {
    // Values are taken in the order writeConfig writes them. A file with three numbers ends before
    // the colour letters, which then keep the value the caller passed in.
    in.readGivenNumber(*setting);
  }
  limitSettings(settings);
  // A missing file is normal, as before the first save, and gives no message.
  if (refusal.why.empty() || refusal.why == missingFile) return "";
  return configFileName + " " + refusal.why;
}

bool writeConfig(const Settings& settings, const std::string& path) {
  ValueWriter out;
  out.writeNumbers({settings.gameSpeed, settings.displayMode, settings.redrawType});
  // Off is written by leaving the entry out, so reading it back as 0 relies on the Settings passed
  // to readConfig holding 0 there already, as a fresh one does.
  if (settings.colourLetters != 0) out.writeNumber(settings.colourLetters);
  return writeFileAtomically(path, out.content());
}

void showSettings(TextScreen& screen, Settings& settings, const std::string& path) {
  drawSettings(screen, settings);
  for (;;) {
    const std::string key = lowerKey(screen.waitForKey());
    if (key == "\r") {
      writeConfig(settings, path);
      return;
    }
    if (key == "c") {
      switchColourLetters(screen, settings);
      continue;
    }
    // Other keys change nothing and clear nothing, so the colour letters' rows stay up until S or
    // R is pressed.
    if (key != "s" && key != "r") continue;
    // The colour letters' rows may still stand there, and are longer than these.
    clearHelpRows(screen);
    if (key == "s") {
      askSpeed(screen, settings);
    } else {
      askRedrawType(screen, settings);
    }
    // Removes the prompt once its question is answered.
    clearHelpRows(screen);
  }
}

void setDisplayMode(TextScreen& screen, const Settings& settings) {
  screen.setScanLines(settings.displayMode == 0 ? 350 : 400);
}

// Copies the whole struct and then puts the one exception back, so a field added to Settings comes
// from the recording unless it is saved here as well.
void takeRecordedSettings(Settings& settings, const Settings& recorded) {
  const int16_t letters = settings.colourLetters;
  settings = recorded;
  settings.colourLetters = letters;
}

}  // namespace tarn
