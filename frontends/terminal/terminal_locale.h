// Which characters the terminal takes, from the locale the environment names for them.
#pragma once

#include <string_view>

namespace tarn {

// The locale of the character type as the C library chooses it: LC_ALL, else LC_CTYPE, else
// LANG, the first that is set and not empty; "" when none is.
std::string_view characterLocaleName();

// Whether a locale name ("en_GB.UTF-8", "C.utf8", "de_DE.utf-8@euro") names UTF-8, its codeset
// compared as the C library compares them: letters and digits only, in any case.
bool namesUtf8(std::string_view localeName);

}  // namespace tarn
