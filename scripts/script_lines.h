// Reading and blanking an object's script lines, and the small text rules its commands share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/board.h"

namespace tarn {

// Line n of slot's script; any n outside 1..150 reads as an empty line.
std::string_view scriptLine(const Board& board, int slot, int n);

// A..Z lowered, every other character as it is.
char lowerLetter(char c);
// The text without leading and trailing blanks (spaces only).
std::string_view trimBlanks(std::string_view text);
// The text from its n-th character on (1-based); empty when the text is shorter.
std::string_view charactersFrom(std::string_view text, size_t n);
// True when the text, lower-cased (A..Z only), is exactly the lower-case word.
bool equalsLowered(std::string_view text, std::string_view lowerWord);

// The first line among 1..lineCount that is one of the two spellings of an event label
// (letter case ignored, nothing trimmed), or 0.
int findEventLabel(const Board& board, int slot, std::string_view label, std::string_view other);

// The first of lines 1..150 that "#zap touch" takes for the touch label: trimmed and compared
// case-sensitively, unlike the event search, so ";TOUCH" is not one. 0 when there is none.
int zapTouchLabel(const Board& board, int slot);

// The lines "#zap touch" blanks: from its zapTouchLabel through the first "#end" after it
// (compared the same way), or through line 150 when there is none. first is 0 without a label.
struct ZapRange {
  int first = 0;
  int last = 0;
  bool endFound = false;
};
ZapRange zapRange(const Board& board, int slot);

// Blanks the lines of the zapRange. Returns true when its "#end" was found.
bool blankTouchHandler(Board& board, int slot);

}  // namespace tarn
