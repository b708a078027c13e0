/*
 * Bytes and their hexadecimal text are turned into each other one digit, or four bits, at a time,
 * the high digit first.
 */
#include "hex_bytes.h"

namespace tarn {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

}  // namespace

std::string hexBytes(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // Without the cast, a byte above 127 would give a negative index where char is signed; 0xe9
    // gives 14, then 9: "e9".
    text += hexDigits[static_cast<unsigned char>(c) >> 4];
    text += hexDigits[static_cast<unsigned char>(c) & 15];
  }
  return text;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> bytesOfHex(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = hexValue(text[i]);
    const int low = hexValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

}  // namespace tarn
