// The recording file: versioned text, one line each for the start and for every event, written
// by the game's recorder and read back one line at a time by the replay.
//
//   tarnwick recording 2
//   random <state> <increment>          the generator as the first tick found it (hex)
//   settings <speed> <mode> <redraw>
//   open <tick> <checksum> <path>        the menu's Open loaded this board
//   board <tick> <checksum> <path>       a script's #board loaded this one
//   key <tick> <key>                     the tick's key by its name (screen/key_table.h): up,
//                                        f5, alt-f1, enter, ..., x and a character's code in
//                                        hex; the first recordings wrote x and the bytes of NUL
//                                        and the scan code for every extended key but the arrows
//   window <tick> <micros>               a text window stood this long before its Enter
//   changed <tick> <speed> <mode> <redraw>   the settings after the menu or F4
//   state <tick> name=value ...          every 100 ticks
//   end <tick> name=value ...            the last line
//
// Ticks count the ticks run before the event. Paths are relative to the folder the game started
// in, with "%", blanks and control bytes written as %XX.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_random.h"
#include "screen/input_event.h"
#include "shell/settings.h"
#include "sound/micros.h"
#include "state_summary.h"
#include "world/file_reading.h"

namespace tarn {

// Version 2: the letters w a s d walk and x describes what lies around; in recordings of
// version 1 they did nothing. Both are read.
constexpr int recordingVersion = 2;
constexpr int oldestRecordingVersion = 1;
constexpr int lettersRecordingVersion = 2;
// A state line every this many ticks.
constexpr int64_t ticksPerStateLine = 100;

struct RecordingStart {
  GameRandom random;
  Settings settings;
  int version = recordingVersion;
};

struct RecordedEvent {
  enum class Kind { Open, Board, Key, Window, Changed, State, End };
  Kind kind = Kind::Key;
  int64_t tick = 0;
  InputEvent key;                 // Key
  std::string checksum;           // Open, Board: of the file's bytes
  std::string path;               // Open, Board
  Micros length = 0;              // Window
  Settings settings;              // Changed
  std::vector<StateField> state;  // State, End
};

inline RecordedEvent recordedEvent(RecordedEvent::Kind kind) {
  RecordedEvent event;
  event.kind = kind;
  return event;
}

std::string recordingStartText(const RecordingStart& start);
std::string recordedEventLine(const RecordedEvent& event);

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

  bool readStart(RecordingStart& start);
  // The next event; false after the end line or at a problem (then error() is not empty).
  bool next(RecordedEvent& event);
  const std::string& error() const { return error_; }

 private:
  bool readLine(std::string& line);
  bool fail(const std::string& problem);
  bool parseEvent(const std::string& line, RecordedEvent& event);
  bool keepsStateLines(const RecordedEvent& event);

  ReadableFile file_;
  std::string name_;
  std::string buffer_;
  size_t next_ = 0;
  bool atEnd_ = false;
  int64_t lineNumber_ = 0;
  int64_t lastTick_ = 0;
  int64_t nextStateTick_ = ticksPerStateLine;
  bool ended_ = false;
  std::string error_;
};

}  // namespace tarn
