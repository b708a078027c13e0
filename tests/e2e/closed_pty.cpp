// The editor on a pty that the test closes (the master side, as a terminal emulator that goes
// away): ten times, and each time the editor ends and leaves unsaved.tmk holding the board as it
// was, the same board that Q keeps after the same keys.
//   closed_pty <tarn_ed> <help.dat>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds patience(60);

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The screen as the editor's bytes leave it, from the few sequences it sends: cursor addressing,
// clearing, and characters (each one column); every other sequence is passed over. Enough to
// tell which glyph a cell shows, however the frames that drew it were split.
class ScreenModel {
 public:
  void feed(const std::string& bytes) {
    pending_ += bytes;
    size_t at = 0;
    while (at < pending_.size()) {
      const size_t used = step(at);
      if (used == 0) break;  // a sequence not yet complete
      at += used;
    }
    pending_.erase(0, at);
  }
  const std::string& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  std::string rowText(int row) const {
    std::string text;
    for (const std::string& c : cells_[row - 1]) text += c.empty() ? " " : c;
    return text;
  }

 private:
  size_t step(size_t at) {
    const unsigned char c = static_cast<unsigned char>(pending_[at]);
    if (c == 0x1b) return escape(at);
    if (c == '\r') column_ = 1;
    if (c == '\n') row_ = std::min(row_ + 1, 25);
    if (c < 0x20) return 1;
    const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (at + length > pending_.size()) return 0;
    if (column_ <= 80) cells_[row_ - 1][column_ - 1] = pending_.substr(at, length);
    ++column_;
    return length;
  }

  size_t escape(size_t at) {
    if (at + 1 >= pending_.size()) return 0;
    const char kind = pending_[at + 1];
    if (kind == '(' || kind == ')') return at + 2 < pending_.size() ? 3 : 0;
    if (kind != '[') return 2;
    size_t end = at + 2;
    while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7e)) ++end;
    if (end >= pending_.size()) return 0;
    control(pending_.substr(at + 2, end - at - 2), pending_[end]);
    return end - at + 1;
  }

  void control(const std::string& parameters, char final) {
    int first = 0;
    int second = 0;
    if (std::sscanf(parameters.c_str(), "%d;%d", &first, &second) < 1) first = 0;
    if (final == 'H' || final == 'f') {
      row_ = std::clamp(first, 1, 25);
      column_ = std::clamp(second, 1, 80);
    } else if (final == 'd') {
      row_ = std::clamp(first, 1, 25);
    } else if (final == 'G') {
      column_ = std::clamp(first, 1, 80);
    } else if (final == 'J' && first == 2) {
      for (auto& row : cells_) row.fill("");
    } else if (final == 'K') {
      for (int c = column_; c <= 80; ++c) cells_[row_ - 1][c - 1] = "";
    }
  }

  std::array<std::array<std::string, 80>, 25> cells_;
  int row_ = 1;
  int column_ = 1;
  std::string pending_;
};

class EditorOnPty {
 public:
  EditorOnPty(const std::string& program, const fs::path& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("TARNWICK_SOUND", "off", 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~EditorOnPty() {
    closeMaster();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return pid_ > 0; }

  // Reads what the editor draws until the screen shows what is waited for.
  template <typename Shows>
  bool waitUntil(const char* what, Shows shows) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!shows(screen_)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return report("timed out waiting for", what);
      pollfd watched{master_, POLLIN, 0};
      if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) continue;
      char bytes[4096];
      const ssize_t got = read(master_, bytes, sizeof bytes);
      if (got <= 0) return report("the terminal closed while waiting for", what);
      screen_.feed(std::string(bytes, static_cast<size_t>(got)));
    }
    return true;
  }

  bool waitForRow(int row, const std::string& text) {
    return waitUntil(text.c_str(), [&](const ScreenModel& screen) {
      return screen.rowText(row).find(text) != std::string::npos;
    });
  }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
      std::fprintf(stderr, "the keys were not all written\n");
    }
  }

  void closeMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  // The exit status (128 + N after signal N). An editor that never ends holds the test until
  // its CTest timeout.
  int waitForEnd() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  bool report(const char* problem, const char* what) const {
    std::fprintf(stderr, "%s %s; the screen shows:\n", problem, what);
    for (int row = 1; row <= 25; ++row) std::fprintf(stderr, "%s\n", screen_.rowText(row).c_str());
    return false;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  ScreenModel screen_;
};

// Two walls side by side in a named room, on board cells (39, 7) and (40, 7).
bool editTheRoom(EditorOnPty& editor) {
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
    EditorOnPty editor(program, folder);
    if (!editor.started() || !editTheRoom(editor)) return fail("the editor did not take the keys");
    editor.type("Q");
    if (editor.waitForEnd() != 0) return fail("Q did not end the editor");
    kept = fileText(recovery);
    if (kept.empty()) return fail("Q kept nothing");
    fs::remove(recovery);
  }
  for (int run = 1; run <= 10; ++run) {
    EditorOnPty editor(program, folder);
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
