/*
 * Turns a tune text into a list of tones with frequencies and durations, and offers plain tones
 * and time conversions beside it. A parser pulls characters through a shared reader whose position
 * moves past blanks as it looks ahead, and dispatches on one command letter at a time. Commands
 * either append a tone or change the caller's state, which is held by reference and so carries
 * over to the next text. The first refused command ends the parse.
 */
#include "tune.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarn {

namespace {

constexpr int topOctave = 6;
constexpr int longestLength = 64;
constexpr double tempo = 120;
constexpr double soundingPart = 7.0 / 8.0;

// C, C#, D, ... B of the top octave; lower octaves divide these down.
constexpr std::array<int, 12> topOctaveHertz = {4186, 4435, 4699, 4978, 5274, 5588,
                                                5920, 6272, 6645, 7040, 7459, 7902};

struct NoteName {
  int semitone;
  bool hasSharp;  // B and E have none
  bool hasFlat;   // C and F have none
};
// A to G.
constexpr std::array<NoteName, 7> noteNames = {{{9, true, true},
                                                {11, false, true},
                                                {0, true, false},
                                                {2, true, true},
                                                {4, false, true},
                                                {5, true, false},
                                                {7, true, true}}};

constexpr int beepHertz = 800;
constexpr double beepSeconds = 0.25;

// Halves round up.
int hertzOf(int octave, int semitone) {
  // The octave must lie in 0 to 6. Each octave down halves the frequency: C in octave 4 has shift
  // 2, so (4186 + 2) >> 2 gives 1047. Shift 0 needs its own case because 1 << -1 is undefined.
  const int shift = topOctave - octave;
  const int top = topOctaveHertz[semitone];
  return shift == 0 ? top : (top + (1 << (shift - 1))) >> shift;
}

// A length n is 1/n of a whole note, which lasts four beats.
double secondsOfLength(int length) {
  // At tempo 120 a beat is half a second, so length 4 lasts 0.5 s. Length 0 would divide by zero;
  // callers refuse or replace it first.
  return (4.0 / length) * (60.0 / tempo);
}

Tone noteTone(int hertz, double seconds) {
  return Tone{hertz, seconds * soundingPart, seconds * (1 - soundingPart)};
}

// Reads the text left to right; blanks between the parts of a command are skipped.
struct TuneReader {
  std::string_view text;
  size_t at = 0;

  void skipBlanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  }
  bool atEnd() {
    skipBlanks();
    return at >= text.size();
  }
  // The next character, upper-cased, or 0 at the end.
  char peek() {
    if (atEnd()) return 0;
    const char c = text[at];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  bool take(char wanted) {
    if (peek() != wanted) return false;
    ++at;
    return true;
  }
  // A run of digits; long runs saturate, since anything past 64 is refused anyway.
  std::optional<int> number() {
    // Blanks may precede a number but not split it: in "L1 6" the length is 1 and the 6 is then
    // refused as a command.
    skipBlanks();
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // Capping at every digit keeps the next multiplication within int.
      value = std::min(value * 10 + (text[at] - '0'), 100000);
      ++at;
    }
    return value;
  }
};

struct TuneParser {
  TuneReader reader;
  TuneState& state;
  ParsedTune result;

  void add(const Tone& tone) {
    result.tones.push_back(tone);
    // Once the state is in background mode, later texts parsed with it count no foreground tones.
    if (state.mode == TuneMode::Foreground) ++result.foregroundTones;
  }

  // Each command returns false when it is not allowed; it then changes nothing.
  bool note(char letter) {
    const NoteName& name = noteNames[letter - 'A'];
    // Refusing C flat and B sharp keeps the semitone within 0 to 11, the range of the frequency
    // table.
    int semitone = name.semitone;
    if (reader.take('#') || reader.take('+')) {
      if (!name.hasSharp) return false;
      ++semitone;
    } else if (reader.take('-')) {
      if (!name.hasFlat) return false;
      --semitone;
    }
    int length = state.defaultLength;
    if (const auto given = reader.number()) {
      if (*given > longestLength) return false;
      // A length of 0 counts as none given, so the default stays.
      if (*given > 0) length = *given;
    }
    double seconds = secondsOfLength(length);
    // Each dot adds half of the previous addition: a quarter note with two dots lasts 0.5 + 0.25 +
    // 0.125 = 0.875 s.
    for (double added = seconds; reader.take('.');) {
      added /= 2;
      seconds += added;
    }
    add(noteTone(hertzOf(state.octave, semitone), seconds));
    return true;
  }
  bool pause() {
    const auto length = reader.number();
    if (!length || *length > longestLength) return false;
    // P0 is accepted but adds no rest.
    if (*length > 0) add(Tone{0, 0, secondsOfLength(*length)});
    return true;
  }
  bool octave() {
    const auto octave = reader.number();
    if (!octave || *octave > topOctave) return false;
    state.octave = *octave;
    return true;
  }
  bool defaultLength() {
    const auto length = reader.number();
    if (!length || *length < 1 || *length > longestLength) return false;
    state.defaultLength = *length;
    return true;
  }
  bool mode() {
    if (!reader.take('B')) return false;
    state.mode = TuneMode::Background;
    return true;
  }

  bool command() {
    const char c = reader.peek();
    // Stepping on is valid because run() has just found a character here.
    ++reader.at;
    if (c >= 'A' && c <= 'G') return note(c);
    switch (c) {
      case 'P':
        return pause();
      case 'O':
        return octave();
      case 'L':
        return defaultLength();
      case 'M':
        return mode();
      case '>':
        // Steps past either end stay at the limit, whereas O7 is an error.
        state.octave = std::min(state.octave + 1, topOctave);
        return true;
      case '<':
        state.octave = std::max(state.octave - 1, 0);
        return true;
      default:
        return false;
    }
  }

  void run() {
    while (!reader.atEnd()) {
      const size_t start = reader.at;
      TuneState before = state;
      if (!command()) {
        state = before;
        // The position is that of the command's letter, not of the faulty part: "C4 L99" gives 3.
        result.errorAt = start;
        return;
      }
    }
  }
};

}  // namespace

ParsedTune parseTune(std::string_view text, TuneState& state) {
  TuneParser parser{TuneReader{text}, state, {}};
  parser.run();
  // The result is a member, so without the move its tones would be copied.
  return std::move(parser.result);
}

std::optional<Tone> toneForTicks(int hertz, int ticks) {
  if (ticks <= 0) return std::nullopt;
  return Tone{std::max(hertz, 0), ticks / ticksPerSecond, 0};
}

Tone beepTone() {
  return Tone{beepHertz, beepSeconds, 0};
}

Micros microsOf(double seconds) {
  // The small subtraction absorbs floating-point error, which could otherwise push a whole number
  // of microseconds up by one.
  return seconds <= 0 ? 0 : static_cast<Micros>(std::ceil(seconds * 1e6 - 1e-6));
}

double secondsOf(const std::vector<Tone>& tones, size_t count) {
  double seconds = 0;
  for (size_t i = 0; i < std::min(count, tones.size()); ++i) seconds += tones[i].seconds();
  return seconds;
}

}  // namespace tarn
