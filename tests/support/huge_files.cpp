/*
 * Builds oversized test files from small templates. The board writers put the mark in a title or
 * script line, let `BoardPlan` make the text, and `writeHugeFile` swaps the mark for the long run
 * while streaming it out. The count board is the exception: its text is edited in memory.
 */
#include "huge_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "test_support.h"

namespace tarn::test {

void writeHugeFile(const std::string& path, const std::string& text, const std::string& start,
                   char fill, size_t length) {
  const size_t mark = text.find(hugeLineMark);
  // Checked before the file is opened, so a template without the mark leaves an existing file
  // untouched.
  if (mark == std::string::npos) throw std::logic_error("no mark in the template");
  std::ofstream out(path, std::ios::binary);
  out << text.substr(0, mark) << start;
  const std::string piece(1 << 20, fill);
  // `start` counts towards the length: 3000000 with "Huge " leaves 2999995, written as two pieces
  // of 1048576 and one of 902843.
  for (size_t left = length - std::min(length, start.size()); left > 0;) {
    const size_t n = std::min(left, piece.size());
    out.write(piece.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  out << text.substr(mark + hugeLineMark.size());
  if (!out) throw std::runtime_error("cannot write " + path);
}

void writeHugeTitleBoard(const std::string& path) {
  BoardPlan plan;
  plan.title = hugeLineMark;
  plan.cells = {{3, 2, TerrainKind::Solid, 14, 1}};
  plan.creatures = {{CreatureKind::Ruffian, 4, 4, 12}};
  writeHugeFile(path, plan.text(), "Huge ", 'h');
}

void writeHugeScriptBoard(const std::string& path) {
  BoardPlan plan;
  plan.objects = {{"first", 10, 5, 15, 0, 1, {"#give ammo 5", hugeLineMark, "#end"}},
                  {"second", 20, 5, 14, 0, 2, {"#end"}}};
  writeHugeFile(path, plan.text(), "$", 'x');
}

void writeHugeCountBoard(const std::string& path) {
  BoardPlan plan;
  plan.creatures = {{CreatureKind::Ruffian, 4, 4, 12}};
  std::string text = plan.text();
  // The count, then the creature's kind and position.
  const size_t count = text.find(" 1 \r\n 3 \r\n 4 \r\n 4 \r\n");
  // Replaces just the three characters " 1 ", so the line end and the creature's own record stay
  // as they were.
  text.replace(count, 3, "2147483647");
  writeFile(path, text);
}

void writeHugeHelp(const std::string& path) {
  writeHugeFile(path, "$Index\r\nfirst\r\n" + hugeLineMark + "\r\nlast\r\n*\r\n", "", 'y');
}

void writeHugeConfig(const std::string& path) {
  writeHugeFile(path, " 250 " + hugeLineMark + " 0 \r\n", "", '9', 60'000);
}

}  // namespace tarn::test
