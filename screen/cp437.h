// Code page 437 as Unicode, with the graphic forms of 1..31 and 127 a text screen shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

// 0 and 255 map to a plain blank.
char32_t cp437ToUnicode(uint8_t code);
void appendUtf8(std::string& out, char32_t codePoint);
// The first character of UTF-8 text and how many bytes it takes; a broken sequence reads as
// U+FFFD, one byte long, and empty text as 0 bytes.
struct Utf8Character {
  char32_t codePoint = 0;
  size_t length = 0;
};
Utf8Character decodeUtf8(std::string_view text);
std::string cp437ToUtf8(std::string_view bytes);

// The code whose glyph is this character, for characters typed or pasted on a terminal; only
// 128..254 come back, so no typed character turns into a control code. -1 when there is none.
int unicodeToCp437(char32_t codePoint);

// A printable ASCII stand-in (32..126) for terminals that cannot show Unicode: box drawing as
// "+", "-", "|" and "=", letters without their accents.
char cp437ToAscii(uint8_t code);

}  // namespace tarn
