// The editor on a pty that the test closes (the master side, as a terminal emulator that goes
// away): ten times, and each time the editor ends and leaves unsaved.tmk holding the board as it
// was, the same board that Q keeps after the same keys.
//   closed_pty <tarn_ed> <help.dat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pty_terminal.h"

namespace {

namespace fs = std::filesystem;
using tarn::e2e::ProgramOnPty;
using tarn::e2e::ScreenModel;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two walls side by side in a named room, on board cells (39, 7) and (40, 7).
bool editTheRoom(ProgramOnPty& editor) {
  if (!editor.waitForRow(16, "Enter Name for room: ")) return false;
  editor.type("Closed Room\r");
  if (!editor.waitForRow(18, "<<< Closed Room >>>")) return false;
  // Space, Right (as xterm sends it in the keypad mode the editor sets) and Space.
  editor.type(" \x1bOC ");
  return editor.waitUntil("the two walls", [](const ScreenModel& screen) {
    return screen.cell(8, 40) == "\u2593" && screen.cell(8, 41) == "\u2593";
  });
}

int fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: closed_pty <tarn_ed> <help.dat>");
  char pattern[] = "/tmp/tarnwick-pty.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return fail("no temporary folder");
  const fs::path folder = pattern;
  fs::copy_file(argv[2], folder / "help.dat");
  const std::string program = fs::absolute(argv[1]).string();
  const fs::path recovery = folder / "unsaved.tmk";
  int failures = 0;
  std::string kept;
  {
    ProgramOnPty editor(program, folder);
    if (!editor.started() || !editTheRoom(editor)) return fail("the editor did not take the keys");
    editor.type("Q");
    if (editor.waitForEnd() != 0) return fail("Q did not end the editor");
    kept = fileText(recovery);
    if (kept.empty()) return fail("Q kept nothing");
    fs::remove(recovery);
  }
  for (int run = 1; run <= 10; ++run) {
    ProgramOnPty editor(program, folder);
    if (!editor.started() || !editTheRoom(editor)) {
      failures += fail("run " + std::to_string(run) + ": the editor did not take the keys");
      continue;
    }
    editor.closeMaster();
    const int status = editor.waitForEnd();
    if (status != 129) {
      failures += fail("run " + std::to_string(run) + ": the editor ended with status " +
                       std::to_string(status) + ", not 129");
    }
    if (!fs::exists(recovery)) {
      failures += fail("run " + std::to_string(run) + ": no unsaved.tmk");
    } else if (fileText(recovery) != kept) {
      failures += fail("run " + std::to_string(run) + ": unsaved.tmk is another board");
    }
    fs::remove(recovery);
  }
  fs::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
