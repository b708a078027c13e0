/*
 * Reads the boards of a folder one after another, follows the links between them from a start
 * board, and returns copies of them in route order. Each file is loaded into one shared scratch
 * board and boiled down to an entry with its links and problems. The route is then walked over
 * those entries, the unreached ones are appended, and the backward links are filled in last, when
 * every entry has its final place. The text lines are a separate step that works from the finished
 * list alone.
 */
#include "adventure_map.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include "script_check.h"
#include "scripts/script_language.h"
#include "shell/board_opening.h"
#include "shell/file_picker.h"
#include "world/board.h"
#include "world/board_file.h"
#include "world/object_name.h"
#include "world/program_file_names.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

std::string nameOf(const Board& board, int slot) {
  const std::string name = shownObjectName(board, slot);
  return name.empty() ? "object " + std::to_string(slot) : name;
}

// Every board of the folder, however many: the picker's list keeps to a hundred entries, which
// could leave out the start of the route.
std::vector<std::string> boardFilesOf(const fs::path& folder) {
  std::vector<std::string> files;
  for (const std::string& name : boardFilesIn(folder)) {
    if (boardFileToLoad(name) == name) files.push_back(name);
  }
  return files;
}

// Two links are the same when target and shown name agree, so a script that names one board on
// three lines gives a single link.
void addLink(MapBoard& entry, MapLink link) {
  const auto same = [&](const MapLink& other) {
    return other.target == link.target && other.objectName == link.objectName;
  };
  if (std::none_of(entry.sendsTo.begin(), entry.sendsTo.end(), same)) {
    entry.sendsTo.push_back(std::move(link));
  }
}

void readLinks(const Board& board, const fs::path& folder, MapBoard& entry) {
  for (const BoardLink& found : boardLinksOf(board)) {
    const std::string name(found.name);
    const auto file = boardFileInFolder(folder, name);
    MapLink link{nameOf(board, found.slot), name, !file};
    // The name found in the folder replaces the one written in the script, because startOf, visit
    // and noteWhatSendsTo match targets against MapBoard::file. A missing link keeps the written
    // name.
    if (file) link.target = file->filename().string();
    addLink(entry, std::move(link));
  }
}

// The problems the game would meet on the board, as the check after a save finds them, and its
// doors without keys.
void readProblems(const Board& board, const fs::path& folder, MapBoard& entry) {
  for (const auto& problems :
       {checkScripts(board, folder), checkKeysAndDoors(board), checkDoorKeys(board)}) {
    for (const ScriptProblem& problem : problems) entry.problems.push_back(problemLine(problem));
  }
}

MapBoard readEntry(Board& board, const fs::path& folder, const std::string& file) {
  // The caller passes the same board for every file, so it is reset before each load.
  resetBoard(board, Program::Game);
  loadBoard(board, (folder / file).string(), Program::Game);
  MapBoard entry{file, board.boardName, {}, {}, false, {}};
  readLinks(board, folder, entry);
  readProblems(board, folder, entry);
  return entry;
}

// Falls back in three steps: the start file, the first board no link names, the first board of
// all. With a sending to b and b to nothing, a is chosen; when a and b send to each other, it is a
// again, as the first in the list. An empty list gives "", which visit finds in no entry.
std::string startOf(const std::vector<MapBoard>& boards) {
  std::set<std::string> sentTo;
  for (const MapBoard& board : boards) {
    for (const MapLink& link : board.sendsTo) sentTo.insert(link.target);
  }
  for (const MapBoard& board : boards) {
    if (board.file == startBoardFileName) return board.file;
  }
  for (const MapBoard& board : boards) {
    if (!sentTo.count(board.file)) return board.file;
  }
  return boards.empty() ? "" : boards.front().file;
}

// Depth first from the start, in the order the links stand: the order a player meets the boards.
void visit(const std::string& file, const std::map<std::string, const MapBoard*>& byFile,
           std::set<std::string>& seen, std::vector<MapBoard>& route) {
  const auto found = byFile.find(file);
  // A board enters seen before its links are followed, which ends the recursion when boards send
  // to each other in a circle.
  if (found == byFile.end() || !seen.insert(file).second) return;
  route.push_back(*found->second);
  route.back().reached = true;
  // The links are read from the original entry, not from route.back(): the nested calls push to
  // route and may move its elements.
  for (const MapLink& link : found->second->sendsTo) {
    if (!link.missing) visit(link.target, byFile, seen, route);
  }
}

void noteWhatSendsTo(std::vector<MapBoard>& route) {
  for (const MapBoard& from : route) {
    for (const MapLink& link : from.sendsTo) {
      for (MapBoard& to : route) {
        // Two objects of one board may send to the same target, and the sender is still listed
        // once.
        const bool known = std::find(to.reachedFrom.begin(), to.reachedFrom.end(), from.file) !=
                           to.reachedFrom.end();
        if (to.file == link.target && !link.missing && !known) to.reachedFrom.push_back(from.file);
      }
    }
  }
}

}  // namespace

bool MapBoard::endsAdventure() const {
  // A board without links passes too, as all_of is true for an empty list, and so does one whose
  // links are all missing.
  return std::all_of(sendsTo.begin(), sendsTo.end(), [](const MapLink& l) { return l.missing; });
}

std::vector<MapBoard> readAdventureMap(const fs::path& folder) {
  std::vector<MapBoard> boards;
  auto scratch = std::make_unique<Board>();
  for (const std::string& file : boardFilesOf(folder)) {
    boards.push_back(readEntry(*scratch, folder, file));
  }
  std::map<std::string, const MapBoard*> byFile;
  // The map points into boards, so boards must not grow or be reordered from here until visit has
  // returned.
  for (const MapBoard& board : boards) byFile[board.file] = &board;
  std::set<std::string> seen;
  std::vector<MapBoard> route;
  visit(startOf(boards), byFile, seen, route);
  for (const MapBoard& board : boards) {
    // What the walk did not see keeps reached false and follows in folder order.
    if (!seen.count(board.file)) route.push_back(board);
  }
  noteWhatSendsTo(route);
  return route;
}

std::vector<std::string> adventureMapLines(const std::vector<MapBoard>& boards,
                                           std::vector<std::string>* boardOfLine) {
  std::vector<std::string> lines;
  const auto add = [&](std::string line, const std::string& opens) {
    lines.push_back(std::move(line));
    // One entry goes in for each line, which keeps the two lists in step. Entries already in
    // boardOfLine stay, so the caller passes an empty list if the indexes are to match.
    if (boardOfLine) boardOfLine->push_back(opens);
  };
  for (const MapBoard& board : boards) {
    add(board.file + "  " + board.title + (board.reached ? "" : "  (nothing leads here)"),
        board.file);
    for (const MapLink& link : board.sendsTo) {
      add("  -> " + link.target + "  (" + link.objectName + ")" + (link.missing ? "  missing" : ""),
          link.missing ? "" : link.target);
    }
    for (const std::string& from : board.reachedFrom) add("  <- " + from, from);
    for (const std::string& problem : board.problems) add("  ! " + problem, board.file);
    if (board.reached && board.endsAdventure()) add("  (the adventure ends here)", board.file);
  }
  return lines;
}

}  // namespace tarn
