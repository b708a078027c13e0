// A tape runs beside the main loop: it keeps a record of the game, or plays one back. Every key
// the game reads (the tick's own key, the keys a step's probe drops, the keys of every window)
// and every function key it serves go by it (game/taped_screen.h); the menu, the scripts and the
// board loads tell it what they did; and it hears of every tick as a tick observer (beforeTick,
// afterTick).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "screen/text_screen.h"
#include "sound/micros.h"
#include "tick_observer.h"

namespace tarn {

struct GameState;

// One key the game reads: its number among the reads since the wait before the tick began (the
// first is 1), and whether the reader waits for a key (a window) or only looks (pollKey).
struct KeyRead {
  int number = 0;
  bool waits = false;
};

// What the menu's Open did: the file it loaded (or tried to: a file that cannot be read leaves
// the reset board), or none (a cancelled pick, a foreign extension).
struct OpenedBoard {
  std::filesystem::path file;
  bool refused = false;
};

class GameTape : public TickObserver {
 public:
  // The key of one read; the device's, unless a recording brings it.
  virtual std::string readKey(GameState&, TextScreen& device, const KeyRead& read) {
    return read.waits ? device.waitForKey() : device.pollKey();
  }
  // A function key the player pressed is served now: in the wait before a tick after `reads`
  // reads (inRead false), or while read number `reads` waits (inRead true).
  virtual void functionKey(GameState&, FunctionKey, int /*reads*/, bool /*inRead*/) {}
  // A served function key's handler has returned.
  virtual void functionKeyDone(GameState&) {}
  // The loop waits before a tick: a recording played back serves the function keys it holds
  // for this moment.
  virtual void waitPoint(GameState&) {}
  // The menu's Open as a recording played back has it, in place of the picker; none lets the
  // picker choose.
  virtual std::optional<OpenedBoard> replayedOpen(GameState&) { return std::nullopt; }
  // The game was taken up from its save, before its first tick.
  virtual void gameTakenUp(GameState&) {}
  // The menu's Open (or the board named at start-up) did this; a script's #board loaded this.
  virtual void boardOpened(GameState&, const OpenedBoard&) {}
  virtual void boardSent(GameState&, const std::filesystem::path&) {}
  // The menu or F4 left the settings as they are now.
  virtual void settingsChanged(GameState&) {}
  // Recordings of the first version: the tick's key ("" for none) becomes the key the tick acts
  // on, and a text window is closed by the tape (true) instead of the player's Enter.
  virtual std::string tickKey(GameState&, const std::string& key) { return key; }
  virtual bool closesWindow(GameState&) { return false; }
  // The tape brings keys and function keys of its own, on any tick: the loop then wakes for
  // every tick instead of sleeping over the ones on which nothing can happen.
  // What it plays is not the player's game, so the game is not kept either.
  virtual bool playsBack() const { return false; }
};

}  // namespace tarn
