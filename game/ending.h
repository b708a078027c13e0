// The end of an adventure: what it came to, shown in the window that sums it up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game_state.h"
#include "view/summary_window.h"

namespace tarn {

// What the whole adventure holds; 0 where it is not known.
struct AdventureTotals {
  int boards = 0;
  int gems = 0;
};

struct ShownScore {
  int score = 0;
  std::string date;
  bool thisGame = false;
};

struct EndingSummary {
  int score = 0;
  int gems = 0;
  int gemsTotal = 0;
  int creaturesBeaten = 0;
  int boardsVisited = 0;
  int boardsTotal = 0;
  Micros timePlayed = 0;
  int deaths = 0;
  // The best scores of the adventure, best first, this game's among them where it is.
  std::vector<ShownScore> best;
  // A line below them: why this game's score is not among them or not kept, or "".
  std::string note;
};

// The figures of the game as it stands, the best scores not yet among them.
EndingSummary summaryOf(const GameState& game, const AdventureTotals& totals);

// "42 s", "24 min 10 s", "1 h 5 min".
std::string playedTimeText(Micros time);

// The window's lines: a title, the figures, the best five and what Enter does.
SummaryLines summaryLines(const EndingSummary& summary);

// Shows the lines until Enter, the tape told as of a text window, and keeps them in the message
// log.
void showSummary(GameState& game, const SummaryLines& lines);

}  // namespace tarn
