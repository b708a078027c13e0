/*
 * Runs a screen with no real time passing. Key presses go into one queue sorted by time, waiting
 * jumps the clock to the next key or the deadline, and fetching then hands over the keys that are
 * due. Sounds are logged both as requests and as tones.
 */
#include "memory_screen.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tarn {

Micros RecordingSpeaker::record(const std::vector<Tone>& played, size_t foregroundTones) {
  tones.insert(tones.end(), played.begin(), played.end());
  return microsOf(secondsOf(played, foregroundTones));
}

Micros RecordingSpeaker::playTune(std::string_view music) {
  events.push_back({SoundEvent::Kind::Tune, std::string(music), 0, 0});
  const ParsedTune tune = parseTune(music, state);
  return record(tune.tones, tune.foregroundTones);
}

Micros RecordingSpeaker::sound(int hertz, int ticks) {
  events.push_back({SoundEvent::Kind::Tone, "", hertz, ticks});
  const std::optional<Tone> tone = toneForTicks(hertz, ticks);
  // With 0 ticks or fewer the request stays in events, but no tone is added and the caller waits
  // 0.
  if (!tone) return 0;
  return record({*tone}, state.mode == TuneMode::Foreground ? 1 : 0);
}

Micros RecordingSpeaker::beep() {
  events.push_back({SoundEvent::Kind::Beep, "", 0, 0});
  return record({beepTone()}, state.mode == TuneMode::Foreground ? 1 : 0);
}

namespace {
std::unique_ptr<Speaker> makeRecorder(RecordingSpeaker*& out) {
  auto recorder = std::make_unique<RecordingSpeaker>();
  out = recorder.get();
  return recorder;
}
}  // namespace

InputEvent scriptedKey(const std::string& form) {
  const std::optional<InputEvent> key = keyOfForm(form);
  if (!key) throw std::invalid_argument("a test pressed bytes that are no key's form");
  return *key;
}

// The base is built before the members, so recorder_ must stay without an initializer: one would
// run afterwards and overwrite the pointer set here.
MemoryScreen::MemoryScreen() : PagedScreen(makeRecorder(recorder_)) {}

void MemoryScreen::pressKey(const std::string& key) {
  press(scriptedKey(key));
}

void MemoryScreen::pressKeyAt(Micros when, const std::string& key) {
  pressAt(when, scriptedKey(key));
}

void MemoryScreen::press(const InputEvent& event) {
  // At clock 0 three presses get times 0, 1 and 2; once the clock is at 50, the next gets 50.
  lastPressed_ = std::max(clock_, lastPressed_ + 1);
  pressAt(lastPressed_, event);
}

void MemoryScreen::pressAt(Micros when, const InputEvent& event) {
  // upper_bound puts a key after those of equal time, so they arrive in the order scripted.
  auto at = std::upper_bound(scripted_.begin(), scripted_.end(), when,
                             [](Micros t, const ScriptedKey& k) { return t < k.when; });
  scripted_.insert(at, ScriptedKey{when, event});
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
    queueEvent(scripted_.front().event);
    scripted_.pop_front();
  }
}

void MemoryScreen::present() {
  ++presents_;
  if (presented) presented(*this);
}

void MemoryScreen::waitForInput(Micros deadline) {
  // A key due exactly at the deadline needs no jump of its own: the clock reaches the deadline
  // below, and fetchInput takes keys up to and including now.
  if (!scripted_.empty() && scripted_.front().when < deadline) {
    clock_ = std::max(clock_, scripted_.front().when);
    return;
  }
  if (deadline == forever) throw OutOfKeys();
  clock_ = std::max(clock_, deadline);
}

}  // namespace tarn
