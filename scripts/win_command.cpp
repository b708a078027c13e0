#include "win_command.h"

#include <ctime>
#include <string>
#include <vector>

#include "adventure_boards.h"
#include "game/ending.h"
#include "persistence/best_scores.h"
#include "world/file_writing.h"

namespace tarn {

namespace {

// Where the walk for the adventure's totals starts: the boards visited, and the one arrived on.
std::vector<std::string> startingBoards(const GameState& game) {
  const AdventureCounts& counts = game.adventure;
  std::vector<std::string> boards(counts.visitedBoards.begin() + 1,
                                  counts.visitedBoards.begin() + 1 + counts.boardsVisited);
  if (!game.arrival.board.empty()) boards.push_back(game.arrival.board);
  if (boards.empty()) boards.push_back(startBoardFileName);
  return boards;
}

std::string today(const GameState& game) {
  if (!game.scoreDate.empty()) return game.scoreDate;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16] = "";
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Why the score, among the five, is not kept in the file: "" once it is.
std::string keepBestScores(const GameState& game, const BestScores& scores) {
  if (game.tape && game.tape->playsBack()) return "A recording played back: its score is not kept.";
  if (!game.files.keepsGame) return "This game keeps nothing, so its score is not kept.";
  if (!writeFileAtomically(game.files.bestScores(), bestScoresText(scores))) {
    return bestScoresFileName + " cannot be written: the score is not kept.";
  }
  return "";
}

// The best scores as the file holds them, with this game's the first time; a file that is
// refused is left as it is, and the note says why.
void addBestScores(GameState& game, bool firstTime, EndingSummary& summary) {
  BestScoresReading reading = readBestScoresFile(game.files.bestScores());
  const BestScore score{static_cast<int16_t>(summary.score), today(game)};
  const int place = firstTime ? addBestScore(reading.scores, score) : 0;
  for (int i = 1; i <= reading.scores.count; ++i) {
    const BestScore& best = reading.scores.entries[i];
    summary.best.push_back({best.score, best.date, i == place});
  }
  if (!reading.refusal.empty()) {
    summary.note = reading.refusal;
  } else if (firstTime && place == 0) {
    summary.note = "This game's " + std::to_string(summary.score) + " is not among the five.";
  } else if (place > 0) {
    summary.note = keepBestScores(game, reading.scores);
  }
}

}  // namespace

void runWin(GameState& game) {
  const bool firstTime = !game.adventure.finished;
  game.adventure.finished = true;
  EndingSummary summary =
      summaryOf(game, countAdventure(game.boardFolder.path, startingBoards(game)));
  addBestScores(game, firstTime, summary);
  showSummary(game, summaryLines(summary));
}

}  // namespace tarn
