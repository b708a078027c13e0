// The help of a page of a designer's boards: the shipped help, whose opening and whose "Start"
// topic speak of the shipped adventure, with those parts about the designer's boards instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarn {

struct ExportedBoard {
  std::string name;   // the board's file name
  std::string title;  // its second line
};

// The title a board file's text holds, or "" when it holds none.
std::string boardTitleOf(const std::string& boardText);

// `boards` in their order, the start board first. Help without those parts comes back as it is.
std::string exportedHelp(std::string_view shippedHelp, const std::vector<ExportedBoard>& boards);

}  // namespace tarn
