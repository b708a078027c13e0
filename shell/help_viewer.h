// The help viewer behind F1: topics of help.dat with links between them.
#pragma once

#include <string>

#include "screen/display.h"

namespace tarn {

inline const std::string helpFileName = "help.dat";

// Shows one topic; returns the link target the user followed, or "" after Esc.
std::string showHelp(TextScreen& screen, const std::string& topic,
                     const std::string& path = helpFileName);
// F1 in either program (the display says which): "Index", then every link followed.
void onF1(Display& display);

}  // namespace tarn
