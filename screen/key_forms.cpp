#include "key_forms.h"

#include <array>

#include "cp437.h"
#include "text_screen.h"

namespace tarn {

namespace {

// In the order of EditingKey. Centre is the keypad's 5 without Num Lock.
constexpr std::array<int, 11> editingScanCodes = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 76};

}  // namespace

std::string editingKeyForm(EditingKey key) {
  return keys::extended(editingScanCodes[static_cast<size_t>(key)]);
}

std::string functionKeyForm(int number, bool alt) {
  if (number == 11 || number == 12) return keys::extended(133 + number - 11);
  if (number < 1 || number > 10) return "";
  return alt ? keys::altF(number) : keys::extended(58 + number);
}

std::string tabKeyForm(bool shift) {
  return shift ? keys::extended(15) : keys::Tab;
}

namespace {

constexpr char mouseScanCode = static_cast<char>(240);

// Each byte above 127, so that no loop that lower-cases keys and looks for the arrows' letters
// takes a pointer event for a key.
char highByte(int value) {
  return static_cast<char>(128 + value);
}

}  // namespace

std::string mouseKeyForm(const MouseEvent& event) {
  return {'\0', mouseScanCode, highByte(static_cast<int>(event.action)), highByte(event.row),
          highByte(event.column)};
}

std::optional<MouseEvent> mouseEventOf(std::string_view key) {
  if (key.size() != 5 || key[0] != '\0' || key[1] != mouseScanCode) return std::nullopt;
  const int action = static_cast<uint8_t>(key[2]) - 128;
  const int row = static_cast<uint8_t>(key[3]) - 128;
  const int column = static_cast<uint8_t>(key[4]) - 128;
  if (action < 1 || action > 4 || row < 1 || row > screenRows || column < 1 ||
      column > screenColumns) {
    return std::nullopt;
  }
  return MouseEvent{static_cast<MouseAction>(action), row, column};
}

std::string typedKeys(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Character next = decodeUtf8(utf8);
    utf8.remove_prefix(next.length);
    if (next.codePoint >= 32 && next.codePoint < 127) {
      out += static_cast<char>(next.codePoint);
    } else if (const int code = unicodeToCp437(next.codePoint); code > 0) {
      out += static_cast<char>(code);
    }
  }
  return out;
}

}  // namespace tarn
