// The help viewer behind F1: topics of help.dat with links between them.
#pragma once

#include <string>
#include <vector>

#include "program_files.h"
#include "view/display.h"
#include "world/file_reading.h"

namespace tarn {

inline const std::string helpIndexTopic = "Index";
constexpr int maxHelpLines = 100;

struct HelpLine {
  enum class Style { Plain, Highlight, Link };
  Style style = Style::Plain;
  std::string text;    // what is shown: the whole value, the text after "&", or a link's label
  std::string target;  // a link's topic; empty for every other line
};

// The lines of one topic, at most 100; none when the file or the topic is missing, or the file is
// refused (then `refusal` says why).
std::vector<HelpLine> readHelpTopic(const std::string& topic,
                                    const std::string& path = helpFileName,
                                    FileRefusal* refusal = nullptr);
// One value of help.dat as a display line.
HelpLine helpLine(const std::string& value);

// Shows one topic; returns the link target the user followed, or "" after Esc. With a reading
// row, the line on the top row is written there as well (ListWindow).
std::string showHelp(TextScreen& screen, const std::string& topic,
                     const std::string& path = helpFileName, int readingRow = 0);
// F1 in either program (the display says which): "Index", then every link followed.
void onF1(Display& display, const std::string& path = helpFileName);
// Opens the help as F1 does in either program's main loop, where keys have no other meaning:
// some terminals keep F1 for themselves.
inline constexpr const char* helpKey = "?";

}  // namespace tarn
