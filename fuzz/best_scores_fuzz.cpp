// The best scores file as the ending reads it. A file that is taken in holds at most five scores,
// best first, with dates that can be; a score added to them and written reads back the same. A
// refused file says why in one line, and nothing of it is taken in.
#include "harness.h"
#include "persistence/best_scores.h"
#include "world/file_writing.h"
#include "world/program_file_names.h"

namespace tarn::fuzz {
namespace {

void requireInOrder(const BestScores& scores) {
  require(scores.count >= 0 && scores.count <= bestScoresKept, "more scores than are kept");
  for (int i = 1; i <= scores.count; ++i) {
    require(isScoreDate(scores.entries[i].date), "a date that cannot be");
    require(i == 1 || scores.entries[i - 1].score >= scores.entries[i].score, "out of order");
  }
}

}  // namespace

void runInput(std::string_view input) {
  writeInputFile(bestScoresFileName, input);
  const BestScoresReading reading = readBestScoresFile(bestScoresFileName);
  if (!reading.refusal.empty()) {
    require(reading.refusal.find('\n') == std::string::npos, "a refusal of more than one line");
    require(reading.scores.count == 0, "scores taken from a refused file");
    return;
  }
  requireInOrder(reading.scores);
  BestScores scores = reading.scores;
  addBestScore(scores, {static_cast<int16_t>(input.size() % 2000), "2027-01-04"});
  requireInOrder(scores);
  require(writeFileAtomically(bestScoresFileName, bestScoresText(scores)), "not written");
  require(readBestScoresFile(bestScoresFileName).scores == scores, "reads back otherwise");
}

}  // namespace tarn::fuzz
