// help.dat through the viewer, over the game's screen: topics followed by their links and
// scrolled with the input's keys. A topic holds at most 100 lines, and the viewer draws nothing
// outside the rows of its box nor left of it.
#include <memory>

#include "harness.h"
#include "shell/help_viewer.h"
#include "tests/support/memory_screen.h"
#include "view/frame.h"
#include "view/renderer.h"

namespace tarn::fuzz {
namespace {

constexpr int maxTopics = 8;

std::vector<std::string> keysToRead(std::string_view given) {
  if (!given.empty()) return keysOf(given);
  std::vector<std::string> keys;
  // Every line of the first topics in turn on the top row, Enter on each.
  for (int line = 0; line < 30; ++line) {
    keys.push_back(keys::Enter);
    keys.push_back(keys::Down);
  }
  keys.push_back(keys::Up);
  keys.push_back(keys::Esc);
  return keys;
}

bool outsideTheBox(int row, int column) {
  return row < 4 || row > 20 || column < 10;
}

void requireOnlyTheBoxChanged(const Page& before, const Page& after) {
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      if (!outsideTheBox(row, column)) continue;
      require(before[row][column] == after[row][column], "the viewer drew outside its box");
    }
  }
}

}  // namespace

void runInput(std::string_view input) {
  const FileAndKeys parts = splitFileAndKeys(input);
  writeInputFile(helpFileName, parts.file);
  MemoryScreen screen;
  auto board = std::make_unique<Board>();
  resetBoard(*board, Program::Game);
  Display display{screen, *board, Program::Game};
  drawFrame(display);
  screen.setPage(gamePage);
  redrawBoard(display);
  for (const std::string& key : keysToRead(parts.keys)) screen.pressKey(key);
  require(readHelpTopic(helpIndexTopic).size() <= maxHelpLines, "more than 100 lines");
  std::string topic = helpIndexTopic;
  auto before = std::make_unique<Page>(screen.page(gamePage));
  untilKeysRunOut([&] {
    for (int visit = 0; visit < maxTopics && !topic.empty(); ++visit) {
      *before = screen.page(gamePage);
      topic = showHelp(screen, topic);
      requireOnlyTheBoxChanged(*before, screen.page(gamePage));
    }
  });
  requireOnlyTheBoxChanged(*before, screen.page(gamePage));
}

}  // namespace tarn::fuzz
