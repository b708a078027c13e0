// Loading a board by name as the menu's Open does, and finding a board by name in the folder the
// board in play came from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "settings.h"
#include "view/display.h"
#include "world/file_reading.h"

namespace tarn {

// The folder the board in play was opened from: the current folder at the time of its Open. The
// picker may walk into other folders later and open nothing; this stays. Empty means the current
// folder.
struct BoardFolder {
  std::filesystem::path path;
  // The file the last Open loaded, absolute, and how many Opens have loaded a board.
  std::filesystem::path file;
  int64_t opens = 0;
};

// Open's load of a chosen name: a name with a three-letter extension sets yellow on black first,
// the extension rules pick the file (or none), and the game's loader draws the board as it reads
// it, row by row with redraw type 1. Returns the file loaded, or nothing.
std::optional<std::filesystem::path> loadBoardAsOpened(Display& display, const Settings& settings,
                                                       const std::string& name,
                                                       const std::filesystem::path& folder = {});

// The same with the file opened already (by openBoardInFolder): nothing is looked up by name again.
void loadBoardAsOpened(Display& display, const Settings& settings, const std::string& name,
                       ReadableFile file);

// The board file that a plain name stands for in the folder, by the extension rules, opened; a
// closed file for a name with a folder part, "." or "..", one that names no regular file, and
// one whose links lead out of the folder (a link to a sibling board, or down into a folder
// within, is followed).
ReadableFile openBoardInFolder(const std::filesystem::path& folder, const std::string& name);
// The path of that file, or none.
std::optional<std::filesystem::path> boardFileInFolder(const std::filesystem::path& folder,
                                                       const std::string& name);

// A board named when the program starts: the last part of the path, by the extension rules,
// names the board file, and the rest is the folder a later "#board" finds boards in.
struct BoardOnStart {
  std::filesystem::path folder;  // absolute
  std::string name;              // as Open takes it
};

// The board a start-up argument stands for, or none when it names no regular file that can be
// read (a missing file, a folder, a foreign extension, a file without read permission).
std::optional<BoardOnStart> boardOfArgument(const std::string& argument);

// Loads it as Open does and records its folder.
void openBoardOnStart(Display& display, const Settings& settings, const BoardOnStart& board,
                      BoardFolder& opened);

}  // namespace tarn
