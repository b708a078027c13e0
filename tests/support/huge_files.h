// Files with one line of 3 MB, far past what a value keeps yet within what a board or help.dat
// may be (or a count past every table), written piece by piece so that making them holds little
// memory. The tests check what the readers make of them; the
// benchmarks time the same files.
#pragma once

#include <cstddef>
#include <string>

namespace tarn::test {

constexpr size_t hugeLineLength = 3 * 1000 * 1000;

// The line that stands for it in the template's text.
inline const std::string hugeLineMark = "<HUGE LINE>";

// Writes the template with its mark replaced by `length` bytes: `start` once, then `fill`.
void writeHugeFile(const std::string& path, const std::string& text, const std::string& start,
                   char fill, size_t length = hugeLineLength);

// A board whose title is the huge line, "Huge " and then letters; a Solid cell at (3, 2) and a
// Ruffian at (4, 4) come after it.
void writeHugeTitleBoard(const std::string& path);
// A board whose object 1, at (10, 5), has the script "#give ammo 5", a huge "$" line and
// "#end"; object 2, at (20, 5), follows it.
void writeHugeScriptBoard(const std::string& path);
// A board whose creature count is 2147483647, with one real creature after it.
void writeHugeCountBoard(const std::string& path);
// help.dat: the topic "Index" with "first", the huge line, "last".
void writeHugeHelp(const std::string& path);
// Config.dat: 250, a number of 60 000 digits (within what Config.dat may be), 0.
void writeHugeConfig(const std::string& path);

}  // namespace tarn::test
