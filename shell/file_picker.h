// Choosing a board file from the current folder, walking into subfolders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screen/text_screen.h"

namespace tarn {

constexpr int maxPickerEntries = 100;

struct PickerEntry {
  std::string name;  // the real name, used as it stands to open the file or enter the folder
  bool directory = false;
  // What the list shows: the file's name, or a folder's name between "<" and ">".
  std::string shown() const { return directory ? "<" + name + ">" : name; }
};

// True for names that the mask "*.t*k" selects, compared without regard to case.
bool matchesBoardMask(const std::string& name);

// The board files (regular files only) and every folder of the given one, "." and ".." included,
// sorted by what they show, by character code. Past 100 entries the folders are kept first and
// the files that sort last are dropped, so that the way into and out of folders stays open.
std::vector<PickerEntry> listDirectory(const std::filesystem::path& folder = ".");

// Every board file (regular files only) of the folder, without the list's limit, sorted by name.
std::vector<std::string> boardFilesIn(const std::filesystem::path& folder);

// The picker: Enter on a file returns its name, Enter on a folder makes it the program's current
// folder and lists it (except <..> in the screen's top folder), Esc returns "" (the caller then
// loads nothing). The screen is cleared before it returns.
std::string pickFile(TextScreen& screen);
// The picker's first drawing of the current folder, as pickFile shows it before its first key.
void showPicker(TextScreen& screen);

// Open's extension rules, shared by the game and the editor: a name whose fourth character from
// the end is "." loads when its extension is tbk or tmk (any case) and loads nothing otherwise;
// any other name gets ".tbk" appended. An empty name (a cancelled pick) loads nothing.
bool hasThreeLetterExtension(const std::string& name);
std::optional<std::string> boardFileToLoad(const std::string& picked);

}  // namespace tarn
