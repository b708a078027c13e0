#include "terminal_glyphs.h"

#include "screen/cp437.h"

namespace tarn {

TerminalGlyph terminalGlyph(uint8_t code, bool unicode) {
  // A blank in reverse video is solid in the foreground colour, as the panels and walls must be;
  // many fonts draw U+2588 short of the line's height, which stripes them.
  if (code == 219) return {U' ', true};
  if (unicode) return {cp437ToUnicode(code), false};
  return {static_cast<char32_t>(cp437ToAscii(code)), false};
}

}  // namespace tarn
