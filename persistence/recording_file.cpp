/*
 * Writes a recording's start and events as lines of text, and reads them back under strict checks.
 * A reader is used in order: readStart() sets the version, which decides the forms next() accepts,
 * and next() then hands out one event a call up to the end line. An event's line is split into
 * words, parsed by its kind and then held against the schedule of state lines. The first problem
 * stays in error_ and stops readLine(), so later calls yield nothing; rewind() begins again on the
 * same open file.
 */
#include "recording_file.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "saved_game.h"
#include "screen/hex_bytes.h"
#include "screen/key_table.h"
#include "screen/printable.h"
#include "state_description.h"

namespace tarn {

namespace {

constexpr std::string_view magic = "tarnwick recording";
// A line of a save kept in the recording: the board's folder, every byte of it escaped, is the
// longest a save writes.
constexpr size_t maxSavedLineLength = 4 * keptLimits::folderLength + 64;
// Far more lines than a save holds; a file that says more is broken.
constexpr int64_t maxSavedLines = 100'000;
// More reads in one tick's wait and steps than any player types (the keys a window takes, the
// keys a probe drops).
constexpr int maxReads = 1 << 30;
// A tick count beyond years of play: a larger one is a broken file.
constexpr int64_t maxTick = int64_t{1} << 50;
// A window stands a day at most in a recording played at its pace.
constexpr Micros maxWindowLength = Micros{86'400} * 1'000'000;
constexpr size_t blockSize = 64 * 1024;

// In the order of RecordedEvent::Kind: the writer indexes this list by the kind, and parseEvent()
// casts the index back. A new kind needs its word at the same place.
constexpr std::string_view eventWords[] = {"open",  "board", "key",  "window", "changed",
                                           "state", "end",   "fkey", "over"};
constexpr std::string_view waitWord = "wait";
constexpr std::string_view readWord = "read";
constexpr std::string_view refusedWord = "refused";
constexpr std::string_view noneWord = "none";

// A blank would split the path in wordsOf() and a bare "%" would read as an escape, so both are
// escaped: "a b%" becomes "a%20b%25". Bytes from 0x80 up pass as they are.
bool isPlainPathByte(unsigned char c) {
  return c > ' ' && c != '%' && c != 0x7f;
}

std::string escapePath(std::string_view path) {
  std::string text;
  for (const char c : path) {
    if (isPlainPathByte(static_cast<unsigned char>(c))) {
      text += c;
    } else {
      text += '%' + hexBytes(std::string_view(&c, 1));
    }
  }
  return text;
}

// Undoes escapePath(). The checks at the end look at the decoded path, so a NUL written as "%00"
// or an escaped leading slash is refused like a bare one.
std::optional<std::string> pathOfText(std::string_view text) {
  std::string path;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      path += text[i];
      continue;
    }
    const std::optional<std::string> byte = bytesOfHex(text.substr(i + 1, 2));
    if (!byte) return std::nullopt;
    path += *byte;
    // Skips the two digits; the loop's own step skips the "%".
    i += 2;
  }
  // The path of a board beside the game, never one named from the root; NUL would cut it short.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return path;
}

std::string settingsText(const Settings& s) {
  return std::to_string(s.gameSpeed) + " " + std::to_string(s.displayMode) + " " +
         std::to_string(s.redrawType);
}

// Takes the word only when all of it is a number that fits the type. std::from_chars accepts no
// leading blank, "+" or "0x", and reports overflow, so such words are refused rather than cut or
// wrapped.
template <typename Number>
bool readNumberWord(std::string_view word, Number& value, int base = 10) {
  if (word.empty()) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return ec == std::errc() && end == word.data() + word.size();
}

// The words are views into the line: they are void once that string is read into again, so callers
// finish with them first. Runs of blanks part words just as one blank does, and no word is empty.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it; find() then gives npos, the largest size_t, and the
    // minimum is the line's end.
    const size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

bool readSettingsWords(const std::vector<std::string_view>& words, size_t first,
                       Settings& settings) {
  if (words.size() != first + 3) return false;
  int speed = 0, mode = 0, redraw = 0;
  if (!readNumberWord(words[first], speed) || !readNumberWord(words[first + 1], mode) ||
      !readNumberWord(words[first + 2], redraw)) {
    return false;
  }
  // Checked while still int: after the casts below, a speed of 65536 would have become 0 and
  // passed.
  if (speed < 0 || speed > maxGameSpeed || (mode != 0 && mode != 1) ||
      (redraw != 0 && redraw != 1)) {
    return false;
  }
  settings = {static_cast<int16_t>(speed), static_cast<int16_t>(mode),
              static_cast<int16_t>(redraw)};
  return true;
}

// Exactly 16 hex digits fill 64 bits, so the generator's words, which pass through here first,
// cannot overflow when read in base 16.
bool isChecksumWord(std::string_view word) {
  return word.size() == 16 &&
         std::all_of(word.begin(), word.end(), [](char c) { return hexValue(c) >= 0; });
}

// The fields in the summary's own order, each a short word of letters, digits and "-".
bool readStateWords(const std::vector<std::string_view>& words, std::vector<StateField>& state) {
  const std::vector<std::string>& names = stateFieldNames();
  // The names must match one for one and in order after the kind and the tick; a missing, extra or
  // renamed field breaks the line.
  if (words.size() != 2 + names.size()) return false;
  state.clear();
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string_view word = words[2 + i];
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos || word.substr(0, equals) != names[i]) return false;
    const std::string_view value = word.substr(equals + 1);
    if (value.empty() || value.size() > 20 ||
        value.find_first_not_of("0123456789abcdef-") != std::string_view::npos) {
      return false;
    }
    state.push_back({names[i], std::string(value)});
  }
  return true;
}

std::string stateText(const std::vector<StateField>& state) {
  std::string text;
  for (const StateField& field : state) text += " " + field.name + "=" + field.value;
  return text;
}

}  // namespace

// The generator goes out through checksumText() because readStart() takes its numbers only as
// 16-digit hex words. A game without a save gets no "saved" line at all.
std::string recordingStartText(const RecordingStart& start) {
  std::string text = std::string(magic) + " " + std::to_string(start.version) + "\nrandom " +
                     checksumText(start.random.state) + " " + checksumText(start.random.increment) +
                     "\nsettings " + settingsText(start.settings) + "\n";
  if (start.saved.empty()) return text;
  // Counts line feeds, so the save has to end with one. Otherwise its last line would go uncounted
  // and the first event would be joined to it.
  const auto lines = std::count(start.saved.begin(), start.saved.end(), '\n');
  return text + "saved " + std::to_string(lines) + "\n" + start.saved;
}

// The version changes the form of key lines alone. The caller has to choose kinds that version
// knows: parseEvent() refuses window lines from version 3 on, and function keys and game overs
// before it.
std::string recordedEventLine(const RecordedEvent& e, int version) {
  const std::string head =
      std::string(eventWords[static_cast<int>(e.kind)]) + " " + std::to_string(e.tick);
  switch (e.kind) {
    case RecordedEvent::Kind::Open:
      // An empty path is what marks an Open that loaded nothing, and it is tested before refused.
      if (e.path.empty()) return head + " " + std::string(noneWord) + "\n";
      return head + " " + (e.refused ? std::string(refusedWord) : e.checksum) + " " +
             escapePath(e.path) + "\n";
    case RecordedEvent::Kind::Board:
      return head + " " + e.checksum + " " + escapePath(e.path) + "\n";
    case RecordedEvent::Kind::Key:
      if (version < readsRecordingVersion) return head + " " + keyName(e.key) + "\n";
      return head + " " + std::to_string(e.read) + " " + std::to_string(e.waited) + " " +
             keyName(e.key) + "\n";
    case RecordedEvent::Kind::FunctionKey:
      return head + " " + std::to_string(e.read) + " " +
             std::string(e.inRead ? readWord : waitWord) + " " + std::to_string(e.functionKey) +
             "\n";
    case RecordedEvent::Kind::Window:
      return head + " " + std::to_string(e.length) + "\n";
    case RecordedEvent::Kind::Changed:
      return head + " " + settingsText(e.settings) + "\n";
    // State, Over and End share one form: the tick and then the fields.
    default:
      return head + stateText(e.state) + "\n";
  }
}

// A board's checksum, read through the boards' own reader: what is no regular file of a board's
// size has none.
std::string fileChecksum(const std::string& path) {
  ReadableFile file = openRegularFile(path, largestBoardFile);
  if (!file.isOpen()) return "";
  Checksum sum;
  std::string block(blockSize, '\0');
  for (;;) {
    const ssize_t got = file.read(block.data(), block.size());
    // A read that fails midway gives no checksum, rather than one of the bytes read so far.
    if (got < 0) return "";
    if (got == 0) break;
    sum.addBytes(std::string_view(block.data(), static_cast<size_t>(got)));
  }
  return checksumText(sum.value);
}

// A file that cannot be opened does not throw: the problem waits in error_, and the first
// readLine() returns false because of it.
RecordingReader::RecordingReader(const std::string& path) : name_(printableText(path, 200)) {
  FileRefusal refusal;
  file_ = openRegularFile(path, largestRecordingFile, &refusal);
  switch (refusal.reason) {
    case FileRefusal::Reason::None:
      return;
    case FileRefusal::Reason::NotRegular:
      fail("is not a regular file");
      return;
    case FileRefusal::Reason::TooLarge:
      fail("is too large");
      return;
    default:
      fail("cannot be opened");
  }
}

RecordingReader::~RecordingReader() = default;

// Clears all that reading has changed. A lastTick_ left over from the first pass, for one, would
// make the first events of the second look as if the tick went back.
void RecordingReader::rewind() {
  const bool opened = file_.isOpen();
  // A failure to open outlasts the rewind, since there is no file to go back to; a problem met
  // while reading is dropped and will be met again.
  const std::string openingError = opened ? "" : error_;
  buffer_.clear();
  next_ = 0;
  atEnd_ = false;
  lineNumber_ = 0;
  version_ = recordingVersion;
  pending_.reset();
  lastTick_ = 0;
  nextStateTick_ = ticksPerStateLine;
  inGameOver_ = false;
  ended_ = false;
  error_ = openingError;
  if (opened && ::lseek(file_.descriptor(), 0, SEEK_SET) != 0) fail("cannot be read");
}

// Keeps the first problem only, so a caller may add its own without hiding the cause: when a read
// error stops readLine(), the "is empty" of readStart() changes nothing. Returns false so that
// callers can return it directly. The line is named once one has been counted.
bool RecordingReader::fail(const std::string& problem) {
  if (error_.empty()) {
    error_ =
        name_ + (lineNumber_ > 0 ? ", line " + std::to_string(lineNumber_) : "") + ": " + problem;
  }
  return false;
}

// Lines end with LF; a CR before it is dropped, so that a file passed through another system
// reads the same.
bool RecordingReader::readLine(std::string& line, size_t most) {
  line.clear();
  // False with an empty error_ means the plain end of the file, and false with a filled one a
  // problem; callers tell the two apart by it.
  if (!error_.empty()) return false;
  // The line put back by readStart() was counted and measured when it was first read, so neither
  // is done again.
  if (pending_) {
    line = std::move(*pending_);
    pending_.reset();
    return true;
  }
  for (;;) {
    const size_t end = buffer_.find('\n', next_);
    if (end != std::string::npos || atEnd_) {
      const size_t stop = end == std::string::npos ? buffer_.size() : end;
      // A file that ends in a line feed has no empty line after it, while a last line without one
      // is still handed out below.
      if (stop == next_ && end == std::string::npos) return false;  // the end of the file
      line.assign(buffer_, next_, stop - next_);
      next_ = end == std::string::npos ? buffer_.size() : end + 1;
      ++lineNumber_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > most) return fail("the line is too long");
      return true;
    }
    // No line feed is in sight and more waits than the longest line with its CR and LF, so the
    // line is refused now instead of filling memory in search of its end.
    if (buffer_.size() - next_ > most + 2) {
      ++lineNumber_;
      return fail("the line is too long");
    }
    // Reached only when the buffer holds no whole line: the unread rest moves to the front and a
    // block is added behind it.
    buffer_.erase(0, next_);
    next_ = 0;
    const size_t had = buffer_.size();
    buffer_.resize(had + blockSize);
    const ssize_t got = file_.read(buffer_.data() + had, blockSize);
    // A failed read gives -1, which is held at 0 here, as the cast would turn it into a huge size.
    buffer_.resize(had + static_cast<size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0) return fail("cannot be read");
    // The loop goes round once more to hand out what is left without a line feed.
    if (got == 0) atEnd_ = true;
  }
}

// Call it once, on a new or rewound reader, before next().
bool RecordingReader::readStart(RecordingStart& start) {
  std::string line;
  if (!readLine(line)) return fail("is empty: not a recording");
  const std::vector<std::string_view> first = wordsOf(line);
  int version = 0;
  if (first.size() != 3 || std::string(first[0]) + " " + std::string(first[1]) != magic ||
      !readNumberWord(first[2], version)) {
    return fail("is not a recording of this game");
  }
  if (version < oldestRecordingVersion || version > recordingVersion) {
    return fail("is a recording of version " + std::to_string(version) + "; this game reads " +
                std::to_string(oldestRecordingVersion) + " to " + std::to_string(recordingVersion));
  }
  // Set before any line whose form depends on it is read.
  version_ = start.version = version;
  if (!readLine(line)) return fail("ends before its settings");
  const std::vector<std::string_view> random = wordsOf(line);
  if (random.size() != 3 || random[0] != "random" || !isChecksumWord(random[1]) ||
      !isChecksumWord(random[2]) || !readNumberWord(random[1], start.random.state, 16) ||
      !readNumberWord(random[2], start.random.increment, 16)) {
    return fail("the generator's line is broken");
  }
  if (!readLine(line)) return fail("ends before its settings");
  const std::vector<std::string_view> settings = wordsOf(line);
  if (settings.empty() || settings[0] != "settings" ||
      !readSettingsWords(settings, 1, start.settings)) {
    return fail("the settings' line is broken");
  }
  start.saved.clear();
  // Older versions hold no save, so no line is read ahead for them. A file that stops after its
  // settings still has a good start; next() then reports the missing end line.
  if (version_ < readsRecordingVersion || !readLine(line)) return error_.empty();
  if (!line.starts_with("saved ")) {
    // This is already the first event, so it is put back for next().
    pending_ = std::move(line);
    return true;
  }
  const std::vector<std::string_view> saved = wordsOf(line);
  int64_t lines = 0;
  // A count of 0 is refused, as an empty save is written without this line.
  if (saved.size() != 2 || !readNumberWord(saved[1], lines) || lines < 1 || lines > maxSavedLines) {
    return fail("the saved game's line is broken");
  }
  return readSaved(start, lines);
}

// The save's lines as they are; the save's own reader judges them when the replay starts.
bool RecordingReader::readSaved(RecordingStart& start, int64_t lines) {
  std::string line;
  for (int64_t n = 0; n < lines; ++n) {
    // A save's lines may be longer than an event's, so they have their own limit.
    if (!readLine(line, maxSavedLineLength)) {
      if (!error_.empty()) return false;
      // Names the line that should have followed the last one read.
      ++lineNumber_;
      return fail("the saved game is cut short");
    }
    start.saved += line + '\n';
    // Checked after each line, so the text stays bounded whatever count the file claims.
    if (start.saved.size() > maxSavedGameSize) return fail("the saved game is too large");
  }
  return true;
}

bool RecordingReader::next(RecordedEvent& event) {
  if (ended_) return false;
  std::string line;
  if (!readLine(line)) {
    if (!error_.empty()) return false;
    ++lineNumber_;
    return fail("the recording is cut short: it has no end line");
  }
  if (!parseEvent(line, event) || !keepsStateLines(event)) return false;
  // The end event is handed out only after the rest of the file has been read: text after it, or a
  // read error there, makes this call fail.
  ended_ = event.kind == RecordedEvent::Kind::End;
  // Blank lines after the end, as an editor may leave them, are no more.
  while (ended_ && readLine(line)) {
    if (line.find_first_not_of(" \t") != std::string::npos) {
      return fail("there is more after the end line");
    }
  }
  return error_.empty();
}

// The recorder writes a state line at every hundredth tick before anything else of that tick,
// so a replay never runs far without one, except through a game over in which nothing changes:
// an over line begins it (in place of a state line) and the first function key or key ends it,
// after which the state lines go on at the next hundredth tick. The replay passes such a game over
// at once, so its length is still bounded by the file's size.
bool RecordingReader::keepsStateLines(const RecordedEvent& event) {
  using Kind = RecordedEvent::Kind;
  if (inGameOver_) {
    if (event.kind == Kind::Over) return fail("a game over within a game over");
    // A state line ends the game over as well; other kinds, such as changed settings or the end
    // line, pass without ending it.
    if (event.kind == Kind::FunctionKey || event.kind == Kind::Key || event.kind == Kind::State) {
      inGameOver_ = false;
      // The next hundredth after this tick: a key at 250 makes 300 due, and one at exactly 300
      // makes 400 due, so no state line is asked for on the tick that ended the game over.
      nextStateTick_ = (event.tick / ticksPerStateLine + 1) * ticksPerStateLine;
    }
    if (event.kind == Kind::State && event.tick % ticksPerStateLine != 0) {
      return fail("a state line out of its place");
    }
    return true;
  }
  if (event.kind == Kind::State) {
    if (event.tick != nextStateTick_) return fail("a state line out of its place");
    nextStateTick_ += ticksPerStateLine;
    return true;
  }
  // With 300 due, an over line at 300 stands in for the state line; one at 301 comes too late and
  // falls through to the missing line below.
  if (event.kind == Kind::Over && event.tick <= nextStateTick_) {
    inGameOver_ = true;
    return true;
  }
  // Equality counts as missing, because the state line comes first on its tick: with 300 due, even
  // an end line at 300 needs the state line before it.
  if (event.tick >= nextStateTick_) {
    return fail("the state line of tick " + std::to_string(nextStateTick_) + " is missing");
  }
  return true;
}

bool RecordingReader::parseEvent(const std::string& line, RecordedEvent& event) {
  const std::vector<std::string_view> words = wordsOf(line);
  if (words.size() < 2) return fail("not an event of a recording");
  const auto* kind = std::find(std::begin(eventWords), std::end(eventWords), words[0]);
  if (kind == std::end(eventWords)) return fail("not an event of a recording");
  // Starts from a blank event, so no field of the caller's last one shows through in a kind that
  // leaves it unset.
  event = RecordedEvent{};
  event.kind = static_cast<RecordedEvent::Kind>(kind - std::begin(eventWords));
  if (!readNumberWord(words[1], event.tick) || event.tick < 0 || event.tick > maxTick) {
    return fail("the tick is not a number of ticks");
  }
  // Equal ticks are fine, as several events may fall on one tick.
  if (event.tick < lastTick_) return fail("the tick goes back");
  lastTick_ = event.tick;
  bool ok = false;
  using Kind = RecordedEvent::Kind;
  const bool tickKeysOnly = version_ < readsRecordingVersion;
  switch (event.kind) {
    case Kind::Open:
    case Kind::Board:
      // The forms "refused" and "none" exist for Opens from version 3 on; a #board line needs a
      // checksum and a path in every version.
      ok = parseBoard(words, event, !tickKeysOnly && event.kind == Kind::Open);
      break;
    case Kind::Key:
      ok = parseKey(words, event);
      break;
    case Kind::Window:
      ok = tickKeysOnly && words.size() == 3 && readNumberWord(words[2], event.length) &&
           event.length >= 0 && event.length <= maxWindowLength;
      break;
    case Kind::Changed:
      ok = readSettingsWords(words, 2, event.settings);
      break;
    case Kind::FunctionKey:
      ok = !tickKeysOnly && parseFunctionKey(words, event);
      break;
    case Kind::Over:
      ok = !tickKeysOnly && readStateWords(words, event.state);
      break;
    default:
      ok = readStateWords(words, event.state);
  }
  return ok || fail("the " + std::string(words[0]) + " line is broken");
}

// A board by its checksum and path; an Open also as refused, or as none at all.
bool RecordingReader::parseBoard(const std::vector<std::string_view>& words, RecordedEvent& event,
                                 bool openForms) const {
  // With three words only "none" will do, and the path stays empty to say so.
  if (openForms && words.size() == 3) return words[2] == noneWord;
  const std::optional<std::string> path = words.size() == 4 ? pathOfText(words[3]) : std::nullopt;
  if (!path) return false;
  event.refused = openForms && words[2] == refusedWord;
  // "refused" cannot be mistaken for a checksum, which has 16 hex digits. A refused Open keeps its
  // path and has an empty checksum.
  if (!event.refused && !isChecksumWord(words[2])) return false;
  if (!event.refused) event.checksum = std::string(words[2]);
  event.path = *path;
  return true;
}

bool RecordingReader::parseKey(const std::vector<std::string_view>& words,
                               RecordedEvent& event) const {
  // The key is the third word before version 3 and the fifth from then on. In the older form read
  // and waited keep their 0.
  const size_t keyWord = version_ < readsRecordingVersion ? 2 : 4;
  if (words.size() != keyWord + 1) return false;
  // Reads count from 1, since it takes a read to get a key.
  if (version_ >= readsRecordingVersion &&
      (!readNumberWord(words[2], event.read) || event.read < 1 || event.read > maxReads ||
       !readNumberWord(words[3], event.waited) || event.waited < 0 ||
       event.waited > maxWindowLength)) {
    return false;
  }
  const std::optional<InputEvent> key = keyOfName(words[keyWord]);
  if (key) event.key = *key;
  return key.has_value();
}

bool RecordingReader::parseFunctionKey(const std::vector<std::string_view>& words,
                                       RecordedEvent& event) const {
  // Here 0 reads are allowed: the function key may be served in the wait before anything was read.
  if (words.size() != 5 || !readNumberWord(words[2], event.read) || event.read < 0 ||
      event.read > maxReads || (words[3] != waitWord && words[3] != readWord) ||
      !readNumberWord(words[4], event.functionKey) || event.functionKey < 1 ||
      event.functionKey > 4) {
    return false;
  }
  event.inRead = words[3] == readWord;
  // A key served within a read needs that read's number: "fkey 12 0 wait 1" passes and "fkey 12 0
  // read 1" does not.
  return !event.inRead || event.read >= 1;
}

}  // namespace tarn
