/*
 * Gives the interpreter bounded access to script lines and the text helpers its commands are read
 * with. Two searches look for touch labels under different rules: findEventLabel picks where an
 * event jumps to, while zapTouchLabel feeds zapRange, whose lines blankTouchHandler then clears.
 */
#include "script_lines.h"

#include <algorithm>

namespace tarn {

namespace {

bool isTouchLabel(std::string_view trimmed) {
  return trimmed == ";touch" || trimmed == ":touch";
}

}  // namespace

char lowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view scriptLine(const Board& board, int slot, int n) {
  // Checked before indexing, so callers may pass a place past the end. The view borrows the
  // board's text.
  if (slot < 1 || slot > maxObjects || n < 1 || n > maxScriptLines) return {};
  return board.scriptLines[slot][n];
}

std::string_view trimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// n has to be at least 1, as 0 would wrap around in n - 1.
std::string_view charactersFrom(std::string_view text, size_t n) {
  return n <= text.size() ? text.substr(n - 1) : std::string_view{};
}

bool equalsLowered(std::string_view text, std::string_view lowerWord) {
  return text.size() == lowerWord.size() &&
         std::equal(text.begin(), text.end(), lowerWord.begin(),
                    [](char a, char b) { return lowerLetter(a) == b; });
}

int findEventLabel(const Board& board, int slot, std::string_view label, std::string_view other) {
  // Labels beyond lineCount are not found here, though zapTouchLabel searches all the lines.
  const int lineCount = std::min<int>(board.objects[slot].lineCount, maxScriptLines);
  for (int n = 1; n <= lineCount; ++n) {
    const std::string_view line = scriptLine(board, slot, n);
    if (equalsLowered(line, label) || equalsLowered(line, other)) return n;
  }
  return 0;
}

int zapTouchLabel(const Board& board, int slot) {
  for (int n = 1; n <= maxScriptLines; ++n) {
    if (isTouchLabel(trimBlanks(scriptLine(board, slot, n)))) return n;
  }
  return 0;
}

ZapRange zapRange(const Board& board, int slot) {
  const int label = zapTouchLabel(board, slot);
  if (label == 0) return {};
  for (int m = label; m <= maxScriptLines; ++m) {
    if (trimBlanks(scriptLine(board, slot, m)) == "#end") return {label, m, true};
  }
  return {label, maxScriptLines, false};  // no "#end": everything from the label on
}

bool blankTouchHandler(Board& board, int slot) {
  const ZapRange range = zapRange(board, slot);
  if (range.first == 0) return false;
  // Lines are emptied, not removed, so the numbers of later lines stay valid and a touch label
  // further down can be found next.
  for (int m = range.first; m <= range.last; ++m) board.scriptLines[slot][m].clear();
  return range.endFound;
}

}  // namespace tarn
