// The editor on a pty that the test closes (the master side, as a terminal emulator that goes
// away): ten times, and each time the editor ends and leaves unsaved.tmk holding the board as it
// was, the same board that Q keeps after the same keys.
//   closed_pty <tarn_ed> <help.dat>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Control bytes as \xNN, so that a failure's report is readable.
std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    }
  }
  return out;
}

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

  // Reads what the editor draws until the text has appeared since the last wait.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (seen_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        std::fprintf(stderr, "waited for \"%s\"; the screen sent last:\n%s\n", text.c_str(),
                     printable(seen_.substr(seen_.size() > 400 ? seen_.size() - 400 : 0)).c_str());
        return false;
      }
      pollfd watched{master_, POLLIN, 0};
      if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) continue;
      char bytes[4096];
      const ssize_t got = read(master_, bytes, sizeof bytes);
      if (got <= 0) {
        std::fprintf(stderr, "the editor's terminal closed while waiting for \"%s\":\n%s\n",
                     text.c_str(), printable(seen_).c_str());
        return false;
      }
      seen_.append(bytes, static_cast<size_t>(got));
    }
    seen_.erase(0, seen_.find(text) + text.size());
    return true;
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
  pid_t pid_ = -1;
  int master_ = -1;
  std::string seen_;
};

// Two walls side by side in a named room: the pair drawn shows that every key was taken.
bool editTheRoom(EditorOnPty& editor) {
  if (!editor.waitFor("Enter Name for room: ")) return false;
  editor.type("Closed Room\r");
  if (!editor.waitFor("Closed Room >>>")) return false;
  // Space, Right (as xterm sends it in the keypad mode the editor sets) and Space.
  editor.type(" \x1bOC ");
  return editor.waitFor("\u2593\u2593");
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
