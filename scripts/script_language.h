// The object script language itself: which command a line is, and what the arguments of "#put",
// "#give", "#cycle" and "#board" say. Reading only; the interpreter (object_scripts.cpp) binds
// its actions to these commands, and anything else that reads scripts uses the same table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/board.h"

namespace tarn {

enum class ScriptCommand {
  EventLabel,
  ZapTouch,
  Put,
  Give,
  Cycle,
  Board,
  Move,
  Pause,
  End,
  Die,
  Win,
  TextLine,
  Other,  // any other line, the empty one included: it does nothing
};

// Is compares the whole line exactly, with no trimming; StartsWith only its first characters.
enum class Match { Is, StartsWith };

struct CommandForm {
  Match match;
  std::string_view text;  // lower case
  ScriptCommand command;
  // A text line ends its step without serving the object's pending events.
  bool servesEvents = true;
  // A move's step on the board.
  int dx = 0;
  int dy = 0;
};

// Every command form; the first one that matches a line decides what it is.
std::span<const CommandForm> scriptCommands();

// The line lower-cased as the interpreter compares it: letters A..Z only, as keys are lowered.
std::string lowerScriptLine(std::string_view line);

// The form a lower-cased line matches, or the form of ScriptCommand::Other.
const CommandForm& commandFor(std::string_view loweredLine);

// What a line that is no command was most likely meant as, for tools that point out slips: the
// command it is without its outer blanks and tabs (inBlanks), else the one whose start it shares
// ("/" a move, "#zap" the zap, ";" or ":" an event label); Other when it looks like none of them.
struct LookAlike {
  ScriptCommand command = ScriptCommand::Other;
  bool inBlanks = false;
};
LookAlike lookAlikeFor(std::string_view loweredLine);

// The editor starts every new script with "@" and the object's name: no command, so it does
// nothing, as every such line does.
bool isNameLine(std::string_view line);

// "#put", then a direction letter, a colour word and a kind word, separated by blanks.
struct PutOrder {
  // The target's offset from the object: n and s step along x, e and w along y, the reverse of
  // the moves, kept as designed.
  int dx = 0;
  int dy = 0;
  int16_t kind = 0;
  int16_t foreground = 0;
  // An unknown letter means the object's own cell; an unknown word, kind or colour 0.
  bool directionKnown = false;
  bool colourKnown = false;
  bool kindKnown = false;
  // Scripts ask for those on purpose with the letter "x" (the object's own cell) and the kind
  // word "clear" (kind 0 clears the cell); a put without a colour word gives colour 0.
  bool ownCellNamed = false;
  bool clearNamed = false;
  bool colourNamed = false;
  // The line was longer than a line is kept, so its words past the cut (the kind word, maybe the
  // colour) are not known: such a put changes nothing rather than lay a cell the whole line
  // may not name.
  bool cut = false;
};
PutOrder readPutOrder(std::string_view loweredLine);

// The cell a put lays its terrain on, for an object standing at (x, y); a target off the grid
// is no cell, and the put changes nothing.
struct PutTarget {
  int x = 0;
  int y = 0;
  bool onBoard = false;
};
PutTarget putTarget(const PutOrder& order, int x, int y);

// "#give", then a type word and a digit, separated by blanks. Only the line's last character is
// read as the amount, so "25" gives 5 and "10" gives 0.
struct GiveOrder {
  std::string_view type;  // the word before the first blank; empty when there is no blank
  int16_t PlayerState::*value = nullptr;  // what the type adds to; none for an unknown type
  int amount = 0;
  bool amountIsDigit = false;
  // The type word is followed by blanks and this one digit only: what the amount reads as is
  // what is written.
  bool amountIsOneDigit = false;
};
GiveOrder readGiveOrder(std::string_view loweredLine);

// "#cycle": the digit in the eighth column is the new pace.
struct CycleOrder {
  int16_t cycle = 0;
  bool valid = false;
  // The digit is a word of its own, ended by a blank, a tab or the line's end: "#cycle 3 slow"
  // is the pace 3 as written, "#cycle 10" (read as 1) is not.
  bool digitAlone = false;
};
CycleOrder readCycleOrder(std::string_view loweredLine);

// "#board", then the name of a board file, read from the line as written (not lower-cased),
// without its outer blanks. Which file it names is the extension rules' question.
struct BoardOrder {
  std::string_view name;
  bool named() const { return !name.empty(); }
};
BoardOrder readBoardOrder(std::string_view line);

// A "#board" line of an object's script that names a board: the object's slot and the name as
// the line writes it (a view into the board's script).
struct BoardLink {
  int slot = 0;
  std::string_view name;
};
// Every such line of the board, in slot and line order, as the map and the adventure's totals
// follow them.
std::vector<BoardLink> boardLinksOf(const Board& board);

}  // namespace tarn
