// The adventure's map: the boards of a folder, where their objects' "#board" lines send the
// player, and what sends the player to each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

struct MapLink {
  std::string objectName;  // the object whose script holds the line
  std::string target;      // the board file the line opens, or the name as written when missing
  bool missing = false;    // no board file of that name in the folder
};

struct MapBoard {
  std::string file;  // the file's name in the folder
  std::string title;
  std::vector<MapLink> sendsTo;          // in slot and line order, each target once per object
  std::vector<std::string> reachedFrom;  // the boards that send to this one, in map order
  bool reached = false;                  // the start board, or reached from it
  // What the board's own check finds: its scripts, its keys and doors (problemLine's form).
  std::vector<std::string> problems;
  // None of its objects sends the player to a board of the folder: the adventure ends here.
  bool endsAdventure() const;
};

// The boards in route order: the start board (start.tbk when there is one, else the first board
// nothing sends to), then every board as the route first reaches it, then the boards it never
// reaches, by name.
std::vector<MapBoard> readAdventureMap(const std::filesystem::path& folder);

// One entry a board: its line "file  title", marked when nothing leads to it, then a line for
// each board it sends to ("  -> file  (object)", marked when missing) and for each board that
// sends to it ("  <- file"), a line for each of its problems ("  ! problem"), and "  (the
// adventure ends here)" for a board on the route that sends nowhere. `boardOfLine` gets, for
// every line, the file its Enter would open ("" for a missing one).
std::vector<std::string> adventureMapLines(const std::vector<MapBoard>& boards,
                                           std::vector<std::string>* boardOfLine = nullptr);

}  // namespace tarn
