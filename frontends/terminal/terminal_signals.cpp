#include "terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "screen/closing_signals.h"

namespace tarn {

namespace {

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t restoreArmed = 0;

// A fixed buffer, so that the handler allocates nothing; armRestore cuts off bytes beyond 512.
char restoreBytes[512];
size_t restoreLength = 0;
termios restoreModes{};
int restoreStderr = -1;

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

bool takeFlag(volatile sig_atomic_t& flag) {
  if (!flag) return false;
  // Cleared before the caller acts, so a signal arriving during that work is kept for the next
  // take.
  flag = 0;
  return true;
}

void restoreTerminalNow() {
  if (!restoreArmed) return;
  // Disarmed first, so a second signal during the restore does not repeat it.
  restoreArmed = 0;
  [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restoreBytes, restoreLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
  if (restoreStderr >= 0) dup2(restoreStderr, STDERR_FILENO);
}

void onResize(int) {
  resized = 1;
  wakeFrontEnd();
}

void onContinue(int) {
  continued = 1;
  wakeFrontEnd();
}

// Stops as the default action would, and returns once the program is continued.
void stopAsByDefault(int signal) {
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, &ours);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, signal);
  sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
  raise(signal);
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  sigaction(signal, &ours, nullptr);
}

// Ctrl-Z: the shell gets the terminal as it was (no pointer, no keypad mode, the picture
// cleared), and the program its own modes back when continued; the screen then repaints.
void onStop(int signal) {
  const int saved = errno;
  const bool armed = restoreArmed != 0;
  termios programModes{};
  if (armed) {
    tcgetattr(STDIN_FILENO, &programModes);
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, restoreBytes, restoreLength);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &restoreModes);
  }
  stopAsByDefault(signal);
  if (armed) tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes);
  continued = 1;
  wakeFrontEnd();
  errno = saved;
}

// The previous action (the default, or a sanitizer's report) takes the signal once this returns.
void onCrash(int signal) {
  restoreTerminalNow();
  restorePreviousAction(signal);
  raise(signal);
}

}  // namespace

void catchTerminalSignals() {
  resized = 0;
  continued = 0;
  catchClosingSignals(restoreTerminalNow);
  for (int signal : crashSignals) catchSignal(signal, onCrash);
  catchSignal(SIGWINCH, onResize);
  catchSignal(SIGCONT, onContinue);
  catchSignal(SIGTSTP, onStop);
}

void armRestore(std::string_view bytes, const termios& modes) {
  restoreLength = std::min(bytes.size(), sizeof restoreBytes);
  std::memcpy(restoreBytes, bytes.data(), restoreLength);
  restoreModes = modes;
  restoreArmed = 1;
}

void disarmRestore() {
  restoreArmed = 0;
}

void setStderrToRestore(int descriptor) {
  restoreStderr = descriptor;
}

int stderrToRestore() {
  return restoreStderr;
}

bool resizePending() {
  return resized != 0;
}

bool takeResize() {
  return takeFlag(resized);
}

bool continuePending() {
  return continued != 0;
}

bool takeContinue() {
  return takeFlag(continued);
}

}  // namespace tarn
