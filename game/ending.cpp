/*
 * Turns the finished game's counts into lines of text and shows them in a window. summaryOf takes
 * the figures from the game and leaves the best scores and the note empty; summaryLines lays out a
 * summary once these are filled in, and showSummary logs the lines, shows them and waits for the
 * window to close.
 */
#include "ending.h"

#include <algorithm>

#include "game.h"
#include "message_log.h"
#include "view/renderer.h"

namespace tarn {

namespace {

constexpr int titleColour = 14;  // yellow
constexpr int textColour = 10;   // light green
constexpr int noteColour = 15;   // white
inline const char* const speaker = "The end of the adventure";

// A text longer than width is kept whole, since resize here can lengthen but not cut.
std::string padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

std::string rightAligned(int value, size_t width) {
  const std::string text = std::to_string(value);
  // Compared before subtracting, because size_t would wrap below zero: 42 in width 5 gets three
  // spaces, 123456 gets none.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// "12 of 15", or "12" when the whole is not known.
std::string ofWhole(int part, int whole) {
  return std::to_string(part) + (whole > 0 ? " of " + std::to_string(whole) : "");
}

void addFigure(SummaryLines& lines, const char* label, const std::string& value) {
  lines.add(padded(label, 19) + value, textColour);
}

void addBestScores(SummaryLines& lines, const EndingSummary& summary) {
  lines.add("Best scores of this adventure:", titleColour);
  // Five rows come out whatever best holds: with two scores, places 3 to 5 show just their number.
  // The note's line is added even when empty, so the number of lines stays the same.
  for (size_t place = 1; place <= 5; ++place) {
    std::string line = rightAligned(static_cast<int>(place), 2) + ".";
    int colour = textColour;
    if (place <= summary.best.size()) {
      const ShownScore& shown = summary.best[place - 1];
      line += "  " + rightAligned(shown.score, 5) + "  " + shown.date;
      if (shown.thisGame) {
        line += "  this game";
        colour = titleColour;
      }
    }
    lines.add(line, colour);
  }
  lines.add(summary.note, noteColour);
}

}  // namespace

EndingSummary summaryOf(const GameState& game, const AdventureTotals& totals) {
  const PlayerState& player = game.board.player;
  const AdventureCounts& counts = game.adventure;
  // A tick of play lasts the game's speed in passes of the loop.
  const Micros tick = std::max<Micros>(game.settings.gameSpeed, 1) * passMicros;
  // Filled in the order of EndingSummary's members; the last two are the best scores and the note.
  return {player.score,
          player.gems,
          totals.gems,
          counts.creaturesBeaten,
          counts.boardsVisited,
          totals.boards,
          counts.ticksPlayed * tick,
          counts.deaths,
          {},
          ""};
}

std::string playedTimeText(Micros time) {
  // Fractions are cut off, not rounded. For 7325 s, 7325 / 3600 gives 2 h, the remaining 125 s
  // give 2 min, and the last 5 s are dropped.
  const int64_t seconds = time / 1'000'000;
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) {
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
  }
  return std::to_string(seconds / 3600) + " h " + std::to_string(seconds % 3600 / 60) + " min";
}

SummaryLines summaryLines(const EndingSummary& summary) {
  SummaryLines lines;
  lines.add("THE ADVENTURE IS OVER: WELL DONE!", titleColour);
  addFigure(lines, "Score", std::to_string(summary.score));
  addFigure(lines, "Gems found", ofWhole(summary.gems, summary.gemsTotal));
  addFigure(lines, "Creatures beaten", std::to_string(summary.creaturesBeaten));
  addFigure(lines, "Boards visited", ofWhole(summary.boardsVisited, summary.boardsTotal));
  addFigure(lines, "Time played", playedTimeText(summary.timePlayed));
  addFigure(lines, "Deaths", std::to_string(summary.deaths));
  addBestScores(lines, summary);
  lines.add("Enter closes. Your next game starts the adventure afresh.", noteColour);
  return lines;
}

void showSummary(GameState& game, const SummaryLines& lines) {
  logText(game.messageLog, speaker, lines.texts);
  TextScreen& screen = game.screen;
  showSummaryWindow(screen, lines);
  // The wait for Enter is skipped when a tape answers that it closes the window; with no tape the
  // player has to close it.
  if (!game.tape || !game.tape->closesWindow(game)) waitForSummaryClosed(screen, lines);
  screen.pollKey();  // a key pressed after Enter is dropped, so it does not reach the game
  refreshScreen(game.display);
}

}  // namespace tarn
