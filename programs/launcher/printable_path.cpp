#include "printable_path.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tarn {

namespace {

// The bytes of one UTF-8 character from the start of `text`, and the character, or 0 bytes
// when the start is no well-formed character (overlong forms and surrogates included).
struct Character {
  size_t bytes = 0;
  uint32_t code = 0;
};

Character firstCharacter(std::string_view text) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead};
  const size_t bytes = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  if (bytes == 0 || lead > 0xf4 || text.size() < bytes) return {};
  uint32_t code = lead & (0x7f >> bytes);
  for (size_t i = 1; i < bytes; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return {};
    code = (code << 6) | (byte(i) & 0x3f);
  }
  constexpr uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < shortest[bytes] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {};
  return {bytes, code};
}

bool isControl(uint32_t code) {
  return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

}  // namespace

std::string printablePath(const std::filesystem::path& path) {
  const std::string text = path.string();
  std::string shown;
  for (std::string_view rest = text; !rest.empty();) {
    const Character character = firstCharacter(rest);
    const size_t bytes = std::max<size_t>(character.bytes, 1);
    if (character.bytes == 0 || isControl(character.code)) {
      shown += '?';
    } else {
      shown += rest.substr(0, bytes);
    }
    rest.remove_prefix(bytes);
  }
  return shown;
}

}  // namespace tarn
