// Bytes as lower-case hexadecimal text, two digits a byte, and back: how the recording file
// writes key codes and the bytes of paths that cannot stand as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarn {

std::string hexBytes(std::string_view bytes);
// None for text that is empty, of odd length or holds anything but 0-9 and a-f.
std::optional<std::string> bytesOfHex(std::string_view text);
// 0..15 for 0-9 and a-f, -1 for anything else.
int hexValue(char c);

}  // namespace tarn
