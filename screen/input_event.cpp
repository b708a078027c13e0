/*
 * Typed UTF-8 is cut from the front into key events, one code each.
 */
#include "input_event.h"

#include "cp437.h"

namespace tarn {

std::vector<InputEvent> typedKeys(std::string_view utf8) {
  std::vector<InputEvent> keys;
  while (!utf8.empty()) {
    const Utf8Character next = decodeUtf8(utf8);
    // At least one byte goes each time, even for a broken sequence, so the loop ends.
    utf8.remove_prefix(next.length);
    if (next.codePoint >= 32 && next.codePoint < 127) {
      keys.push_back(InputEvent::ofCharacter(static_cast<uint8_t>(next.codePoint)));
    } else if (const int code = unicodeToCp437(next.codePoint); code > 0) {
      keys.push_back(InputEvent::ofCharacter(static_cast<uint8_t>(code)));
    }
  }
  return keys;
}

}  // namespace tarn
