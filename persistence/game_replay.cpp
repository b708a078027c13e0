#include "game_replay.h"

#include <algorithm>
#include <system_error>

#include "game/adventure.h"
#include "game/game.h"
#include "game/game_menu.h"
#include "game/game_state.h"
#include "game/message.h"
#include "screen/key_table.h"
#include "screen/printable.h"
#include "view/renderer.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

constexpr const char* eventNames[] = {"Open",     "#board",      "key",   "text window",
                                      "settings", "state check", "ending"};

constexpr const char* replayingMessage = "A recording plays: any key and you play on";
constexpr const char* takenOverMessage = "You play on from the recording";

// A real key is looked for this often while a recorded text window stands.
constexpr Micros keyLookInterval = 50'000;

std::string describe(const RecordedEvent& event) {
  return std::string("the ") + eventNames[static_cast<int>(event.kind)] + " of tick " +
         std::to_string(event.tick);
}

bool isChecksumField(const StateField& field) {
  return field.value.size() == 16;
}

std::string difference(const StateField& here, const StateField& recorded) {
  if (isChecksumField(recorded)) return "the " + here.name + " differ";
  return here.name + " is " + here.value + ", the recording has " + recorded.value;
}

}  // namespace

GameReplay::GameReplay(std::string path, ReplayMode mode) : path_(std::move(path)), mode_(mode) {
  std::error_code ec;
  folder_ = fs::absolute(fs::path(path_), ec).parent_path();
}

// Boards are looked for beside the recording first, then in the current folder.
fs::path GameReplay::boardFile(const std::string& recorded) const {
  std::error_code ec;
  const fs::path beside = folder_ / recorded;
  if (fs::is_regular_file(beside, ec)) return beside;
  return fs::absolute(fs::path(recorded), ec);
}

std::string GameReplay::checkBoard(const RecordedEvent& event) const {
  const std::string checksum = fileChecksum(boardFile(event.path).string());
  const std::string name = printableText(event.path, 200);
  if (checksum.empty()) return "cannot read " + name + " of this recording";
  if (checksum != event.checksum) return name + " changed since this recording";
  return "";
}

std::string GameReplay::verify() {
  RecordingReader reader(path_);
  RecordingStart start;
  if (!reader.readStart(start)) return reader.error();
  for (RecordedEvent event; reader.next(event);) {
    if (event.kind != RecordedEvent::Kind::Open && event.kind != RecordedEvent::Kind::Board) {
      continue;
    }
    const std::string problem = checkBoard(event);
    if (!problem.empty()) return problem;
  }
  return reader.error();
}

const RecordedEvent* GameReplay::peek() {
  if (!next_) {
    RecordedEvent event;
    if (reader_->next(event)) next_ = std::move(event);
  }
  return next_ ? &*next_ : nullptr;
}

std::optional<RecordedEvent> GameReplay::take(const GameState& game, RecordedEvent::Kind kind) {
  const RecordedEvent* event = peek();
  if (!event || event->kind != kind || event->tick != game.tickCount) return std::nullopt;
  std::optional<RecordedEvent> taken = std::move(next_);
  next_.reset();
  return taken;
}

void GameReplay::start(GameState& game) {
  started_ = true;
  reader_.emplace(path_);
  if (!reader_->readStart(start_)) {
    goOutOfStep(game, reader_->error());
    return;
  }
  game.random = start_.random;
  const bool newMode = game.settings.displayMode != start_.settings.displayMode;
  takeRecordedSettings(game.settings, start_.settings);
  game.unpaced = mode_.fast;
  if (newMode) applyDisplayMode(game.display, game.settings);
  if (!mode_.endsGame) postMessage(game, replayingMessage);
}

// An Open as the menu does it once the picker has given the name.
void GameReplay::apply(GameState& game, const RecordedEvent& event) {
  if (event.kind == RecordedEvent::Kind::Changed) {
    const bool newMode = game.settings.displayMode != event.settings.displayMode;
    takeRecordedSettings(game.settings, event.settings);
    if (newMode) applyDisplayMode(game.display, game.settings);
    return;
  }
  const fs::path file = boardFile(event.path);
  const int64_t opens = game.boardFolder.opens;
  openBoardFile(game.display, game.settings, file, &game.boardFolder);
  if (game.boardFolder.opens != opens) noteOpened(game);
  game.screen.copyPage(terrainPage, workPage);
  refreshScreen(game.display);
}

void GameReplay::beforeTick(GameState& game, bool) {
  if (!started_) start(game);
  while (playing_) {
    dropMissed(game);
    const RecordedEvent* event = peek();
    if (!playing_ || !event || event->tick != game.tickCount) break;
    if (event->kind == RecordedEvent::Kind::End) {
      const RecordedEvent end = *event;
      next_.reset();
      reachEnd(game, end);
      break;
    }
    if (event->kind != RecordedEvent::Kind::Open && event->kind != RecordedEvent::Kind::Changed) {
      break;
    }
    const RecordedEvent taken = *event;
    next_.reset();
    apply(game, taken);
  }
}

void GameReplay::afterTick(GameState& game) {
  if (!playing_ || game.tickCount % ticksPerStateLine != 0) return;
  dropMissed(game);
  const std::optional<RecordedEvent> state = take(game, RecordedEvent::Kind::State);
  if (state) {
    checkState(game, *state);
  } else {
    goOutOfStep(game, "the recording has no state line for this tick");
  }
}

void GameReplay::checkState(GameState& game, const RecordedEvent& event) {
  const std::vector<StateField> here = summariseState(game);
  for (size_t i = 0; i < here.size() && i < event.state.size(); ++i) {
    if (here[i] != event.state[i]) {
      goOutOfStep(game, difference(here[i], event.state[i]));
      return;
    }
  }
  if (!drift_.empty()) goOutOfStep(game, drift_);
}

void GameReplay::reachEnd(GameState& game, const RecordedEvent& event) {
  checkState(game, event);
  if (!playing_) return;
  finalLine_ = finalStateLine(game);
  handOver(game, "The recording ends here: play on");
  if (mode_.endsGame) throw ProgramEnd{};
}

// An event of an earlier tick that is still waiting did not happen in this game: the replay
// goes on without it and tells it at the next state line, unless a field differs there.
void GameReplay::dropMissed(GameState& game) {
  for (const RecordedEvent* event = peek(); event && event->tick < game.tickCount; event = peek()) {
    noteDrift(describe(*event) + " did not happen");
    next_.reset();
  }
  if (!peek() && !reader_->error().empty()) goOutOfStep(game, reader_->error());
}

void GameReplay::noteDrift(const std::string& what) {
  if (drift_.empty()) drift_ = what;
}

void GameReplay::goOutOfStep(GameState& game, const std::string& what) {
  if (!playing_) return;
  outOfStep_ = "out of step at tick " + std::to_string(game.tickCount) + ": " + what;
  handOver(game, outOfStep_);
  if (mode_.endsGame) throw ProgramEnd{};
}

// On a screen the status line says why the player has the game now.
void GameReplay::handOver(GameState& game, const std::string& why) {
  if (!playing_) return;
  playing_ = false;
  game.unpaced = false;
  game.tickDueAt = game.screen.now();
  if (!mode_.endsGame) postMessage(game, why);
}

std::string GameReplay::tickKey(GameState& game, const std::string& key) {
  if (!playing_) return key;
  if (!key.empty()) {
    handOver(game, takenOverMessage);
    return key;
  }
  const std::optional<RecordedEvent> recorded = take(game, RecordedEvent::Kind::Key);
  if (!recorded) return "";
  const std::string played = keyForm(recorded->key);
  // The game that made an older recording did nothing with these letters.
  if (start_.version < lettersRecordingVersion && isLetterCommandKey(played)) return "";
  return played;
}

void GameReplay::functionKey(GameState& game) {
  handOver(game, takenOverMessage);
}

void GameReplay::boardSent(GameState& game, const fs::path& file) {
  if (!playing_) return;
  const std::optional<RecordedEvent> board = take(game, RecordedEvent::Kind::Board);
  const std::string name = printableText(file.filename().string(), 60);
  if (!board) {
    noteDrift("a #board to " + name + " that the recording does not have");
  } else if (fs::path(board->path).filename() != file.filename()) {
    noteDrift("a #board to " + name + " instead of " + printableText(board->path, 60));
  }
}

// A window the recording does not have is closed all the same, so that the replay reaches its
// next state line.
bool GameReplay::closesWindow(GameState& game) {
  if (!playing_) return false;
  const std::optional<RecordedEvent> window = take(game, RecordedEvent::Kind::Window);
  if (!window) {
    noteDrift("a text window on tick " + std::to_string(game.tickCount) +
              " that the recording does not have");
  }
  return mode_.fast || !window || waitOutWindow(game, window->length);
}

// The window stands as long as it stood in the recording, unless a key takes over.
bool GameReplay::waitOutWindow(GameState& game, Micros length) {
  TextScreen& screen = game.screen;
  const Micros deadline = screen.now() + length;
  while (screen.now() < deadline) {
    screen.sleepUntil(std::min(deadline, screen.now() + keyLookInterval));
    if (!screen.pollKey().empty() || !playing_) {
      handOver(game, takenOverMessage);
      return false;
    }
  }
  return true;
}

}  // namespace tarn
