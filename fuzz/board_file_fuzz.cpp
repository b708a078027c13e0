// The board file as both programs read it. The game's form is drawn and played for some ticks
// with the input's keys, so that what was read reaches the code that uses it; the editor's form
// is saved, and the saved file must read back into the same bytes.
#include <algorithm>
#include <memory>

#include "game/game.h"
#include "game/game_menu.h"
#include "harness.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "view/board_loading.h"
#include "world/board_check.h"
#include "world/board_file.h"
#include "world/text_values.h"

namespace tarn::fuzz {
namespace {

const std::string boardName = "fuzz.tbk";
constexpr int ticks = 100;

void requireTablesInBounds(const Board& board) {
  require(board.creatureCount >= 0 && board.creatureCount <= maxCreatures, "creature count");
  require(board.itemCount >= 0 && board.itemCount <= maxItems, "item count");
  require(board.objectCount >= 0 && board.objectCount <= maxObjects, "object count");
  for (int i = 1; i <= maxObjects; ++i) {
    require(board.objects[i].lineCount <= maxScriptLines, "line count");
    require(board.objects[i].name.size() == objectNameLength, "object name");
  }
  require(board.boardName.size() <= maxValueLength, "title");
  require(onBoard(board.player.x, board.player.y), "player's start");
}

// Without keys in the input: a short walk, a shot, a redraw and a look at the help.
std::vector<std::string> keysToPlay(std::string_view given) {
  if (given.empty()) {
    return {keys::Right, keys::Right, keys::Down, " ",         keys::Left, keys::Up,
            keys::F3,    keys::F1,    keys::Esc,  keys::Enter, keys::Down, keys::Enter};
  }
  std::vector<std::string> keys = keysOf(given);
  // The menu's file picker could wander out of the scratch folder.
  std::erase(keys, keys::F2);
  return keys;
}

void playInGame(bool redrawEachRow, std::string_view keys) {
  MemoryScreen screen;
  auto game = std::make_unique<GameState>(screen);
  installObjectScheduler(*game);
  startGame(*game);
  seedRandom(game->random, 1);
  loadBoardOnScreen(game->display, boardName, redrawEachRow);
  requireTablesInBounds(game->board);
  KeyFeed(screen, passMicros).press(keysToPlay(keys));
  untilKeysRunOut([&] { runTicks(*game, ticks); });
}

void saveAndReadBackInEditor() {
  MemoryScreen screen;
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  Display display{screen, *board, Program::Editor};
  loadBoardOnScreen(display, boardName, false);
  requireTablesInBounds(*board);
  require(board->objectCount == maxObjects, "the editor holds 10 objects");
  require(saveBoard(*board, "saved.tmk"), "the save failed");
  auto again = std::make_unique<Board>();
  resetBoard(*again, Program::Editor);
  loadBoard(*again, "saved.tmk", Program::Editor);
  require(boardFileText(*again) == boardFileText(*board), "a saved board reads back otherwise");
  // Whatever the editor saves is a whole board: a link the page makes of it opens again.
  require(boardFileProblem(boardFileText(*board)).empty(), "a saved board is not whole");
}

}  // namespace

void runInput(std::string_view input) {
  const FileAndKeys parts = splitFileAndKeys(input);
  writeInputFile(boardName, parts.file);
  boardFileProblem(parts.file);
  // The row-by-row redraw costs twelve redraws more: one input in four takes it.
  playInGame(input.size() % 4 == 1, parts.keys);
  saveAndReadBackInEditor();
}

}  // namespace tarn::fuzz
