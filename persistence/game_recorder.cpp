#include "game_recorder.h"

#include "game/game_state.h"
#include "screen/key_table.h"
#include "world/board_file.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// Relative to the folder the game started in, so that the recording and its boards can move
// together.
std::string pathFromStart(const GameState& game, const fs::path& file) {
  std::error_code ec;
  const fs::path whole = fs::absolute(file, ec).lexically_normal();
  const fs::path relative = whole.lexically_relative(game.files.folder);
  return relative.empty() ? whole.filename().string() : relative.string();
}

}  // namespace

void GameRecorder::begin(const GameState& game) {
  if (started_) return;
  started_ = true;
  text_ = recordingStartText({game.random, game.settings});
}

void GameRecorder::add(GameState& game, RecordedEvent event) {
  begin(game);
  event.tick = game.tickCount;
  text_ += recordedEventLine(event);
}

// Only a tick that can wait can be cut short (by a signal in a text window, say): a tick the
// loop slept over never waits, and most ticks at rest are such, so its state is not summed.
void GameRecorder::beforeTick(GameState& game, bool sleptOver) {
  begin(game);
  stateBeforeTick_.clear();
  if (!sleptOver) stateBeforeTick_ = summariseState(game);
  inTick_ = true;
  tickStart_ = text_.size();
}

void GameRecorder::afterTick(GameState& game) {
  inTick_ = false;
  if (game.tickCount % ticksPerStateLine != 0) return;
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::State);
  event.state = summariseState(game);
  add(game, std::move(event));
}

std::string GameRecorder::tickKey(GameState& game, const std::string& key) {
  const std::optional<InputEvent> read = keyOfForm(key);
  if (!read) return key;
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::Key);
  event.key = *read;
  add(game, std::move(event));
  return key;
}

void GameRecorder::addBoard(GameState& game, RecordedEvent::Kind kind, const fs::path& file) {
  RecordedEvent event = recordedEvent(kind);
  event.checksum = fileChecksum(file.string());
  event.path = pathFromStart(game, file);
  add(game, std::move(event));
}

GameRecorder::GameRecorder(const std::string& path) {
  std::error_code ec;
  const fs::path whole = fs::absolute(path, ec);
  path_ = ec ? path : whole.string();
}

void GameRecorder::boardOpened(GameState& game, const fs::path& file) {
  addBoard(game, RecordedEvent::Kind::Open, file);
}

void GameRecorder::boardSent(GameState& game, const fs::path& file) {
  addBoard(game, RecordedEvent::Kind::Board, file);
}

void GameRecorder::settingsChanged(GameState& game) {
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::Changed);
  event.settings = game.settings;
  add(game, std::move(event));
}

void GameRecorder::windowClosed(GameState& game, Micros length) {
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::Window);
  event.length = length;
  add(game, std::move(event));
}

bool GameRecorder::finish(GameState& game) {
  if (finished_) return true;
  finished_ = true;
  begin(game);
  std::vector<StateField> state = summariseState(game);
  if (inTick_) {
    text_.resize(tickStart_);
    if (!stateBeforeTick_.empty()) state = stateBeforeTick_;
  }
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::End);
  event.state = std::move(state);
  add(game, std::move(event));
  return writeFileAtomically(path_, text_);
}

}  // namespace tarn
