// The front end the programs run on, chosen by TARNWICK_SCREEN: "terminal" (the default) or
// "window".
#pragma once

#include <memory>

#include "screen/paged_screen.h"

namespace tarn {

// What a program asks of its front end besides the screen.
struct FrontEndChoices {
  // For a terminal screen reader, which reads where the cursor is: the terminal's cursor rests
  // on this cell whenever the program shows none, and the terminal is asked nothing (row 0: not
  // for a screen reader). The window has no use for it.
  int restRow = 0;
  int restColumn = 0;
};

// Returns nullptr, after saying why on stderr, when no front end can be opened.
std::unique_ptr<PagedScreen> openFrontEnd(const FrontEndChoices& choices = {});

}  // namespace tarn
