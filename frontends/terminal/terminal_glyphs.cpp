#include "terminal_glyphs.h"

#include "screen/cp437.h"

namespace tarn {

TerminalGlyph terminalGlyph(uint8_t code, bool unicode) {
  if (unicode) return {cp437ToUnicode(code), false};
  // A blank in reverse video is solid in the foreground colour, as the panels must be.
  if (code == 219) return {U' ', true};
  return {static_cast<char32_t>(cp437ToAscii(code)), false};
}

}  // namespace tarn
