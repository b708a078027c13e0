#include "board_check.h"

#include <cstdint>

#include "board.h"
#include "text_values.h"

namespace tarn {

namespace {

bool readNumbers(ValueReader& in, int count) {
  int16_t value = 0;
  for (int i = 0; i < count; ++i) {
    if (!in.readNumber(value)) return false;
  }
  return true;
}

// A count the table holds, then that many records of `fields` numbers; "" when they are there.
std::string readRecords(ValueReader& in, int largest, int fields, const std::string& what) {
  int16_t count = 0;
  if (!in.readNumber(count)) return "the count of " + what + " is missing";
  if (count < 0 || count > largest) return "the count of " + what + " is out of range";
  if (!readNumbers(in, count * fields)) return "the " + what + " are incomplete";
  return "";
}

std::string readObject(ValueReader& in) {
  std::string text;
  int16_t lineCount = 0;
  if (!in.readBoardText(text) || !readNumbers(in, 5) || !in.readNumber(lineCount)) {
    return "the objects are incomplete";
  }
  if (lineCount > maxScriptLines) return "a script is too long";
  for (int line = 1; line <= lineCount; ++line) {
    if (!in.readScriptLine(text)) return "a script is incomplete";
  }
  return "";
}

std::string readObjects(ValueReader& in) {
  int16_t count = 0;
  if (!in.readNumber(count)) return "the count of objects is missing";
  if (count < 0 || count > maxObjects) return "the count of objects is out of range";
  for (int i = 1; i <= count; ++i) {
    if (std::string problem = readObject(in); !problem.empty()) return problem;
  }
  return "";
}

}  // namespace

std::string boardFileProblem(std::string_view text) {
  ValueReader in{std::string(text)};
  float version = 0;
  std::string title;
  if (!in.readReal(version)) return "it has no version line";
  if (!in.readBoardText(title)) return "it has no title";
  // The player's start, health, limit, ammunition, score and five keys.
  if (!readNumbers(in, 6 + keyColourCount)) return "the player's values are incomplete";
  if (!readNumbers(in, boardWidth * boardHeight * 3)) return "the cells are incomplete";
  if (std::string problem = readRecords(in, maxCreatures, 7, "creatures"); !problem.empty()) {
    return problem;
  }
  if (std::string problem = readRecords(in, maxItems, 5, "items"); !problem.empty()) return problem;
  if (std::string problem = readObjects(in); !problem.empty()) return problem;
  // A table cut short can still read as counts and records of another board: only the end of
  // the file where the objects end says that everything stood where it should.
  return in.atEnd() ? "" : "there is more after the objects";
}

}  // namespace tarn
