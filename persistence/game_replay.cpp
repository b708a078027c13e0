#include "game_replay.h"

#include <algorithm>
#include <system_error>

#include "game/adventure.h"
#include "game/game.h"
#include "game/game_menu.h"
#include "game/game_over.h"
#include "game/game_state.h"
#include "game/message.h"
#include "saved_game.h"
#include "screen/key_table.h"
#include "screen/printable.h"
#include "shell/file_picker.h"
#include "view/renderer.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

using Kind = RecordedEvent::Kind;

constexpr const char* eventNames[] = {"Open",        "#board",       "key",
                                      "text window", "settings",     "state check",
                                      "ending",      "function key", "game over"};

constexpr const char* replayingMessage = "A recording plays: any key and you play on";
constexpr const char* takenOverMessage = "You play on from the recording";

// A real key is looked for this often while a recorded window stands.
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

// What a recording keeps of the settings.
bool sameRecordedSettings(const Settings& a, const Settings& b) {
  return a.gameSpeed == b.gameSpeed && a.displayMode == b.displayMode &&
         a.redrawType == b.redrawType;
}

// A recorded Open or #board that names a file to check: not one that loaded nothing, nor one that
// could not read its file.
bool namesABoard(const RecordedEvent& event) {
  return (event.kind == Kind::Open && !event.path.empty() && !event.refused) ||
         event.kind == Kind::Board;
}

}  // namespace

GameReplay::GameReplay(std::string path, ReplayMode mode)
    : path_(std::move(path)), mode_(mode), reader_(path_) {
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
  reader_.rewind();
  RecordingStart start;
  if (!reader_.readStart(start)) return reader_.error();
  if (!start.saved.empty()) {
    const SaveReading saved = readSavedGame(start.saved);
    if (!saved.game) {
      return printableText(path_, 200) +
             ": the saved game it starts from is refused: " + saved.reason;
    }
  }
  for (RecordedEvent event; reader_.next(event);) {
    if (!namesABoard(event)) continue;
    const std::string problem = checkBoard(event);
    if (!problem.empty()) return problem;
  }
  return reader_.error();
}

const RecordedEvent* GameReplay::peek() {
  if (!next_) {
    RecordedEvent event;
    if (reader_.next(event)) next_ = std::move(event);
  }
  return next_ ? &*next_ : nullptr;
}

bool GameReplay::nextIs(const GameState& game, Kind kind) {
  const RecordedEvent* event = peek();
  return event && event->kind == kind && event->tick == game.tickCount;
}

std::optional<RecordedEvent> GameReplay::take(const GameState& game, Kind kind) {
  if (!nextIs(game, kind)) return std::nullopt;
  std::optional<RecordedEvent> taken = std::move(next_);
  next_.reset();
  return taken;
}

void GameReplay::ensureStarted(GameState& game) {
  if (!started_) start(game);
}

// The recording is played from its first line on the file it was checked on; the game it plays
// writes nothing of the player's.
void GameReplay::start(GameState& game) {
  started_ = true;
  reader_.rewind();
  if (!reader_.readStart(start_)) {
    goOutOfStep(game, reader_.error());
    return;
  }
  if (!start_.saved.empty()) takeUpSavedGame(game);
  game.files.writable = false;
  game.random = start_.random;
  const bool newMode = game.settings.displayMode != start_.settings.displayMode;
  takeRecordedSettings(game.settings, start_.settings);
  game.unpaced = mode_.fast;
  if (newMode) applyDisplayMode(game.display, game.settings);
  if (!tickKeysOnly()) applyStartOpens(game);
  if (!mode_.endsGame) postMessage(game, replayingMessage);
}

// The save's board folder is kept relative to the folder the game started in, as the boards'
// paths are: it is looked for beside the recording first, then from the current folder.
void GameReplay::takeUpSavedGame(GameState& game) {
  const SaveReading saved = readSavedGame(start_.saved);
  if (!saved.game) {
    goOutOfStep(game, "the saved game it starts from is refused: " + saved.reason);
    return;
  }
  fs::path& folder = saved.game->boardFolder.path;
  if (!folder.empty() && folder.is_relative()) {
    std::error_code ec;
    const fs::path beside = (folder_ / folder).lexically_normal();
    folder = fs::is_directory(beside, ec) ? beside : fs::absolute(folder, ec).lexically_normal();
  }
  continueSavedGame(game, *saved.game);
}

// The board named at start-up, which the recording holds as an Open before anything else.
void GameReplay::applyStartOpens(GameState& game) {
  while (playing_ && nextIs(game, Kind::Open)) {
    const RecordedEvent open = *peek();
    next_.reset();
    apply(game, open);
  }
}

// An Open as the menu does it once the picker has given the name; new settings.
void GameReplay::apply(GameState& game, const RecordedEvent& event) {
  if (event.kind == Kind::Changed) {
    const bool newMode = game.settings.displayMode != event.settings.displayMode;
    takeRecordedSettings(game.settings, event.settings);
    if (newMode) applyDisplayMode(game.display, game.settings);
    return;
  }
  if (event.path.empty()) return;
  const int64_t opens = game.boardFolder.opens;
  openBoardFile(game.display, game.settings, boardFile(event.path), &game.boardFolder,
                event.refused);
  if (game.boardFolder.opens != opens) noteOpened(game);
  game.screen.copyPage(terrainPage, workPage);
  refreshScreen(game.display);
}

// What comes before a tick's steps: its end, or in the first version its Opens and settings.
void GameReplay::beforeTick(GameState& game, bool) {
  ensureStarted(game);
  while (playing_) {
    dropMissed(game);
    const RecordedEvent* event = peek();
    if (!playing_ || !event || event->tick != game.tickCount) break;
    if (event->kind == Kind::End) {
      const RecordedEvent end = *event;
      next_.reset();
      reachEnd(game, end);
      break;
    }
    if (!tickKeysOnly() || (event->kind != Kind::Open && event->kind != Kind::Changed)) break;
    const RecordedEvent taken = *event;
    next_.reset();
    apply(game, taken);
  }
}

void GameReplay::afterTick(GameState& game) {
  if (!playing_) return;
  dropMissed(game);
  if (!inGameOver_) {
    if (const std::optional<RecordedEvent> over = take(game, Kind::Over)) {
      checkState(game, *over);
      if (!gameOverSettled(game)) goOutOfStep(game, "the game over is not as recorded");
      inGameOver_ = true;
      return;
    }
  }
  if (inGameOver_) {
    if (const std::optional<RecordedEvent> state = take(game, Kind::State)) {
      checkState(game, *state);
      inGameOver_ = false;
    }
    return;
  }
  if (game.tickCount % ticksPerStateLine == 0) checkStateLine(game);
}

void GameReplay::checkStateLine(GameState& game) {
  const std::optional<RecordedEvent> state = take(game, Kind::State);
  if (state) {
    checkState(game, *state);
  } else {
    goOutOfStep(game, "the recording has no state line for this tick");
  }
}

// The game over that an over line began passes at once up to the tick of the recording's next
// event, the function key that ends it or the end.
int64_t GameReplay::repetitionsPassable(const GameState& game, int64_t limit) const {
  if (!playing_ || !inGameOver_ || !next_) return 0;
  return std::clamp<int64_t>(next_->tick - game.tickCount, 0, limit);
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
  if (!peek() && !reader_.error().empty()) goOutOfStep(game, reader_.error());
}

// Keys and function keys of this tick that belong to reads before this one did not happen.
void GameReplay::dropMissedReads(GameState& game, int read) {
  for (const RecordedEvent* event = peek(); event && event->tick == game.tickCount;
       event = peek()) {
    const bool earlierKey = event->kind == Kind::Key && event->read < read;
    const bool earlierFunctionKey = event->kind == Kind::FunctionKey &&
                                    (event->read < read || (event->read == read && !event->inRead));
    if (!earlierKey && !earlierFunctionKey) return;
    noteDrift(describe(*event) + " did not happen");
    next_.reset();
  }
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

std::string GameReplay::readKey(GameState& game, TextScreen& device, const KeyRead& read) {
  ensureStarted(game);
  if (playing_ && !tickKeysOnly()) return playedKey(game, device, read);
  return GameTape::readKey(game, device, read);
}

// The recorded key of this read, after the wait it had; a poll the recording has no key for
// finds none, unless the player presses one, and a window that waits for a key the recording
// does not press is where the recording ended, or where the game went otherwise.
std::string GameReplay::playedKey(GameState& game, TextScreen& device, const KeyRead& read) {
  serveFunctionKeys(game, read.number, true);
  if (!playing_) return GameTape::readKey(game, device, read);
  dropMissedReads(game, read.number);
  const RecordedEvent* next = peek();
  if (next && next->kind == Kind::Key && next->tick == game.tickCount &&
      next->read == read.number) {
    const RecordedEvent key = *next;
    next_.reset();
    inGameOver_ = false;
    if (mode_.fast || key.waited == 0) return keyForm(key.key);
    const std::optional<std::string> real = waitOut(game, device, key.waited);
    return real ? *real : keyForm(key.key);
  }
  if (!read.waits) {
    std::string real = device.pollKey();
    if (!real.empty()) handOver(game, takenOverMessage);
    return real;
  }
  if (const std::optional<RecordedEvent> end = take(game, Kind::End)) {
    reachEnd(game, *end);
  } else {
    goOutOfStep(game, "the game waits for a key that the recording does not press");
  }
  return device.waitForKey();
}

// The recording's function keys of this moment: in the wait before the tick after as many reads
// as have begun, or within the read in progress.
void GameReplay::serveFunctionKeys(GameState& game, int reads, bool inRead) {
  while (playing_) {
    const RecordedEvent* event = peek();
    const int at = inRead ? reads : game.screen.readsBegun();
    if (!event || event->kind != Kind::FunctionKey || event->tick != game.tickCount ||
        event->read != at || event->inRead != inRead) {
      return;
    }
    const auto key = static_cast<FunctionKey>(event->functionKey);
    next_.reset();
    inGameOver_ = false;
    serveFunctionKey(game, key);
  }
}

// The recorder leaves out a menu that ended the game; one that ends it here anyway is where the
// recording ends.
void GameReplay::serveFunctionKey(GameState& game, FunctionKey key) {
  try {
    game.screen.serveRecorded(key);
  } catch (const ProgramEnd&) {
    // The replay's own verdict, given within the menu or window the key opened, ends the game
    // as it would anywhere else; caught here, the game would play on without its tape.
    if (!playing_) throw;
    game.screen.enableFunctionKeys(
        {FunctionKey::F1, FunctionKey::F2, FunctionKey::F3, FunctionKey::F4}, true);
    if (!mode_.endsGame) onF3(game.display);
    if (const std::optional<RecordedEvent> end = take(game, Kind::End)) {
      reachEnd(game, *end);
    } else {
      goOutOfStep(game, "the menu ended the game before the recording's end");
    }
  }
}

void GameReplay::waitPoint(GameState& game) {
  ensureStarted(game);
  if (playing_ && !tickKeysOnly()) serveFunctionKeys(game, 0, false);
}

void GameReplay::functionKey(GameState& game, FunctionKey, int, bool) {
  handOver(game, takenOverMessage);
}

// The picker's keys at their pace, on the picker's list of the current folder, then the board the
// recording's Open holds, whatever the folder lists today.
std::optional<OpenedBoard> GameReplay::replayedOpen(GameState& game) {
  if (!playing_ || tickKeysOnly()) return std::nullopt;
  showPicker(game.screen);
  while (playing_ && nextIs(game, Kind::Key)) game.screen.waitForKey();
  game.screen.clearScreen();
  if (!playing_) return std::nullopt;
  const std::optional<RecordedEvent> open = take(game, Kind::Open);
  if (!open) {
    noteDrift("an Open on tick " + std::to_string(game.tickCount) +
              " that the recording does not have");
    return OpenedBoard{};
  }
  if (open->path.empty()) return OpenedBoard{};
  return OpenedBoard{boardFile(open->path), open->refused};
}

void GameReplay::boardSent(GameState& game, const fs::path& file) {
  if (!playing_) return;
  const std::optional<RecordedEvent> board = take(game, Kind::Board);
  const std::string name = printableText(file.filename().string(), 60);
  if (!board) {
    noteDrift("a #board to " + name + " that the recording does not have");
  } else if (fs::path(board->path).filename() != file.filename()) {
    noteDrift("a #board to " + name + " instead of " + printableText(board->path, 60));
  }
}

// The settings the menu or F4 left; from the second version they come from the recorded keys,
// and the line only confirms them.
void GameReplay::settingsChanged(GameState& game) {
  if (!playing_ || tickKeysOnly()) return;
  const std::optional<RecordedEvent> changed = take(game, Kind::Changed);
  if (!changed) {
    noteDrift("new settings on tick " + std::to_string(game.tickCount) +
              " that the recording does not have");
  } else if (!sameRecordedSettings(changed->settings, game.settings)) {
    noteDrift("settings on tick " + std::to_string(game.tickCount) + " other than the recording's");
  }
}

std::string GameReplay::tickKey(GameState& game, const std::string& key) {
  if (!playing_ || !tickKeysOnly()) return key;
  if (!key.empty()) {
    handOver(game, takenOverMessage);
    return key;
  }
  const std::optional<RecordedEvent> recorded = take(game, Kind::Key);
  if (!recorded) return "";
  const std::string played = keyForm(recorded->key);
  // The game that made an older recording did nothing with these letters.
  if (start_.version < lettersRecordingVersion && isLetterCommandKey(played)) return "";
  return played;
}

// A window the recording does not have is closed all the same, so that the replay reaches its
// next state line.
bool GameReplay::closesWindow(GameState& game) {
  if (!playing_ || !tickKeysOnly()) return false;
  const std::optional<RecordedEvent> window = take(game, Kind::Window);
  if (!window) {
    noteDrift("a text window on tick " + std::to_string(game.tickCount) +
              " that the recording does not have");
  }
  return mode_.fast || !window || !waitOut(game, game.screen.device(), window->length);
}

// Waits as long as the recording did, unless the player presses a key meanwhile: then the game
// is theirs, and so is that key.
std::optional<std::string> GameReplay::waitOut(GameState& game, TextScreen& device, Micros length) {
  const Micros deadline = device.now() + length;
  while (device.now() < deadline) {
    device.sleepUntil(std::min(deadline, device.now() + keyLookInterval));
    std::string key = device.pollKey();
    if (!key.empty() || !playing_) {
      handOver(game, takenOverMessage);
      return key;
    }
  }
  return std::nullopt;
}

}  // namespace tarn
