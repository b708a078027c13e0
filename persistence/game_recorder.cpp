#include "game_recorder.h"

#include "game/game_over.h"
#include "game/game_state.h"
#include "saved_game.h"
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

// The save the game was taken up from, with its board folder relative to the folder the game
// started in, as the boards' paths are.
std::string savedFromStart(const GameState& game) {
  PersistentState saved = game;
  if (!saved.boardFolder.path.empty()) {
    saved.boardFolder.path = pathFromStart(game, saved.boardFolder.path);
  }
  return savedGameText(saved);
}

}  // namespace

GameRecorder::GameRecorder(const std::string& path) {
  std::error_code ec;
  const fs::path whole = fs::absolute(path, ec);
  path_ = ec ? path : whole.string();
}

// A game taken up from its save starts from the save, which the recording holds whole.
void GameRecorder::begin(const GameState& game, bool takenUp) {
  if (started_) return;
  started_ = true;
  RecordingStart start;
  start.random = game.random;
  start.settings = game.settings;
  if (takenUp) start.saved = savedFromStart(game);
  text_ = recordingStartText(start);
}

void GameRecorder::gameTakenUp(GameState& game) {
  begin(game, true);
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
  if (!sleptOver && !inGameOver_) stateBeforeTick_ = summariseState(game);
  inTick_ = true;
  tickStart_ = text_.size();
}

// A game over that changes nothing but the message's colour repeats fifty thousand times a
// second: one over line stands for all its repetitions until a function key ends it.
void GameRecorder::afterTick(GameState& game) {
  inTick_ = false;
  if (inGameOver_) return;
  const bool settled = gameOverSettled(game);
  if (!settled && game.tickCount % ticksPerStateLine != 0) return;
  RecordedEvent event =
      recordedEvent(settled ? RecordedEvent::Kind::Over : RecordedEvent::Kind::State);
  event.state = summariseState(game);
  add(game, std::move(event));
  inGameOver_ = settled;
}

// Within a game over that its over line stands for, the recorder need not hear of each
// repetition.
int64_t GameRecorder::repetitionsPassable(const GameState&, int64_t limit) const {
  return inGameOver_ ? limit : 0;
}

std::string GameRecorder::readKey(GameState& game, TextScreen& device, const KeyRead& read) {
  const Micros began = device.now();
  std::string key = GameTape::readKey(game, device, read);
  const std::optional<InputEvent> taken = keyOfForm(key);
  if (!taken) return key;
  // A key read in a game over may end it (Enter starts the board again).
  inGameOver_ = false;
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::Key);
  event.key = *taken;
  event.read = read.number;
  event.waited = read.waits ? device.now() - began : 0;
  add(game, std::move(event));
  return key;
}

void GameRecorder::functionKey(GameState& game, FunctionKey key, int reads, bool inRead) {
  begin(game);
  if (functionKeysServed_++ == 0) {
    betweenTicks_ = !inRead && !game.inTickSteps;
    functionKeyStart_ = text_.size();
    changedByFunctionKey_ = false;
  }
  inGameOver_ = false;
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::FunctionKey);
  event.read = reads;
  event.inRead = inRead;
  event.functionKey = static_cast<int>(key);
  add(game, std::move(event));
}

void GameRecorder::functionKeyDone(GameState&) {
  if (functionKeysServed_ > 0) --functionKeysServed_;
}

void GameRecorder::addBoard(GameState& game, RecordedEvent::Kind kind, const fs::path& file) {
  RecordedEvent event = recordedEvent(kind);
  event.checksum = fileChecksum(file.string());
  event.refused = event.checksum.empty();
  event.path = pathFromStart(game, file);
  changedByFunctionKey_ = true;
  add(game, std::move(event));
}

void GameRecorder::boardOpened(GameState& game, const OpenedBoard& opened) {
  if (!opened.file.empty()) {
    addBoard(game, RecordedEvent::Kind::Open, opened.file);
    return;
  }
  add(game, recordedEvent(RecordedEvent::Kind::Open));
}

void GameRecorder::boardSent(GameState& game, const fs::path& file) {
  addBoard(game, RecordedEvent::Kind::Board, file);
}

void GameRecorder::settingsChanged(GameState& game) {
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::Changed);
  event.settings = game.settings;
  changedByFunctionKey_ = true;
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
  } else if (functionKeysServed_ > 0 && betweenTicks_ && !changedByFunctionKey_) {
    text_.resize(functionKeyStart_);
  }
  RecordedEvent event = recordedEvent(RecordedEvent::Kind::End);
  event.state = std::move(state);
  add(game, std::move(event));
  return writeFileAtomically(path_, text_);
}

}  // namespace tarn
