// Code page 437 as Unicode, with the graphic forms of 1..31 and 127 a text screen shows.
#pragma once

#include <cstdint>
#include <string>

namespace tarn {

// 0 and 255 map to a plain blank.
char32_t cp437ToUnicode(uint8_t code);
void appendUtf8(std::string& out, char32_t codePoint);
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace tarn
