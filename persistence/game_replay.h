// Plays a recording back: the same start, the recorded keys on their ticks, the menu's Opens and
// settings as they were chosen, and a check of the state wherever the recording kept it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/game_tape.h"
#include "recording_file.h"

namespace tarn {

struct ReplayMode {
  bool fast = false;      // ticks and text windows without their waits
  bool endsGame = false;  // the program ends at the recording's end or where it goes out of step
};

class GameReplay : public GameTape {
 public:
  GameReplay(std::string path, ReplayMode mode);

  // Reads the whole recording once and checks its lines and its boards; returns the problem in
  // one line, or "" when it can be played.
  std::string verify();

  void beforeTick(GameState& game, bool sleptOver) override;
  void afterTick(GameState& game) override;
  std::string tickKey(GameState& game, const std::string& key) override;
  bool playsBack() const override { return true; }
  void functionKey(GameState& game) override;
  void boardSent(GameState& game, const std::filesystem::path& file) override;
  bool closesWindow(GameState& game) override;

  // Neither ended nor handed to the player yet.
  bool playing() const { return playing_; }
  // Where it first went out of step, "" while it has not: the first state line (or the end)
  // that differs, with its first field that differs, or else the first event that went
  // otherwise than recorded.
  const std::string& outOfStep() const { return outOfStep_; }
  // Set when the recording's end was reached in step: the final state for a person.
  const std::string& finalLine() const { return finalLine_; }

 private:
  std::filesystem::path boardFile(const std::string& recorded) const;
  std::string checkBoard(const RecordedEvent& event) const;
  const RecordedEvent* peek();
  // The next event if it is of that kind on the current tick; taken from the recording.
  std::optional<RecordedEvent> take(const GameState& game, RecordedEvent::Kind kind);
  void start(GameState& game);
  void apply(GameState& game, const RecordedEvent& event);
  void checkState(GameState& game, const RecordedEvent& event);
  void reachEnd(GameState& game, const RecordedEvent& event);
  void dropMissed(GameState& game);
  void noteDrift(const std::string& what);
  void goOutOfStep(GameState& game, const std::string& what);
  void handOver(GameState& game, const std::string& why);
  bool waitOutWindow(GameState& game, Micros length);

  std::string path_;
  std::filesystem::path folder_;
  ReplayMode mode_;
  std::optional<RecordingReader> reader_;
  RecordingStart start_;
  std::optional<RecordedEvent> next_;
  bool started_ = false;
  bool playing_ = true;
  std::string outOfStep_;
  // The first event that went otherwise than recorded, told at the next state line.
  std::string drift_;
  std::string finalLine_;
};

}  // namespace tarn
