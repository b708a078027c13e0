// The board editor; `tarn_ed --map FOLDER` prints the adventure's map of a folder instead, and
// `tarn_ed --check FOLDER` checks the adventure of a folder.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "editor/adventure_check.h"
#include "editor/adventure_map.h"
#include "editor/editor.h"
#include "frontends/reopenable_screen.h"
#include "programs/launcher/program_runner.h"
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

// The game stands beside the editor, in the build folder as in an install.
std::filesystem::path gameBeside() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path() / "tarnwick";
}

std::string whyTheGameEnded(int status) {
  if (status == 126 || status == 127) return "the game cannot be started";
  if (status > 128) return "the game ended by signal " + std::to_string(status - 128);
  if (status != 0) return "the game ended with status " + std::to_string(status);
  return "";
}

// The game gets the terminal or the display while it runs, started directly (never through a
// shell) and waited for without using the processor; the closing signals wait meanwhile, and one
// that came (a closed terminal, a termination signal, Ctrl-C) ends the editor once its screen is
// back, keeping what it has.
std::string playInGame(tarn::ReopenableScreen& screen, const std::filesystem::path& board) {
  sigset_t before;
  sigprocmask(SIG_SETMASK, nullptr, &before);
  int status = 0;
  int closing = 0;
  bool reopened = false;
  {
    tarn::ProgramRunner runner("tarn_ed");
    screen.close();
    status = runner.run(gameBeside(), {board.string(), "--try"});
    closing = runner.closeRequested();
    reopened = screen.open();
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (!reopened || closing != 0) throw tarn::ScreenClosed{closing != 0 ? closing : SIGHUP};
  return whyTheGameEnded(status);
}

int editBoards() {
  tarn::EditorEnding ending;
  {
    tarn::ReopenableScreen screen;
    if (!screen.open()) return 1;
    tarn::EditorState editor(screen);
    editor.playBoard = [&screen](const std::filesystem::path& board) {
      return playInGame(screen, board);
    };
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
