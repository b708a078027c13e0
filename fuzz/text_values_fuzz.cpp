// The value reader on any bytes, with every kind of read in an order the input's first byte
// sets. A value never holds more than 256 characters, a board text neither starts with a blank
// nor ends with a space, and the file read in blocks (of 1 to 64 bytes, as the first byte says)
// gives exactly what the same text gives in memory.
#include <string>
#include <vector>

#include "harness.h"
#include "world/text_values.h"

namespace tarn::fuzz {
namespace {

constexpr int kindsOfRead = 5;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string readOne(ValueReader& in, int kind) {
  std::string text = "(not read)";
  int16_t number = -1;
  float real = -1;
  switch (kind) {
    case 0:
      if (in.readNumber(number)) text = std::to_string(number);
      break;
    case 1:
      if (in.readReal(real)) text = std::to_string(real);
      break;
    case 2:
      in.readText(text);
      break;
    case 3:
      in.readWholeLine(text);
      break;
    default:
      if (in.readBoardText(text)) {
        require(text.empty() || (!isBlank(text.front()) && text.back() != ' '), "board text");
      }
  }
  require(text.size() <= maxValueLength, "a value past its bound");
  return text;
}

std::vector<std::string> everyValue(ValueReader& in, int firstKind) {
  std::vector<std::string> values;
  for (int n = 0; !in.atEnd(); ++n) values.push_back(readOne(in, (firstKind + n) % kindsOfRead));
  return values;
}

}  // namespace

void runInput(std::string_view input) {
  const std::string text(input);
  const unsigned first = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  const int firstKind = static_cast<int>(first % kindsOfRead);
  const size_t block = 1 + first % 64;
  writeBytes("values.txt", text);
  ValueReader inMemory(text);
  ValueReader inFile = ValueReader::fromFile("values.txt", largestBoardFile, nullptr, block);
  require(everyValue(inMemory, firstKind) == everyValue(inFile, firstKind),
          "the file reads otherwise than the same text in memory");
}

}  // namespace tarn::fuzz
