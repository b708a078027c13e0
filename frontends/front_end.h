// The front end the programs run on, chosen by TARNWICK_SCREEN: "terminal" (the default) or
// "window".
#pragma once

#include <memory>

#include "screen/paged_screen.h"

namespace tarn {

// Returns nullptr, after saying why on stderr, when no front end can be opened.
std::unique_ptr<PagedScreen> openFrontEnd();

}  // namespace tarn
