// Where the screen's sound goes: a device, or a record for the tests.
#pragma once

#include <string_view>

#include "micros.h"

namespace tarn {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Each returns how long the caller must wait: the tune's length in foreground mode, or the
  // time until the queue has room; 0 when it can go on at once.
  virtual Micros playTune(std::string_view music) = 0;
  virtual Micros sound(int hertz, int ticks) = 0;
  virtual Micros beep() = 0;
  // The program rests for the first time, its first picture out: a speaker that still has a
  // device to open may do so now, when the wait no longer holds the first frame.
  virtual void warmUp() {}
};

// A speaker that plays nothing.
class SilentSpeaker : public Speaker {
 public:
  Micros playTune(std::string_view) override { return 0; }
  Micros sound(int, int) override { return 0; }
  Micros beep() override { return 0; }
};

}  // namespace tarn
