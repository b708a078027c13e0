/*
 * Walks the scripts of a board's used object slots line by line, sends each line through a table
 * to the check for its command, and then judges how the script ends. The checks change nothing on
 * the board; they append to one list of problems, shared by reference through ScriptCheck and
 * LineCheck. Keys and doors are judged apart from the scripts, by colour and by number.
 * checkBoardFile reads a file into a board of its own and joins the script problems with those of
 * checkKeysAndDoors; checkDoorKeys is not part of that run.
 */
#include "script_check.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "counted.h"
#include "key_colours.h"
#include "scripts/script_language.h"
#include "scripts/script_lines.h"
#include "shell/board_opening.h"
#include "world/board_file.h"
#include "world/object_name.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;
using C = ScriptCommand;

// Holds references only, so the board, the folder and the list must outlive it and each LineCheck
// made from it.
struct ScriptCheck {
  const Board& board;
  const fs::path& folder;
  std::vector<ScriptProblem>& problems;
};

struct LineCheck {
  const ScriptCheck& script;
  int slot;
  int n;
  // The line in its own case, for reports and board file names; lowered is the copy the commands
  // are read from. This is a view, so the script must not change while the check runs.
  std::string_view written;
  std::string lowered;

  void report(std::string what) const {
    const std::string object = shownObjectName(script.board, slot);
    // The empty place marks a script problem: problemLine and reportSave tell the two sorts apart
    // by it.
    script.problems.push_back({slot, object, n, std::string(written), std::move(what), ""});
  }
};

ScriptCommand commandOf(const Board& board, int slot, int n) {
  return commandFor(lowerScriptLine(scriptLine(board, slot, n))).command;
}

// One move anywhere in the script counts, even below the put or under another label, since the
// order in which lines run is not followed here.
bool movesAtAll(const Board& board, int slot) {
  for (int n = 1; n <= maxScriptLines; ++n) {
    if (commandOf(board, slot, n) == C::Move) return true;
  }
  return false;
}

// Where the object stands when the put runs is known only while it never moves.
bool putLandsOffBoard(const LineCheck& line, const PutOrder& order) {
  const Board& board = line.script.board;
  if (movesAtAll(board, line.slot)) return false;
  const BoardObject& object = board.objects[line.slot];
  return !putTarget(order, object.x, object.y).onBoard;
}

// A cut line is reported alone, because its words cannot be judged. Otherwise the tests are
// independent and one line can give several problems.
void checkPut(const LineCheck& line) {
  const PutOrder order = readPutOrder(line.lowered);
  if (order.cut) {
    line.report("#put: the line is too long to read its words: no change");
    return;
  }
  // A missing direction is no problem when the put names the object's own cell; likewise a colour
  // may be left out, and a clear needs no kind.
  if (!order.directionKnown && !order.ownCellNamed) line.report("#put: unknown direction letter");
  if (!order.colourKnown && order.colourNamed) line.report("#put: unknown colour word");
  if (!order.kindKnown && !order.clearNamed) line.report("#put: unknown kind word");
  if (putLandsOffBoard(line, order)) line.report("#put: the cell lies off the board: no change");
}

void checkGive(const LineCheck& line) {
  const GiveOrder order = readGiveOrder(line.lowered);
  if (!order.value) line.report("#give: unknown type");
  if (!order.amountIsOneDigit) line.report("#give: the amount must be one digit");
}

// In "#cycle 3" the 3 stands in column 8, counted from 1. The second test matters only once a
// digit was found there, so a line gets one report at most.
void checkCycle(const LineCheck& line) {
  const CycleOrder order = readCycleOrder(line.lowered);
  if (!order.valid) {
    line.report("#cycle: no digit in column 8");
  } else if (!order.digitAlone) {
    line.report("#cycle: the pace must be one digit");
  }
}

// False both for a missing name and for a name without a file, which is why checkBoard tests for
// the empty name first. checkEnding uses it too, to decide whether a last #board really ends the
// script.
bool leavesTheBoard(const LineCheck& line) {
  const std::string name(readBoardOrder(line.written).name);
  return !name.empty() && boardFileInFolder(line.script.folder, name);
}

void checkBoard(const LineCheck& line) {
  const std::string name(readBoardOrder(line.written).name);
  if (name.empty()) {
    line.report("#board: no board name");
  } else if (!leavesTheBoard(line)) {
    line.report("#board: no board file " + name + " in this folder");
  }
}

// The handler as it runs: its label's lines up to the first one the game waits on, or to the
// script's last line.
int handlerEnd(const Board& board, int slot, int label) {
  for (int n = label + 1; n <= maxScriptLines; ++n) {
    if (commandOf(board, slot, n) == C::End) return n;
  }
  return maxScriptLines;
}

// Starts below zap.first, which is the touch label itself and would otherwise always count.
bool blanksOtherLabel(const Board& board, int slot, const ZapRange& zap) {
  for (int n = zap.first + 1; n <= zap.last; ++n) {
    if (commandOf(board, slot, n) == C::EventLabel) return true;
  }
  return false;
}

bool blanksPastHandler(const Board& board, int slot, const ZapRange& zap) {
  for (int n = handlerEnd(board, slot, zap.first) + 1; n <= zap.last; ++n) {
    if (!scriptLine(board, slot, n).empty()) return true;
  }
  return false;
}

// The zap blanks through the first "#end" in small letters: a handler closed otherwise loses the
// lines after it too, and any label among the lines blanked is gone with them.
void checkZapRange(const LineCheck& line, const ZapRange& zap) {
  const Board& board = line.script.board;
  const std::string lines =
      "#zap: it blanks lines " + std::to_string(zap.first) + " to " + std::to_string(zap.last);
  if (blanksPastHandler(board, line.slot, zap)) {
    line.report(lines + ": end the touch handler with #end in small letters");
  } else if (blanksOtherLabel(board, line.slot, zap)) {
    line.report(lines + ", another event label among them");
  }
}

// "#zap touch" finds its label trimmed and case-sensitively, the event search lower-cased.
void checkZap(const LineCheck& line) {
  const Board& board = line.script.board;
  if (const ZapRange zap = zapRange(board, line.slot); zap.first > 0) {
    checkZapRange(line, zap);
    return;
  }
  // Reached only when zapRange found no label, so a hit here is a label that the event search
  // accepts and the zap does not.
  const bool inCapitals = findEventLabel(board, line.slot, ";touch", ":touch") > 0;
  line.report(inCapitals ? "#zap: the touch label must be in small letters"
                         : "#zap: the script has no touch label");
}

struct LookAlikeProblem {
  ScriptCommand command;
  bool inBlanks;
  std::string_view what;
};

// A row applies only when both the command and inBlanks match. A move with blanks around it has no
// row, so checkOther gives it the general message about blanks.
constexpr LookAlikeProblem lookAlikeProblems[] = {
    {C::EventLabel, true, "blanks around the label: no event finds it"},
    {C::EventLabel, false, "unknown event label"},
    {C::Move, false, "unknown move"},
    {C::ZapTouch, false, "#zap: only #zap touch is known"},
};

// A line of only blanks, like the editor's name line, is plainly no command.
void checkOther(const LineCheck& line) {
  if (trimBlanks(line.written).empty() || isNameLine(line.written)) return;
  const LookAlike look = lookAlikeFor(line.lowered);
  for (const LookAlikeProblem& problem : lookAlikeProblems) {
    if (problem.command == look.command && problem.inBlanks == look.inBlanks) {
      line.report(std::string(problem.what));
      return;
    }
  }
  line.report(look.inBlanks ? "blanks around the command: the line does nothing"
                            : "unknown command");
}

struct CommandCheck {
  ScriptCommand command;
  void (*check)(const LineCheck&);
};

// A command without a row, such as Move, End or Die, passes without a report from checkLine. A new
// check needs only its row here.
constexpr CommandCheck commandChecks[] = {
    {C::Put, checkPut},     {C::Give, checkGive},    {C::Cycle, checkCycle},
    {C::Board, checkBoard}, {C::ZapTouch, checkZap}, {C::Other, checkOther},
};

void checkLine(const LineCheck& line) {
  const ScriptCommand command = commandFor(line.lowered).command;
  for (const CommandCheck& check : commandChecks) {
    if (check.command == command) check.check(line);
  }
}

LineCheck lineCheck(const ScriptCheck& script, int slot, int n) {
  const std::string_view written = scriptLine(script.board, slot, n);
  return {script, slot, n, written, lowerScriptLine(written)};
}

// Brings a stored count below 0 or above maxScriptLines into range, so that the loops over it stay
// on lines that exist.
int lineCount(const Board& board, int slot) {
  return std::clamp<int>(board.objects[slot].lineCount, 0, maxScriptLines);
}

// The last line that does anything; 0 when the script has only empty, blank and name lines.
int lastWorkingLine(const Board& board, int slot) {
  // For the three lines "#end", an empty one and one of blanks, this returns 1.
  for (int n = lineCount(board, slot); n >= 1; --n) {
    const std::string_view line = scriptLine(board, slot, n);
    if (!trimBlanks(line).empty() && !isNameLine(line)) return n;
  }
  return 0;
}

// Whatever runs last steps on through the empty lines unless it waits, vanishes or sends the
// player to another board.
void checkEnding(const ScriptCheck& script, int slot) {
  const int last = lastWorkingLine(script.board, slot);
  if (last == 0) return;
  const LineCheck line = lineCheck(script, slot, last);
  const ScriptCommand command = commandFor(line.lowered).command;
  // Only the last working line is judged, not every way through the script. A last #board whose
  // file is not found falls through to the report, so that line gets two problems: this one and
  // the one from checkBoard.
  if (command == C::End || command == C::Die) return;
  if (command == C::Board && leavesTheBoard(line)) return;
  line.report("runs on past its last line: no #end");
}

}  // namespace

std::vector<ScriptProblem> checkScripts(const Board& board, const fs::path& folder) {
  std::vector<ScriptProblem> problems;
  const ScriptCheck script{board, folder, problems};
  for (int slot = 1; slot <= std::clamp<int>(board.objectCount, 0, maxObjects); ++slot) {
    if (!objectSlotInUse(board.objects[slot])) continue;
    for (int n = 1; n <= lineCount(board, slot); ++n) checkLine(lineCheck(script, slot, n));
    // Run after the slot's lines, so that its report, which carries the number of the last working
    // line, keeps the list in line order.
    checkEnding(script, slot);
  }
  return problems;
}

namespace {

// Slot and line stay 0 and place is set. Whatever is not a key is called a door, so callers pass
// only these two kinds.
ScriptProblem itemProblem(const Item& item, std::string what) {
  ScriptProblem problem;
  problem.place = std::string(item.kind == ItemKind::Key ? "key" : "door") + " at " +
                  std::to_string(item.x) + ", " + std::to_string(item.y);
  problem.what = std::move(what);
  return problem;
}

// Both arrays are indexed by key colour from 1; entry 0 stays unused, as 0 means a colour without
// a key slot. The door pointers lead into the board's items and hold only while that board stands
// unchanged.
struct KeysAndDoors {
  std::array<int, keyColourCount + 1> keys{};
  std::array<std::vector<const Item*>, keyColourCount + 1> doors{};
};

KeysAndDoors keysAndDoorsOf(const Board& board) {
  KeysAndDoors found;
  for (int slot = 1; slot <= std::clamp<int>(board.itemCount, 0, maxItems); ++slot) {
    const Item& item = board.items[slot];
    const int colour = keySlotOfColour(item.foreground);
    if (colour == 0) continue;
    if (item.kind == ItemKind::Key) ++found.keys[colour];
    if (item.kind == ItemKind::Door) found.doors[colour].push_back(&item);
  }
  for (int colour = 1; colour <= keyColourCount; ++colour) {
    // A held key adds one to those lying on the board: one lying and one held make 2, enough for
    // two doors.
    if (board.player.keys[colour] != flagFalse) ++found.keys[colour];
  }
  return found;
}

}  // namespace

std::vector<ScriptProblem> checkKeysAndDoors(const Board& board) {
  std::vector<ScriptProblem> problems;
  for (int slot = 1; slot <= std::clamp<int>(board.itemCount, 0, maxItems); ++slot) {
    const Item& item = board.items[slot];
    if (!isKeyOrDoor(item.kind)) continue;
    std::string what = keyColourProblem(item.foreground);
    if (!what.empty()) problems.push_back(itemProblem(item, std::move(what)));
  }
  return problems;
}

std::vector<ScriptProblem> checkDoorKeys(const Board& board) {
  const KeysAndDoors found = keysAndDoorsOf(board);
  std::vector<ScriptProblem> problems;
  for (int colour = 1; colour <= keyColourCount; ++colour) {
    const std::vector<const Item*>& doors = found.doors[colour];
    const int keys = found.keys[colour];
    // Two doors and two keys are fine. Three doors and two keys give one problem, and three doors
    // without a key give three.
    if (static_cast<int>(doors.size()) <= keys) continue;
    const std::string name(keyColourName(colour));
    if (keys == 0) {
      for (const Item* door : doors) {
        problems.push_back(itemProblem(*door, "no " + name + " key on this board to open it"));
      }
      continue;
    }
    // Here there is at least one key and more doors than keys, so at least two doors: the plural
    // always fits, and doors.back(), the door in the highest slot, exists.
    const std::string what = std::to_string(doors.size()) + " " + name + " doors but " +
                             counted(keys, name + " key", name + " keys") +
                             " on this board: a key opens one door";
    problems.push_back(itemProblem(*doors.back(), what));
  }
  return problems;
}

// A script line is shown with its slot number, which tells objects of the same name apart; an
// object without a name appears as "Object".
std::string problemLine(const ScriptProblem& problem) {
  if (!problem.place.empty()) return problem.place + ": " + problem.what;
  const std::string object = problem.object.empty() ? "Object" : problem.object;
  return object + " (" + std::to_string(problem.slot) + "), line " + std::to_string(problem.line) +
         " \"" + problem.text + "\": " + problem.what;
}

std::vector<ScriptProblem> checkBoardFile(const fs::path& path) {
  auto board = std::make_unique<Board>();
  // The result of the load is not looked at. If it changes nothing, the checks run on this freshly
  // reset board.
  resetBoard(*board, Program::Game);
  loadBoard(*board, path.string(), Program::Game);
  // For a bare name such as "room.tmk" the parent path is empty, and that empty path is the folder
  // passed on.
  std::vector<ScriptProblem> problems = checkScripts(*board, path.parent_path());
  for (ScriptProblem& problem : checkKeysAndDoors(*board)) problems.push_back(std::move(problem));
  return problems;
}

}  // namespace tarn
