// Whether a text is a whole board file: the reader itself takes whatever a file holds and keeps
// what it could not read as it was, which suits a board on disk; a board that comes from outside
// (a link) is taken only when this finds nothing wrong with it.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// "" for a whole board: the version line, the title, the player's values, all 78 x 13 cells,
// and creatures, items and objects whose counts fit the board's tables, every record and script
// line there, and nothing after them. Otherwise what is wrong, in a few words ("the cells are
// incomplete").
std::string boardFileProblem(std::string_view text);

}  // namespace tarn
