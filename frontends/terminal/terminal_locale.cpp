/*
 * Finds the locale name that governs characters in the environment and tells from its text alone
 * whether it means UTF-8.
 */
#include "terminal_locale.h"

#include <cstdlib>

namespace tarn {

std::string_view characterLocaleName() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // The view points into the environment's own storage, so it holds only until that variable is
    // changed.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool namesUtf8(std::string_view localeName) {
  const size_t dot = localeName.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = localeName.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  constexpr std::string_view utf8 = "utf8";
  size_t matched = 0;
  for (char c : codeset) {
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!digit && !letter) continue;
    const char lower = letter ? static_cast<char>(c | 0x20) : c;
    // "UTF-8" skips the hyphen and matches all four characters; "utf88" fails here on the fifth,
    // and "utf" fails at the end with three.
    if (matched == utf8.size() || lower != utf8[matched]) return false;
    ++matched;
  }
  return matched == utf8.size();
}

}  // namespace tarn
