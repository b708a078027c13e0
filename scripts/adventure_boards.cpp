/*
 * Totals boards and gems by walking outward from the starting boards. FoundBoards is both the work
 * queue and the record of what was seen: each board that opens is loaded, counted, and its links
 * appended for later passes.
 */
#include "adventure_boards.h"

#include <algorithm>
#include <array>
#include <memory>

#include "script_language.h"
#include "shell/board_opening.h"
#include "shell/file_picker.h"
#include "world/board_file.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

// The boards found so far, slots 1..count; the walk reads them in that order.
struct FoundBoards {
  std::array<std::string, maxAdventureBoards + 1> files{};
  int count = 0;

  void add(const std::string& name) {
    // Duplicates are judged by the resolved file name, so two spellings that resolve to one file
    // take one slot.
    const std::optional<std::string> file = boardFileToLoad(name);
    if (!file || count == maxAdventureBoards) return;
    if (std::find(files.begin() + 1, files.begin() + count + 1, *file) !=
        files.begin() + count + 1) {
      return;
    }
    files[++count] = *file;
  }
};

int gemsOn(const Board& board) {
  int gems = 0;
  // The clamp keeps the index inside items whatever count the board holds; a negative one gives no
  // gems.
  for (int i = 1; i <= std::clamp<int>(board.itemCount, 0, maxItems); ++i) {
    gems += board.items[i].kind == ItemKind::Gem;
  }
  return gems;
}

void addBoardsSentTo(const Board& board, FoundBoards& found) {
  for (const BoardLink& link : boardLinksOf(board)) found.add(std::string(link.name));
}

}  // namespace

AdventureTotals countAdventure(const fs::path& folder,
                               std::span<const std::string> startingBoards) {
  FoundBoards found;
  for (const std::string& name : startingBoards) found.add(name);
  AdventureTotals totals;
  const auto board = std::make_unique<Board>();
  // The count is read again on each pass because links extend it: with 2 starting boards, a new
  // link on the first makes it 3, and slot 3 is walked too. Refused duplicates and the cap end the
  // loop.
  for (int i = 1; i <= found.count; ++i) {
    ReadableFile file = openBoardInFolder(folder, found.files[i]);
    // An unopened file keeps its slot, so later links to it are not tried again.
    if (!file.isOpen()) continue;
    loadBoard(*board, std::move(file), Program::Game);
    ++totals.boards;
    totals.gems += gemsOn(*board);
    addBoardsSentTo(*board, found);
  }
  return totals;
}

}  // namespace tarn
