// The typed answers of the line input: readLine and readNumber with the input's keys, started at
// a cursor anywhere on the screen (the first two bytes say where).
#include "harness.h"
#include "tests/support/memory_screen.h"
#include "view/read_line.h"

namespace tarn::fuzz {
namespace {

// readLine keeps at most 255 typed characters.
constexpr size_t maxAnswer = 255;

template <typename Read>
void typeInto(std::string_view bytes, int row, int column, Read read) {
  MemoryScreen screen;
  screen.setCursor(row, column);
  for (const std::string& key : keysOf(bytes)) screen.pressKey(key);
  screen.pressKey(keys::Enter);
  // After "Redo from start" it asks again, and may find no key left.
  untilKeysRunOut([&] { read(screen); });
}

}  // namespace

void runInput(std::string_view input) {
  if (input.size() < 2) return;
  const int row = 1 + static_cast<unsigned char>(input[0]) % screenRows;
  const int column = 1 + static_cast<unsigned char>(input[1]) % screenColumns;
  const std::string_view typed = input.substr(2);
  typeInto(typed, row, column, [](TextScreen& screen) {
    require(readLine(screen, "Enter save name: ").size() <= maxAnswer, "answer length");
  });
  typeInto(typed, row, column, [](TextScreen& screen) {
    const int number = readNumber(screen, "");
    require(number >= -32768 && number <= 32767, "a number past 16 bits");
  });
}

}  // namespace tarn::fuzz
