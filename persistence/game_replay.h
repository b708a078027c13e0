// Plays a recording back: the same start (the save it went on from, if any), every key on its
// read, the function keys where they were served, with their windows at the recorded pace, the
// menu's Opens as they were chosen, and a check of the state wherever the recording kept it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/game_tape.h"
#include "recording_file.h"

namespace tarn {

struct ReplayMode {
  bool fast = false;      // ticks and windows without their waits
  bool endsGame = false;  // the program ends at the recording's end or where it goes out of step
};

class GameReplay : public GameTape {
 public:
  // The recording is opened once, here: the file checked is the file played.
  GameReplay(std::string path, ReplayMode mode);

  // Reads the whole recording once and checks its lines, its save and its boards; returns the
  // problem in one line, or "" when it can be played.
  std::string verify();

  void beforeTick(GameState& game, bool sleptOver) override;
  void afterTick(GameState& game) override;
  int64_t repetitionsPassable(const GameState& game, int64_t limit) const override;
  std::string readKey(GameState& game, TextScreen& device, const KeyRead& read) override;
  void functionKey(GameState& game, FunctionKey key, int reads, bool inRead) override;
  void waitPoint(GameState& game) override;
  std::optional<OpenedBoard> replayedOpen(GameState& game) override;
  void boardSent(GameState& game, const std::filesystem::path& file) override;
  void settingsChanged(GameState& game) override;
  std::string tickKey(GameState& game, const std::string& key) override;
  bool closesWindow(GameState& game) override;
  bool playsBack() const override { return true; }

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
  // Recordings before the third version hold the ticks' own keys alone.
  bool tickKeysOnly() const { return start_.version < readsRecordingVersion; }
  const RecordedEvent* peek();
  // The next event if it is of that kind on the current tick; taken from the recording.
  std::optional<RecordedEvent> take(const GameState& game, RecordedEvent::Kind kind);
  bool nextIs(const GameState& game, RecordedEvent::Kind kind);
  void ensureStarted(GameState& game);
  void start(GameState& game);
  void takeUpSavedGame(GameState& game);
  void applyStartOpens(GameState& game);
  void apply(GameState& game, const RecordedEvent& event);
  void serveFunctionKeys(GameState& game, int reads, bool inRead);
  void serveFunctionKey(GameState& game, FunctionKey key);
  std::string playedKey(GameState& game, TextScreen& device, const KeyRead& read);
  void dropMissedReads(GameState& game, int read);
  void checkState(GameState& game, const RecordedEvent& event);
  void checkStateLine(GameState& game);
  void reachEnd(GameState& game, const RecordedEvent& event);
  void dropMissed(GameState& game);
  void noteDrift(const std::string& what);
  void goOutOfStep(GameState& game, const std::string& what);
  void handOver(GameState& game, const std::string& why);
  std::optional<std::string> waitOut(GameState& game, TextScreen& device, Micros length);

  std::string path_;
  std::filesystem::path folder_;
  ReplayMode mode_;
  RecordingReader reader_;
  RecordingStart start_;
  std::optional<RecordedEvent> next_;
  bool started_ = false;
  bool playing_ = true;
  // Within a game over that an over line began.
  bool inGameOver_ = false;
  std::string outOfStep_;
  // The first event that went otherwise than recorded, told at the next state line.
  std::string drift_;
  std::string finalLine_;
};

}  // namespace tarn
