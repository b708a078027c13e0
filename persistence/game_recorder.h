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
  std::string tickKey(GameState& game, const std::string& key) override;
  void boardOpened(GameState& game, const std::filesystem::path& file) override;
  void boardSent(GameState& game, const std::filesystem::path& file) override;
  void settingsChanged(GameState& game) override;
  void windowClosed(GameState& game, Micros length) override;

  // Writes the file once, whole or not at all, however the game ended; a tick cut short (by a
  // signal in a text window, say) is left out, and the end holds the state before it. Returns
  // false when the file could not be written.
  bool finish(GameState& game);

 private:
  void begin(const GameState& game);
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
};

}  // namespace tarn
