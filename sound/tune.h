// The tune language: parses a tune text into tones and rests, independently of any device.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "micros.h"

namespace tarn {

enum class TuneMode { Foreground, Background };

// What a tune leaves behind for the next one.
struct TuneState {
  TuneMode mode = TuneMode::Foreground;
  int octave = 4;
  int defaultLength = 4;
  bool operator==(const TuneState&) const = default;
};

// One note or rest: it sounds at `hertz` for `sounding` seconds, then is silent for `silent`
// seconds. A rest has hertz 0.
struct Tone {
  int hertz = 0;
  double sounding = 0;
  double silent = 0;
  double seconds() const { return sounding + silent; }
  bool operator==(const Tone&) const = default;
};

struct ParsedTune {
  std::vector<Tone> tones;
  // The mode only ever changes to background, so the tones played in foreground come first.
  size_t foregroundTones = 0;
  // Where the text stopped being a tune; the tones before it still play.
  std::optional<size_t> errorAt;
};

// Parses from left to right, changing `state` as the commands say.
ParsedTune parseTune(std::string_view text, TuneState& state);

constexpr double ticksPerSecond = 18.2;

// The plain tone of `sound`: `ticks` clock ticks, sounding throughout. None for ticks <= 0.
std::optional<Tone> toneForTicks(int hertz, int ticks);
// The short tone of `beep`.
Tone beepTone();

// Whole microseconds, rounded up, so that a wait never ends before the sound.
Micros microsOf(double seconds);
double secondsOf(const std::vector<Tone>& tones, size_t count);

}  // namespace tarn
