// The check of the objects' scripts after a save: lines that the game would not run as they read,
// found with the script language's own table of commands and its readers.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "world/board.h"

namespace tarn {

// What the check after a save finds: a script line the game would not run as it reads, or, with
// `place` set ("key at 12, 5") and no slot, an item on the board the game never honours.
struct ScriptProblem {
  int slot = 0;
  std::string object;  // its shown name (shownObjectName)
  int line = 0;
  std::string text;  // the line as written
  std::string what;
  std::string place;
};

// The problems of every object slot in use, in slot and line order. "#board" names are looked
// for in folder, as the game looks for them in the folder the board came from.
std::vector<ScriptProblem> checkScripts(const Board& board, const std::filesystem::path& folder);

// Keys and doors in a colour that no key slot has, in slot order.
std::vector<ScriptProblem> checkKeysAndDoors(const Board& board);

// Doors of a key colour that outnumber the keys of that colour on their board, counting a key the
// player holds when the board starts: keys stay on the board they are found on, and a key
// opens one door. A colour with no key at all has each of its doors reported; one with too few,
// its last door.
std::vector<ScriptProblem> checkDoorKeys(const Board& board);

// One line for a problem: "key at 12, 5: colour 9 is not a key colour", or
// "Sage (1), line 4 \"#giv ammo 5\": unknown command".
std::string problemLine(const ScriptProblem& problem);

// The scripts of a saved board file as the game reads them, its "#board" names looked for beside
// it, then its keys and doors. A file that cannot be read has no problems.
std::vector<ScriptProblem> checkBoardFile(const std::filesystem::path& path);

}  // namespace tarn
