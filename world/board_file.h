// Reading and writing board files.
#pragma once

#include <string>

#include "board.h"
#include "file_reading.h"
#include "file_writing.h"

namespace tarn {

// The reader reports its progress so that the caller can draw; it never draws itself.
class BoardLoadObserver {
 public:
  virtual ~BoardLoadObserver() = default;
  virtual void loadStarted() {}       // the board is reset (game) and reading begins
  virtual void titleRead() {}         // the title and version have been read
  virtual void rowRead(int /*y*/) {}  // row y of the grid is complete
  virtual void loadFinished() {}      // the file is closed
};

// The game's form resets the board first; the editor's form keeps slots beyond the file's counts
// and always ends with 10 object slots. A file that cannot be read, or is refused (not a regular
// file, larger than largestBoardFile), leaves values as they were.
void loadBoard(Board& board, const std::string& path, Program program,
               BoardLoadObserver* observer = nullptr);
// The same from a file opened already; a closed one reads as a missing file.
void loadBoard(Board& board, ReadableFile file, Program program,
               BoardLoadObserver* observer = nullptr);

// Writes the board as the editor saves it. The file is replaced only once the whole board has
// been written, so a failed save (a full disk, a folder that cannot be written, a save killed
// half way) leaves the previous file intact. Returns false on failure. The scratch file of a
// killed save is removed by the next save in its folder. A board the designer named is written
// as a file they chose (WrittenFile::Chosen: through a link, to the file it leads to).
bool saveBoard(Board& board, const std::string& path, WrittenFile whose = WrittenFile::Own,
               WriteRefusal* refusal = nullptr);

// A board file keeps this many creatures at most, fewer than the table in memory holds.
constexpr int savedCreatures = 20;

// The file's bytes as saveBoard writes them (more creatures are cut to savedCreatures first).
std::string boardFileText(Board& board);

}  // namespace tarn
