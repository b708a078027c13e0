// Keeps a record of the game as it is played, and writes it when the game ends.
#pragma once

#include <string>
#include <vector>

#include "game/game_tape.h"
#include "recording_file.h"

namespace tarn {

class GameRecorder : public GameTape {
 public:
  // The picker really changes the current folder: the recording goes where it was asked for
  // when the game started.
  explicit GameRecorder(const std::string& path);

  void beforeTick(GameState& game, bool sleptOver) override;
  void afterTick(GameState& game) override;
  int64_t repetitionsPassable(const GameState& game, int64_t limit) const override;
  std::string readKey(GameState& game, TextScreen& device, const KeyRead& read) override;
  void functionKey(GameState& game, FunctionKey key, int reads, bool inRead) override;
  void functionKeyDone(GameState& game) override;
  void gameTakenUp(GameState& game) override;
  void boardOpened(GameState& game, const OpenedBoard& opened) override;
  void boardSent(GameState& game, const std::filesystem::path& file) override;
  void settingsChanged(GameState& game) override;

  // Writes the file once, whole or not at all, however the game ended; a tick cut short (by a
  // signal in a text window, say) is left out, and the end holds the state before it, and so is
  // a function key's window that ended the game without changing it (the menu's Exit, a signal
  // in the help). Returns false when the file could not be written.
  bool finish(GameState& game);

 private:
  void begin(const GameState& game, bool takenUp = false);
  void add(GameState& game, RecordedEvent event);
  void addBoard(GameState& game, RecordedEvent::Kind kind, const std::filesystem::path& file);

  std::string path_;
  std::string text_;
  bool started_ = false;
  bool finished_ = false;
  bool inTick_ = false;
  size_t tickStart_ = 0;
  // The state as the tick in progress found it; none for a tick the loop slept over.
  std::vector<StateField> stateBeforeTick_;
  // A game over whose repetitions change nothing but the message's colour, begun by an over line.
  bool inGameOver_ = false;
  // Function keys whose handlers run, and where the outermost, served between ticks, began; an
  // Open, a #board or new settings meanwhile changed the game.
  int functionKeysServed_ = 0;
  bool betweenTicks_ = false;
  size_t functionKeyStart_ = 0;
  bool changedByFunctionKey_ = false;
};

}  // namespace tarn
