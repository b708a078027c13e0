#include "closing_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tarn {

namespace {

volatile sig_atomic_t requested = 0;
// Whether a closing signal (not a device gone away) has asked already.
volatile sig_atomic_t askedBySignal = 0;
void (*lastResortStep)() = nullptr;
int wakePipe[2] = {-1, -1};

constexpr int closingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[NSIG];
bool caught[NSIG];

void defaultActionFor(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// A hang-up is told more than once (by the kernel, by the shell that loses its terminal, by the
// front end that sees the terminal gone): only another kind of signal is a second request.
bool asksAgain(int signal) {
  return askedBySignal != 0 && !(signal == SIGHUP && requested == SIGHUP);
}

void onClosingSignal(int signal) {
  if (asksAgain(signal)) {
    // Asked twice: the program has not reached a wait since the first time, so end it now.
    if (lastResortStep != nullptr) lastResortStep();
    defaultActionFor(signal);
    raise(signal);
    return;
  }
  if (requested == 0) requested = signal;
  askedBySignal = 1;
  wakeFrontEnd();
}

}  // namespace

void catchSignal(int signal, void (*handler)(int)) {
  sigaction(signal, nullptr, &previousActions[signal]);
  if (previousActions[signal].sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
  caught[signal] = true;
}

void restorePreviousAction(int signal) {
  sigaction(signal, &previousActions[signal], nullptr);
}

void catchClosingSignals(void (*lastResort)()) {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  requested = 0;
  askedBySignal = 0;
  lastResortStep = lastResort;
  for (int signal : closingSignals) catchSignal(signal, onClosingSignal);
}

void releaseSignals() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (caught[signal]) restorePreviousAction(signal);
    caught[signal] = false;
  }
  lastResortStep = nullptr;
  for (int& end : wakePipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

int closeRequest() {
  return requested;
}

void requestClose(int signal) {
  if (requested == 0) requested = signal;
}

int wakeDescriptor() {
  return wakePipe[0];
}

void wakeFrontEnd() {
  const int saved = errno;
  [[maybe_unused]] ssize_t written = write(wakePipe[1], "!", 1);
  errno = saved;
}

void drainWakes() {
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace tarn
