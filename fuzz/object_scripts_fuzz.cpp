// Object scripts in the real game loop: a board whose objects run the input's lines for a few
// hundred ticks, touched and shot now and then, with keys for the text windows they open. A
// line "@@" starts the next object's script (ten at most). The lines reach the objects through
// the board file, as in the game.
#include <algorithm>
#include <memory>

#include "game/game.h"
#include "game/game_menu.h"
#include "harness.h"
#include "scripts/object_scripts.h"
#include "tests/support/memory_screen.h"
#include "view/board_loading.h"
#include "world/board_file.h"

namespace tarn::fuzz {
namespace {

constexpr int ticks = 200;
constexpr std::string_view nextObject = "@@";

using Scripts = std::vector<std::vector<std::string>>;

Scripts scriptsOf(std::string_view input) {
  Scripts scripts(1);
  while (!input.empty()) {
    const size_t end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    if (line == nextObject) {
      if (scripts.size() == maxObjects) break;
      scripts.emplace_back();
    } else if (scripts.back().size() < maxScriptLines) {
      scripts.back().emplace_back(line);
    }
  }
  return scripts;
}

// Objects spread over the board's middle, among walls they can break or walk into.
void writeBoard(const Scripts& scripts) {
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Editor);
  for (int x = 5; x <= 70; x += 5) board->cell(x, 4).kind = TerrainKind::Breakable;
  for (int x = 3; x <= 75; x += 6) board->cell(x, 9).kind = TerrainKind::Normal;
  board->player.x = 40;
  board->player.y = 12;
  board->player.ammo = 50;
  board->objectCount = static_cast<int16_t>(scripts.size());
  for (size_t i = 0; i < scripts.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    BoardObject& object = board->objects[slot];
    object.glyph = 1;
    object.foreground = 15;
    object.x = static_cast<int16_t>(6 + 7 * i);
    object.y = static_cast<int16_t>(3 + i);
    object.lineCount = static_cast<int16_t>(scripts[i].size());
    std::copy(scripts[i].begin(), scripts[i].end(), board->scriptLines[slot].begin() + 1);
  }
  require(saveBoard(*board, "scripts.tbk"), "cannot write the board");
}

// Enough for a window in every slot: a stray key, Enter, and the key dropped after it. Esc
// closes the help that F1 opens; the menu's file picker could wander out of the scratch folder,
// so F2 is never pressed.
void pressKeysForOneTick(MemoryScreen& screen, KeyFeed& feed, int tick) {
  if (screen.scriptedKeysLeft() >= 3 * maxObjects) return;
  static const std::string strays[] = {keys::Up, keys::Down, keys::F1, keys::Esc, keys::F3, " "};
  for (int i = 1; i <= maxObjects; ++i) {
    feed.press({strays[(tick + i) % std::size(strays)], keys::Enter, keys::Enter});
  }
}

void requireSoundObjects(const GameState& game) {
  for (int slot = 1; slot <= maxObjects; ++slot) {
    if (game.board.objects[slot].active <= 0) continue;
    require(game.board.objects[slot].currentLine <= maxScriptLines + 1, "current line");
    const int16_t idle = game.board.events[slot].idleCount;
    require(idle >= 0 && idle <= 100, "idle count");
  }
  require(game.screen.foreground() >= 0, "colour");
}

}  // namespace

void runInput(std::string_view input) {
  const Scripts scripts = scriptsOf(input);
  writeBoard(scripts);
  MemoryScreen screen;
  auto game = std::make_unique<GameState>(screen);
  installObjectScheduler(*game);
  startGame(*game);
  seedRandom(game->random, input.size());
  loadBoardOnScreen(game->display, "scripts.tbk", false);
  KeyFeed feed(screen, passMicros);
  untilKeysRunOut([&] {
    for (int tick = 0; tick < ticks; ++tick) {
      const int slot = 1 + tick % static_cast<int>(scripts.size());
      if (tick % 13 == 5) game->board.events[slot].touchPending = true;
      if (tick % 17 == 9) game->board.events[slot].shotPending = true;
      pressKeysForOneTick(screen, feed, tick);
      runTicks(*game, 1);
      requireSoundObjects(*game);
      require(screen.trapOn(FunctionKey::F1) && screen.trapOn(FunctionKey::F2), "traps left off");
    }
  });
}

}  // namespace tarn::fuzz
