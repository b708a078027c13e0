/*
 * Picks the name shown for an object slot, a name on the script's first line going before the name
 * field.
 */
#include "object_name.h"

#include <string_view>

namespace tarn {

namespace {

std::string_view withoutBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string shownObjectName(const Board& board, int slot) {
  if (slot < 1 || slot > maxObjects) return "";
  const std::string_view firstLine = board.scriptLines[slot][1];
  if (board.objects[slot].lineCount >= 1 && firstLine.starts_with('@')) {
    const std::string_view named = withoutBlanks(firstLine.substr(1));
    // "@" with only spaces after it names nothing, so the name field decides then.
    if (!named.empty()) return std::string(named);
  }
  return std::string(withoutBlanks(board.objects[slot].name));
}

}  // namespace tarn
