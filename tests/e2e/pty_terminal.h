// A terminal of the end-to-end tests' own: a program on a pty of 80 x 25, what it draws read into
// a model of the screen, keys written to it, and a hook that sees every byte it writes (to answer
// its questions, as a terminal would, or not).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace tarn::e2e {

constexpr std::chrono::seconds patience(60);

// The screen as the program's bytes leave it, from the few sequences it sends: cursor addressing,
// clearing, and characters (each one column); every other sequence is passed over, operating
// system commands to their end. Enough to tell which glyph a cell shows, however the frames
// that drew it were split.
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
  bool onlyAscii() const {
    for (const auto& row : cells_) {
      for (const std::string& c : row) {
        if (c.size() > 1 || (c.size() == 1 && static_cast<unsigned char>(c[0]) >= 0x80)) {
          return false;
        }
      }
    }
    return true;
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
    if (kind == ']') return command(at);
    if (kind != '[') return 2;
    size_t end = at + 2;
    while (end < pending_.size() && (pending_[end] < 0x40 || pending_[end] > 0x7e)) ++end;
    if (end >= pending_.size()) return 0;
    control(pending_.substr(at + 2, end - at - 2), pending_[end]);
    return end - at + 1;
  }

  // Esc ], then up to BEL or Esc \.
  size_t command(size_t at) {
    for (size_t end = at + 2; end < pending_.size(); ++end) {
      if (pending_[end] == '\x07') return end - at + 1;
      if (pending_[end] == '\x1b') return end + 1 < pending_.size() ? end - at + 2 : 0;
    }
    return 0;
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

// A program started in the folder on a pty of 80 x 25, TERM=xterm-256color and a UTF-8 locale,
// without sound.
class ProgramOnPty {
 public:
  ProgramOnPty(const std::string& program, const std::filesystem::path& folder) {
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
  ~ProgramOnPty() {
    closeMaster();
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  bool started() const { return pid_ > 0; }

  // Every byte the program writes, in order, before the screen takes it.
  std::function<void(const std::string&)> onOutput;

  // Reads what the program draws until the screen shows what is waited for.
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
      const std::string written(bytes, static_cast<size_t>(got));
      if (onOutput) onOutput(written);
      screen_.feed(written);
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

  // The exit status (128 + N after signal N). A program that never ends holds the test until
  // its CTest timeout.
  int waitForEnd() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const ScreenModel& screen() const { return screen_; }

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

}  // namespace tarn::e2e
