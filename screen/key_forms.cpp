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
