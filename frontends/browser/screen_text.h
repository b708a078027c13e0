// The visible page as text for screen readers: every row in Unicode (code page 437 as the screen
// shows it; outside the board, the frame's lines and the panels' fill as blanks), and what is new
// to be told: the status line's message on the bottom border, and the lines of the window in the
// box of menus and text windows (rows 4 to 20, columns 10 to 71) while one is open. Free of the
// browser, so that it is tested with the rest.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "screen/paged_screen.h"

namespace tarn {

struct ScreenTextChange {
  // The rows whose text changed, trailing blanks cut.
  std::vector<std::pair<int, std::string>> rows;
  std::string announcement;  // empty when there is nothing new to tell
};

class ScreenText {
 public:
  // What changed since the last call, at this time.
  ScreenTextChange update(const Page& page, Micros time);

 private:
  std::string newStatus(const std::string& status, Micros time);

  std::array<std::string, screenRows + 1> rows_;
  bool started_ = false;
  std::string status_;
  Micros statusSeen_ = 0;
  std::string window_;
};

}  // namespace tarn
