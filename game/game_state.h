// Everything the game holds for one run: the persistent state of the game in play, and the
// program's running parts beside it (the screen, the display, the settings, pacing, the tape and
// the loop's own flags). One object, created at start-up and passed where it is needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game_tape.h"
#include "object_scheduler.h"
#include "persistent_state.h"
#include "screen/text_screen.h"
#include "shell/program_files.h"
#include "shell/settings.h"
#include "taped_screen.h"
#include "tick_observer.h"
#include "view/display.h"

namespace tarn {

struct GameState : PersistentState {
  explicit GameState(TextScreen& device) : screen(device, *this) {}
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // The front end's screen, whose keys go by the tape.
  TapedScreen screen;
  Display display{screen, board, Program::Game};
  Settings settings;
  // Config.dat, help.dat and temp.dat stay in the folder the game started in.
  ProgramFiles files;
  // Boards that scripts have sent the player to. The object scheduler ends its round when this
  // changes, so nothing of the old board runs on the new one.
  int64_t boardsSent = 0;
  // The object whose script line is running (0 for none): the messages posted meanwhile are its
  // words.
  int16_t speakingSlot = 0;

  // The objects' turns, run once per tick after the creatures; the program installs them.
  const ObjectScheduler* objectScheduler = nullptr;
  // Told around every tick; the tape is one of them (useTape).
  TickObservers tickObservers;

  // Pacing: the front end's time at which the last tick was due. Loop passes are laid on this
  // schedule, so the game keeps its speed however long a tick's own work takes.
  Micros tickDueAt = 0;
  // The last tick ended in the game-over step: the loop goes on at its delay step, without idle
  // passes.
  bool repeatingGameOver = false;
  // Look-ahead: the loop slept over ticks on which nothing could happen and woke at awakeAt.
  // The next quietTicks ticks that were due before then run without a look at the keyboard,
  // which had nothing for them.
  Micros awakeAt = 0;
  int64_t quietTicks = 0;
  // The last rest ended before its end, for a key (which the next look finds) or another
  // reason: a key's tick then runs at once.
  bool restEndedEarly = false;
  // The colour of the last game-over message write that a run of quiet repetitions held back
  // (only the last one shows), or -1.
  int16_t heldMessageColour = -1;
  // In a replay: game-over repetitions since the loop last waited.
  int repetitionsSinceWait = 0;
  // Ticks run since start-up, game-over repetitions included.
  int64_t tickCount = 0;
  // The day the adventure's end keeps its score under, yyyy-mm-dd; empty for today by the
  // system's calendar. Tests fix it.
  std::string scoreDate;

  // While a text window waits or a board loads: the game as it stood before, which is what a
  // game closed meanwhile keeps (kept_state.h).
  std::unique_ptr<const PersistentState> keptAsItStood;

  // Keeps a record of the game or plays one back; the program installs it with useTape.
  GameTape* tape = nullptr;
  // Ticks without their waits: a recording played back as fast as it can be.
  bool unpaced = false;
  // The steps of a tick are running. A function key pressed meanwhile waits for the tick's end
  // (the screen holds it), so that a board opened from the menu always takes over between two
  // ticks, and a recording knows where it came.
  bool inTickSteps = false;
  // A board tried from the editor: Esc ends the game as the menu's Exit does.
  bool endsOnEsc = false;
};

// The tape of the game, told of the menu's and the scripts' events and of every tick.
inline void useTape(GameState& game, GameTape& tape) {
  game.tape = &tape;
  game.tickObservers.add(tape);
}

}  // namespace tarn
