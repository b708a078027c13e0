/*
 * A thread blocks in poll on two pipes: a wake-up becomes an SDL user event, and a byte on the
 * private stop pipe ends the thread. The destructor writes that byte, joins, and only then closes
 * the pipe, which the thread polls to the last.
 */
#include "closing_events.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "screen/closing_signals.h"

namespace tarn {

namespace {

void closePipe(int (&ends)[2]) {
  for (int& end : ends) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace

ClosingEvents::ClosingEvents() {
  if (pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  // The signals stay with the program's own thread, which their handlers serve.
  sigset_t all, previous;
  // A new thread inherits its creator's signal mask, so blocking around the creation leaves no
  // moment when it could take one.
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    thread_ = std::thread([this] { watch(); });
  } catch (const std::system_error&) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    closePipe(stop_);
    throw std::runtime_error("cannot start a thread");
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

ClosingEvents::~ClosingEvents() {
  [[maybe_unused]] const ssize_t written = write(stop_[1], "!", 1);
  thread_.join();
  closePipe(stop_);
}

void ClosingEvents::watch() {
  for (;;) {
    pollfd watched[2] = {{wakeDescriptor(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0 || (watched[0].revents & (POLLERR | POLLNVAL)) != 0) return;
    if ((watched[0].revents & POLLIN) != 0) {
      // Emptied first, or the next poll would return at once and queue another event.
      drainWakes();
      SDL_Event event{};
      event.type = SDL_USEREVENT;
      SDL_PushEvent(&event);
    }
  }
}

}  // namespace tarn
