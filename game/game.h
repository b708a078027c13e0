// The game program: start-up and the main loop.
#pragma once

#include <cstdint>
#include <string>

#include "game_state.h"

namespace tarn {

// One pass of the main loop lasts this long on the front end's clock, so a tick of gameSpeed
// passes lasts gameSpeed x 20 microseconds: speed 500 gives 100 ticks a second.
constexpr Micros passMicros = 20;
// A loop this far behind its schedule (after a long menu or text window) starts the schedule
// again from now instead of catching up with a burst of ticks.
constexpr Micros maxLagMicros = 100'000;
// The loop looks no further ahead than this many ticks for something that can happen.
constexpr int64_t maxLookAhead = 50'000;
// Game-over repetitions have no idle passes: each lasts one pass. They change only the
// message's colour, so the loop wakes once for this many of them (20 ms: 50 frames a second,
// each a new colour, as flickering as a terminal shows) and draws the last.
constexpr int64_t gameOverRepetitionsPerWake = 1000;
// A replay waits for every tick; its game-over repetitions are paced like passes but
// wait only once per this many of them.
constexpr int repetitionsPerWait = 50;

// The key that shows the message log.
inline constexpr const char* messageLogKey = "l";
// The key that describes in words what lies around the player.
inline constexpr const char* describeKey = "x";

// The letters that act besides the message log's: w a s d walk as the arrows do and x describes,
// in either case. A game before them did nothing with these keys.
bool isLetterCommandKey(const std::string& key);

// Start-up from the temp.dat removal to the empty board: the hand-over file, the start-up tune,
// the settings, the display mode and the board reset.
void initialiseGame(GameState& game);
// The whole start-up, up to the first pass of the main loop.
void startGame(GameState& game);

// Runs the main loop up to and including its next n ticks (game-over repetitions count as
// ticks), with their idle passes before them. While no tick can change anything the loop sleeps
// over ticks, up to lookAhead of them (at least n) from the first; the ticks it slept over run
// when it wakes, in order, so the game is the one that woke for every tick. runGame
// (persistence/game_session.h) runs it without end.
void runTicks(GameState& game, int64_t n, int64_t lookAhead = 0);

}  // namespace tarn
