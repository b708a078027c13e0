// The board editor; `tarn_ed --map FOLDER` prints the adventure's map of a folder instead.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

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

// Titles and names come from files: shown as the screen shows them, never as control codes.
int printAdventureMap(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "tarn_ed: %s is not a folder\n",
                 tarn::printableText(folder.string(), 200).c_str());
    return 2;
  }
  for (const std::string& line : tarn::adventureMapLines(tarn::readAdventureMap(folder))) {
    std::cout << tarn::cp437ToUtf8(line) << '\n';
  }
  return 0;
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
  if (argc != 1) {
    std::fprintf(stderr, "usage: tarn_ed [--map FOLDER]\n");
    return 2;
  }
  return editBoards();
}
