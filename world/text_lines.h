// A text file's lines, for the readers of the programs' own small text files.
#pragma once

#include <string_view>
#include <vector>

namespace tarn {

// Each line without its end, "\n" or "\r\n"; a last line without an end is a line too, and an
// empty text has none. The views point into `text`.
inline std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace tarn
