// The best scores of the adventure played in a game folder: the top five, each with the day it
// was made, in scores.dat. Versioned text of its own, best first:
//
//   tarnwick-scores 1
//   score <points> <yyyy-mm-dd>
//   end
//
// Written whole or not at all; the reader refuses a file that is cut short, foreign, of a newer
// version or damaged, with one line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarn {

inline constexpr int bestScoresVersion = 1;
inline constexpr int bestScoresKept = 5;
// Five lines and a header are a few dozen bytes; the reader takes no file larger than this.
inline constexpr size_t largestBestScoresFile = 4096;

struct BestScore {
  int16_t score = 0;
  std::string date;  // yyyy-mm-dd, the player's own calendar
  bool operator==(const BestScore&) const = default;
};

// Slots 1..count, the best first; of two equal scores the older stands first.
struct BestScores {
  std::array<BestScore, bestScoresKept + 1> entries{};
  int count = 0;
  bool operator==(const BestScores&) const = default;
};

std::string bestScoresText(const BestScores& scores);

// The scores, or why they were refused: one line that names the file ("scores.dat is damaged at
// line 3"). A missing file holds no scores and is no refusal.
struct BestScoresReading {
  BestScores scores;
  std::string refusal;
};
BestScoresReading readBestScores(std::string_view text, const std::string& name);
BestScoresReading readBestScoresFile(const std::string& path);

// Takes the score in among the best; returns its place (1..5), or 0 when it is not among them.
int addBestScore(BestScores& scores, const BestScore& score);

// Whether the date reads as yyyy-mm-dd with a month and a day that can be.
bool isScoreDate(std::string_view date);

}  // namespace tarn
