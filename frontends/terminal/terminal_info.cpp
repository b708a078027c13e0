#include "terminal_info.h"

// Without the macros, curses' move(), clear() and friends cannot clash with C++ names; term.h
// names every capability as a macro, so it is included here alone.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

namespace tarn {

namespace {

bool isString(const char* value) {
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

std::string withoutPadding(const char* value) {
  std::string out;
  for (const char* p = value; isString(value) && *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

}  // namespace

bool loadTerminfo() {
  int error = 0;
  return setupterm(nullptr, STDOUT_FILENO, &error) == OK;
}

void releaseTerminfo() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

const char* terminfoString(const char* name) {
  const char* value = tigetstr(name);
  return isString(value) ? value : nullptr;
}

std::string terminfoText(const char* name) {
  return withoutPadding(terminfoString(name));
}

std::string terminfoFormatted(const char* string, int first, int second) {
  return isString(string) ? withoutPadding(tiparm(string, first, second)) : std::string();
}

int terminfoNumber(const char* name) {
  const int value = tigetnum(name);
  return value >= 0 ? value : -1;
}

bool terminfoFlag(const char* name) {
  return tigetflag(name) > 0;
}

}  // namespace tarn
