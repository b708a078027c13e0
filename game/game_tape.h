// A tape runs beside the main loop: it keeps a record of the game, or plays one back. The loop,
// the function-key handlers, the board loads and the text windows tell it what happens; it
// hears of every tick as a tick observer (beforeTick, afterTick).
#pragma once

#include <filesystem>
#include <string>

#include "sound/micros.h"
#include "tick_observer.h"

namespace tarn {

struct GameState;

class GameTape : public TickObserver {
 public:
  // The tick's key as the keyboard gave it ("" for none); returns the key the tick acts on.
  virtual std::string tickKey(GameState&, const std::string& key) { return key; }
  // A function key is about to be served.
  virtual void functionKey(GameState&) {}
  // The menu's Open loaded this file; a script's #board loaded this one.
  virtual void boardOpened(GameState&, const std::filesystem::path&) {}
  virtual void boardSent(GameState&, const std::filesystem::path&) {}
  // The menu or F4 left the settings as they are now.
  virtual void settingsChanged(GameState&) {}
  // A text window is drawn; returns true when the tape closes it instead of the player's Enter.
  virtual bool closesWindow(GameState&) { return false; }
  // The player closed the text window after it stood this long.
  virtual void windowClosed(GameState&, Micros) {}
  // The tape brings keys and function keys of its own, on any tick: the loop then wakes for
  // every tick instead of sleeping over the ones on which nothing can happen.
  // What it plays is not the player's game, so the game is not kept either.
  virtual bool playsBack() const { return false; }
};

}  // namespace tarn
