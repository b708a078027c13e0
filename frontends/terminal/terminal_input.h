// What the terminal sends, byte by byte, decoded: the screen's keys, the pointer's reports
// (SGR's and the older X10 form), and the answers to the screen's questions at start (where the
// cursor stands, the terminal's own background). The one place where input bytes get a meaning.
//
// Esc alone is the Esc key once nothing has followed it for loneEscWait. Every other sequence
// that starts with Esc [ , Esc O or Esc ] runs to the end its grammar gives it, however slowly its
// bytes come, and is dropped when no key is known for it: a key that TERM lacks, a report in
// another encoding or a report split in transit never turns into Esc and the keys of its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/input_event.h"
#include "sound/micros.h"
#include "terminal_keys.h"

namespace tarn {

constexpr Micros loneEscWait = 25'000;

// The pointer as the terminal reports it, in the terminal's own cells (1-based).
struct PointerReport {
  int button = 0;  // 0 left, 1 middle, 2 right, 3 none (the older form's release)
  bool motion = false;
  bool release = false;
  bool wheel = false;
  int row = 1;
  int column = 1;
  bool operator==(const PointerReport&) const = default;
};

// What the terminal said: a key, a report of the pointer (which the screen turns into its own
// pointer event, knowing where the picture stands), or an answer to one of the screen's questions.
struct TerminalEvent {
  enum class Kind { Key, Pointer, CursorPosition, Background };
  Kind kind = Kind::Key;
  InputEvent key;           // Key
  PointerReport pointer;    // Pointer
  int row = 0, column = 0;  // CursorPosition, 1-based
  uint32_t rgb = 0;         // Background, 0xRRGGBB
};

class TerminalInput {
 public:
  // `sequences`: the keys known besides the common ones, taking precedence over them (the
  // TERM's own). Bytes above 127 are UTF-8 when `utf8`, otherwise one character each, which
  // `singleByte` names (0 for none).
  TerminalInput(const std::vector<KeySequence>& sequences, bool utf8,
                std::function<char32_t(uint8_t)> singleByte);

  void feed(std::string_view bytes, Micros now);
  // The next event, once its bytes are all there; a lone Esc is an event from loneEscWait after
  // the last bytes came.
  std::optional<TerminalEvent> next(Micros now);
  // When a lone Esc that waits becomes the Esc key; none when no Esc waits.
  std::optional<Micros> deadline() const;

 private:
  // A sequence longer than any a terminal sends is dropped as it comes, to its end.
  enum class Skipping { None, ControlSequence, Command };
  struct Parsed {
    size_t length = 0;  // 0: not complete yet
    std::optional<TerminalEvent> event;
    bool timed = false;  // not complete yet, and a lone Esc once the wait is over
    Skipping skipsRest = Skipping::None;
  };
  void skipOverlongSequence();
  Parsed parse(std::string_view bytes) const;
  Parsed parseEscape(std::string_view bytes) const;
  Parsed parseKnown(std::string_view bytes) const;
  Parsed parseControlSequence(std::string_view bytes) const;
  Parsed parseOperatingSystemCommand(std::string_view bytes) const;
  Parsed parseCharacter(std::string_view bytes) const;
  bool startsKnownSequence(std::string_view bytes) const;
  std::string_view undecoded() const;

  std::vector<KeySequence> sequences_;  // sorted by bytes, each bytes once
  size_t longest_ = 0;
  bool utf8_;
  std::function<char32_t(uint8_t)> singleByte_;
  std::string pending_;
  size_t decoded_ = 0;  // bytes of pending_ already decoded
  Skipping skipping_ = Skipping::None;
  Micros lastBytesAt_ = 0;
};

// A report as the editor's pointer event: the left button's press, drag and release, the right
// button's press; nothing for other buttons, the wheel, moves with no button held and cells off
// the 80 x 25 picture whose top-left corner is the terminal's cell (top + 1, left + 1). `held`
// follows the left button across reports.
std::optional<MouseEvent> pointerEvent(const PointerReport& report, bool& held, int top, int left);

}  // namespace tarn
