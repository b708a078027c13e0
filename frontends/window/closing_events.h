// Where the window waits in SDL's wait for events (on any display but X11's, whose connection it
// polls itself), that wait cannot watch the closing signals' wake-up pipe: a thread blocks on
// it and turns a closing signal into an SDL event that ends the wait. The window then sleeps
// until an event, a signal or its deadline, and the thread costs nothing while no signal comes.
#pragma once

#include <thread>

namespace tarn {

class ClosingEvents {
 public:
  // After catchClosingSignals and SDL's video; throws std::runtime_error when it cannot start.
  ClosingEvents();
  ~ClosingEvents();
  ClosingEvents(const ClosingEvents&) = delete;
  ClosingEvents& operator=(const ClosingEvents&) = delete;

 private:
  void watch();

  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace tarn
