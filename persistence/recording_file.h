// The recording file: versioned text, one line each for the start and for every event, written
// by the game's recorder and read back one line at a time by the replay.
//
//   tarnwick recording 3
//   random <state> <increment>          the generator as the first tick found it (hex)
//   settings <speed> <mode> <redraw>
//   saved <lines>                        a game taken up from its save: the save, whole, in the
//   <the save's lines>                   lines that follow; the recording starts from it
//   key <tick> <read> <micros> <key>     read number <read> of the tick took this key, after
//                                        waiting <micros>; the key by its name
//                                        (screen/key_table.h): up, f5, alt-f1, enter, ..., x and
//                                        a character's code in hex
//   fkey <tick> <reads> wait|read <n>    function key Fn was served in the wait before the tick,
//                                        after <reads> reads, or while read number <reads> waited
//   open <tick> <checksum> <path>        the menu's Open loaded this board
//   open <tick> refused <path>           the menu's Open could not read this board
//   open <tick> none                     the menu's Open loaded nothing
//   board <tick> <checksum> <path>       a script's #board loaded this one
//   changed <tick> <speed> <mode> <redraw>   the settings after the menu or F4
//   state <tick> name=value ...          every 100 ticks
//   over <tick> name=value ...           from here the game over changes nothing but the
//                                        message's colour: no state lines until a function key
//                                        or a key
//   end <tick> name=value ...            the last line
//
// Ticks count the ticks run before the event; reads are counted from the wait before the tick
// (the tick's own key is one of them, so are the keys of every window). Paths are relative to the
// folder the game started in, with "%", blanks and control bytes written as %XX.
//
// Versions 1 and 2 are still read: there a key line is "key <tick> <key>", the tick's own key (the
// first recordings wrote x and the bytes of NUL and the scan code for every extended key but the
// arrows), a text window is "window <tick> <micros>", how long it stood, and the other windows'
// keys, function keys, Opens that loaded nothing, game overs and saves are not recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_random.h"
#include "screen/input_event.h"
#include "shell/settings.h"
#include "sound/micros.h"
#include "state_summary.h"
#include "world/file_reading.h"

namespace tarn {

// Version 2: the letters w a s d walk and x describes what lies around; in recordings of
// version 1 they did nothing. Version 3: every key read and function key served, windows and
// menus included, game overs and saves. All are read.
constexpr int recordingVersion = 3;
constexpr int oldestRecordingVersion = 1;
constexpr int lettersRecordingVersion = 2;
constexpr int readsRecordingVersion = 3;
// A state line every this many ticks.
constexpr int64_t ticksPerStateLine = 100;

struct RecordingStart {
  int version = recordingVersion;
  GameRandom random;
  Settings settings;
  // The save a continued game started from, as its file holds it; empty for a game started on a
  // board.
  std::string saved;
};

struct RecordedEvent {
  enum class Kind { Open, Board, Key, Window, Changed, State, End, FunctionKey, Over };
  Kind kind = Kind::Key;
  int64_t tick = 0;
  InputEvent key;                 // Key
  int read = 0;                   // Key (from version 3), FunctionKey: the read's number
  Micros waited = 0;              // Key: how long the read waited
  bool inRead = false;            // FunctionKey: served while the read waited
  int functionKey = 0;            // FunctionKey: 1..4
  std::string checksum;           // Open, Board: of the file's bytes
  std::string path;               // Open, Board; an Open that loaded nothing has none
  bool refused = false;           // Open: the file could not be read
  Micros length = 0;              // Window
  Settings settings;              // Changed
  std::vector<StateField> state;  // State, Over, End
};

inline RecordedEvent recordedEvent(RecordedEvent::Kind kind) {
  RecordedEvent event;
  event.kind = kind;
  return event;
}

std::string recordingStartText(const RecordingStart& start);
// The event's line in the given version's form.
std::string recordedEventLine(const RecordedEvent& event, int version = recordingVersion);

// The checksum of a regular file's bytes, or "" when it cannot be read.
std::string fileChecksum(const std::string& path);

// Reads a recording line by line: a recording of any length holds one line in memory at a time.
// Every problem ends the reading with one line in error(), naming the file and the line.
class RecordingReader {
 public:
  explicit RecordingReader(const std::string& path);
  ~RecordingReader();
  RecordingReader(const RecordingReader&) = delete;
  RecordingReader& operator=(const RecordingReader&) = delete;

  // Back to the file's first line, on the file that was opened: what was read through once (to
  // check it) is what is read again (to play it), whatever the name leads to by then.
  void rewind();
  bool readStart(RecordingStart& start);
  // The next event; false after the end line or at a problem (then error() is not empty).
  bool next(RecordedEvent& event);
  const std::string& error() const { return error_; }

 private:
  bool readLine(std::string& line, size_t most = maxLineLength);
  bool fail(const std::string& problem);
  bool readSaved(RecordingStart& start, int64_t lines);
  bool parseEvent(const std::string& line, RecordedEvent& event);
  bool parseBoard(const std::vector<std::string_view>& words, RecordedEvent& event,
                  bool openForms) const;
  bool parseKey(const std::vector<std::string_view>& words, RecordedEvent& event) const;
  bool parseFunctionKey(const std::vector<std::string_view>& words, RecordedEvent& event) const;
  bool keepsStateLines(const RecordedEvent& event);

  static constexpr size_t maxLineLength = 4096;

  ReadableFile file_;
  std::string name_;
  std::string buffer_;
  size_t next_ = 0;
  bool atEnd_ = false;
  int64_t lineNumber_ = 0;
  int version_ = recordingVersion;
  // The first event's line, read to see whether a save came before it.
  std::optional<std::string> pending_;
  int64_t lastTick_ = 0;
  int64_t nextStateTick_ = ticksPerStateLine;
  // Within a game over that an over line began, no state lines are due.
  bool inGameOver_ = false;
  bool ended_ = false;
  std::string error_;
};

}  // namespace tarn
