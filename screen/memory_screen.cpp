/*
 * Plays a front end without a device: sounds are written into a list, and time is a number that
 * waitForInput moves forward. Scripted keys stand in time order until fetchInput finds their
 * moment reached and queues them. A wait jumps the clock to the next key or to the deadline, so a
 * long pause takes no real time.
 */
#include "memory_screen.h"

#include <algorithm>

namespace tarn {

Micros RecordingSpeaker::playTune(std::string_view music) {
  events.push_back({SoundEvent::Kind::Tune, std::string(music), 0, 0});
  return 0;
}

Micros RecordingSpeaker::sound(int hertz, int ticks) {
  events.push_back({SoundEvent::Kind::Tone, "", hertz, ticks});
  return 0;
}

Micros RecordingSpeaker::beep() {
  events.push_back({SoundEvent::Kind::Beep, "", 0, 0});
  return 0;
}

namespace {
std::unique_ptr<Speaker> makeRecorder(RecordingSpeaker*& out) {
  auto recorder = std::make_unique<RecordingSpeaker>();
  out = recorder.get();
  return recorder;
}
}  // namespace

MemoryScreen::MemoryScreen() : PagedScreen(makeRecorder(recorder_)) {}

void MemoryScreen::pressKeyAt(Micros when, const std::string& key) {
  // upper_bound puts a key after those with the same time, so they arrive in the order given.
  auto at = std::upper_bound(scripted_.begin(), scripted_.end(), when,
                             [](Micros t, const ScriptedKey& k) { return t < k.when; });
  scripted_.insert(at, ScriptedKey{when, key});
}

void MemoryScreen::typeText(std::string_view text) {
  for (char c : text) pressKey(std::string(1, c));
}

std::vector<std::string> MemoryScreen::tunes() const {
  std::vector<std::string> texts;
  for (const SoundEvent& event : sounds()) {
    if (event.kind == SoundEvent::Kind::Tune) texts.push_back(event.music);
  }
  return texts;
}

void MemoryScreen::fetchInput() {
  while (!scripted_.empty() && scripted_.front().when <= clock_) {
    queueKey(scripted_.front().key);
    scripted_.pop_front();
  }
}

void MemoryScreen::waitForInput(Micros deadline) {
  if (!scripted_.empty() && scripted_.front().when < deadline) {
    clock_ = std::max(clock_, scripted_.front().when);
    return;
  }
  // With no key to come and no deadline, this wait could never end.
  if (deadline == forever) throw OutOfKeys();
  clock_ = std::max(clock_, deadline);
}

}  // namespace tarn
