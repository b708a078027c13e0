// The in-memory text screen that the tests drive: scripted keys, a virtual clock and a record
// of every sound.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/paged_screen.h"
#include "sound/tune.h"

namespace tarn {

// Thrown when a test's program waits for a key that the test never scripted.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("waited for a key, but no scripted key is left") {}
};

struct SoundEvent {
  enum class Kind { Tune, Tone, Beep };
  Kind kind = Kind::Tune;
  std::string music;  // the tune's text
  int hertz = 0;      // a tone's frequency
  int ticks = 0;      // a tone's length in 1/18.2 s
  bool operator==(const SoundEvent&) const = default;
};

// Records what was asked for and the tones it would play. It keeps the tune state from one tune
// to the next like a real speaker, and in foreground mode asks the caller to wait for the sound's
// length (which advances the virtual clock); the background queue is not modelled, so background
// sounds never make the caller wait.
class RecordingSpeaker : public Speaker {
 public:
  Micros playTune(std::string_view music) override;
  Micros sound(int hertz, int ticks) override;
  Micros beep() override;
  std::vector<SoundEvent> events;
  std::vector<Tone> tones;  // every tone and rest, in the order they would sound
  TuneState state;

 private:
  Micros record(const std::vector<Tone>& played, size_t foregroundTones);
};

// The key of a form a test presses; a form that no key has is a fault of the test, thrown as
// std::invalid_argument.
InputEvent scriptedKey(const std::string& form);

class MemoryScreen : public PagedScreen {
 public:
  MemoryScreen();

  // Keys become available at once, or at a time on the virtual clock.
  // Keys pressed with pressKey come one after another, a microsecond apart, as a typist presses
  // them: a trapped function key among them is served when the program has read the keys before
  // it.
  // A key is given in pollKey's form (scriptedKey).
  void pressKey(const std::string& key);
  void pressKeyAt(Micros when, const std::string& key);
  // Keys and the pointer's events, which come only while the program asks for the pointer.
  void press(const InputEvent& event);
  void pressAt(Micros when, const InputEvent& event);
  // Every character is one key press.
  void typeText(std::string_view text);
  size_t scriptedKeysLeft() const { return scripted_.size(); }

  Micros now() const override { return clock_; }
  std::string topFolder() const override { return topFolder_; }
  void setTopFolder(std::string folder) { topFolder_ = std::move(folder); }
  void advanceClock(Micros by) { clock_ += by; }

  // Presentations of the visible page, as a front end would show it: each one is handed to
  // `presented` when set. repaints counts the times the whole picture was asked for again.
  std::function<void(const MemoryScreen&)> presented;
  int64_t presents() const { return presents_; }
  int repaints() const { return repaints_; }

  const std::vector<SoundEvent>& sounds() const { return recorder_->events; }
  std::vector<std::string> tunes() const;
  const std::vector<Tone>& playedTones() const { return recorder_->tones; }
  const TuneState& tuneState() const { return recorder_->state; }
  void clearSounds() {
    recorder_->events.clear();
    recorder_->tones.clear();
  }

 protected:
  void fetchInput() override;
  void waitForInput(Micros deadline) override;
  void present() override;
  void forgetShown() override { ++repaints_; }

 private:
  struct ScriptedKey {
    Micros when;
    InputEvent event;
  };
  std::deque<ScriptedKey> scripted_;
  Micros clock_ = 0;
  Micros lastPressed_ = -1;
  std::string topFolder_;
  RecordingSpeaker* recorder_;
  int64_t presents_ = 0;
  int repaints_ = 0;
};

}  // namespace tarn
