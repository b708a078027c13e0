// The board editor; `tarn_ed --map FOLDER` prints the adventure's map of a folder instead, and
// `tarn_ed --check FOLDER` checks the adventure of a folder.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "editor/adventure_check.h"
#include "editor/adventure_map.h"
#include "editor/editor.h"
#include "frontends/front_end.h"
#include "screen/cp437.h"
#include "screen/printable.h"

namespace {

// A terminal that has gone away is told nothing.
bool outputGone() {
  pollfd watched{STDOUT_FILENO, POLLOUT, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool isFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::fprintf(stderr, "tarn_ed: %s is not a folder\n",
               tarn::printableText(folder.string(), 200).c_str());
  return false;
}

// Titles and names come from files: shown as the screen shows them, never as control codes.
void printLine(const std::string& line) {
  std::cout << tarn::cp437ToUtf8(line) << '\n';
}

int printAdventureMap(const std::filesystem::path& folder) {
  if (!isFolder(folder)) return 2;
  for (const std::string& line : tarn::adventureMapLines(tarn::readAdventureMap(folder))) {
    printLine(line);
  }
  return 0;
}

// One line a problem, then the summary; the status says whether there was any.
int checkAdventureOf(const std::filesystem::path& folder) {
  if (!isFolder(folder)) return 2;
  const tarn::AdventureCheck check = tarn::checkAdventure(tarn::readAdventureMap(folder));
  for (const std::string& problem : check.problems) printLine(problem);
  printLine(check.summary);
  return check.problems.empty() ? 0 : 1;
}

int editBoards() {
  tarn::EditorEnding ending;
  {
    auto screen = tarn::openFrontEnd();
    if (!screen) return 1;
    tarn::EditorState editor(*screen);
    ending = tarn::runEditorSession(editor);
  }
  // The screen is given back by now, so the line stays on the terminal.
  if (!ending.farewell.empty() && !outputGone()) std::cout << ending.farewell << std::endl;
  return ending.status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--map") return printAdventureMap(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--check") return checkAdventureOf(argv[2]);
  if (argc != 1) {
    std::fprintf(stderr, "usage: tarn_ed [--map FOLDER | --check FOLDER]\n");
    return 2;
  }
  return editBoards();
}
