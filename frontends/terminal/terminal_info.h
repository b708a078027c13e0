// The terminal's terminfo entry (ncurses' terminfo library, without its screen), for the TERM the
// program runs under: its control strings, numbers and flags. One entry is loaded at a time.
#pragma once

#include <string>

namespace tarn {

// Loads the entry of TERM for the terminal on standard output; false when there is none.
bool loadTerminfo();
void releaseTerminfo();

// A string capability as the entry has it, or nullptr when it has none.
const char* terminfoString(const char* name);
// A string capability without the padding ("$<5>") only a real terminal driver needs; "" when
// the entry has none.
std::string terminfoText(const char* name);
// A parameterised string (terminfoString's) with its parameters filled in, without padding.
std::string terminfoFormatted(const char* string, int first, int second = 0);
// A number, or -1 when the entry has none.
int terminfoNumber(const char* name);
bool terminfoFlag(const char* name);

}  // namespace tarn
