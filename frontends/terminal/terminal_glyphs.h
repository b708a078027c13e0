// What a page cell's character becomes on a terminal.
#pragma once

#include <cstdint>

namespace tarn {

// Always a printable character; `reverse` draws it in reverse video (a full block is a blank in
// the foreground colour, with Unicode or without).
struct TerminalGlyph {
  char32_t character = U' ';
  bool reverse = false;
  bool operator==(const TerminalGlyph&) const = default;
};
TerminalGlyph terminalGlyph(uint8_t code, bool unicode);

}  // namespace tarn
