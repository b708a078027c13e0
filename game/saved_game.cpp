/*
 * Writes a game as lines of text, one named record to a line, and reads it back. The describe
 * templates lay out the records once; SaveWriter and SaveReader offer the same calls, so one walk
 * serves both ways. Saving walks a snapshot copied from the game. Reading fills a new SavedGame
 * and hands it over only when every record, the end line and the generator's state have passed;
 * continueSavedGame then copies it into the running game and draws the screen. keepGame decides
 * whether a save is written, removed or left alone.
 */
#include "saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "random_state.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/board_file.h"
#include "world/text_values.h"

namespace tarn {

namespace {

constexpr std::string_view magic = "tarnwick-save";
constexpr std::string_view lastLine = "end";
// Lines of files are kept to maxValueLength, and a message may add a few words to one (the name
// of a board not found), so no text the game holds is longer than this.
constexpr size_t maxTextLength = 2 * maxValueLength;
// The generator's state: two numbers of up to twenty digits.
constexpr size_t maxRandomText = 64;
constexpr long int16Low = std::numeric_limits<int16_t>::min();
constexpr long int16High = std::numeric_limits<int16_t>::max();

// One number of a record and the values it may take.
struct Field {
  // One of the two pointers is set, never both: a flag travels as 0 or 1. The range is checked on
  // reading only; the writer puts down whatever is there.
  int16_t* number = nullptr;
  bool* flag = nullptr;
  long low = int16Low, high = int16High;
};

Field flagField(bool& flag) {
  return {nullptr, &flag, 0, 1};
}
Field ranged(int16_t& number, long low, long high) {
  return {&number, nullptr, low, high};
}

// Texts are kept on one line: printable characters stand for themselves, a backslash is
// doubled and every other byte is written as \xHH.
std::string escaped(std::string_view text) {
  std::string out;
  // A line break inside a text would end its record early, so it must not go out raw: a newline
  // becomes the four characters \x0A.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      // Four characters and the closing zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Capitals only, as escaped writes them; a lower-case digit makes the text refused.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unescape(std::string_view text, std::string& value) {
  value.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The writer never leaves such a byte bare, so one found here means the text was not written
    // by it.
    if (byte < 0x20 || byte >= 0x7f) return false;
    if (text[i] != '\\') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      value += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
               hexDigit(text[i + 3]) >= 0) {
      // For \xE9 this gives 14 * 16 + 9 = 233. Skipping three here and one in the loop passes all
      // four characters.
      value += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

class SaveWriter {
 public:
  // Lets a shared layout step do something on reading alone, as describeObjects does with names.
  static constexpr bool reading = false;

  void numbers(std::string_view name, const std::vector<Field>& fields) {
    out_ += name;
    for (const Field& field : fields) {
      out_ += ' ';
      out_ += std::to_string(field.number ? *field.number : (*field.flag ? 1 : 0));
    }
    out_ += '\n';
  }
  // The unnamed size is there so that calls fit the reader's signature as well; no length is
  // enforced on writing.
  void text(std::string_view name, const std::string& value, size_t = 0) {
    out_ += std::string(name) + ' ' + escaped(value) + '\n';
  }
  // Hands the count back, so the loop after it in the layout runs as often as the reader's will.
  int count(std::string_view name, int16_t& value, int) {
    numbers(name, {{&value}});
    return value;
  }
  const std::string& content() const { return out_; }

 private:
  std::string out_ = std::string(magic) + ' ' + std::to_string(savedGameVersion) + '\n';
};

// Reads the records in the order they were written; the first fault stops it, and every later
// call does nothing, so the layout below runs to its end over a broken file without harm.
class SaveReader {
 public:
  static constexpr bool reading = true;

  explicit SaveReader(std::string_view text) : text_(text) {}

  // The record must hold exactly the numbers asked for: one too few, one too many or one out of
  // range is a fault. Fields ahead of the bad one are already set by then, which is why a failed
  // read must be thrown away whole.
  void numbers(std::string_view name, const std::vector<Field>& fields) {
    std::string_view rest;
    if (!recordOf(name, rest)) return;
    for (const Field& field : fields) {
      long value = 0;
      if (!takeNumber(rest, field, value)) return fail();
      if (field.number) *field.number = static_cast<int16_t>(value);
      if (field.flag) *field.flag = value != 0;
    }
    if (!rest.empty()) fail();
  }
  void text(std::string_view name, std::string& value, size_t most = maxTextLength) {
    std::string_view rest;
    if (!recordOf(name, rest)) return;
    // One byte takes at most four characters when escaped, so a record longer than four times the
    // limit can't fit and is refused before it is unescaped. The limit itself counts the unescaped
    // bytes.
    if (rest.size() > 4 * most || !unescape(rest, value) || value.size() > most) {
      fail();
    }
  }
  // A count out of range leaves the value as it was and returns 0, so the loops and resizes that
  // follow it never go by a number from a broken file.
  int count(std::string_view name, int16_t& value, int most) {
    int16_t read = 0;
    numbers(name, {ranged(read, 0, most)});
    if (!failed()) value = read;
    return failed() ? 0 : read;
  }
  std::string header() { return std::string(nextLine()); }
  // The end line must also be the last thing in the text; even an empty line after it is a fault.
  bool atLastLine() {
    if (failed()) return false;
    if (nextLine() != lastLine) {
      fail();
    } else if (next_ != text_.size()) {
      ++lineNumber_;  // the fault is what follows the last line
      fail();
    }
    return !failed();
  }
  bool failed() const { return faultLine_ != 0; }
  // The text ended before the layout did, or in the middle of a line.
  bool ranOut() const { return ranOut_; }
  int faultLine() const { return faultLine_; }

 private:
  std::string_view nextLine() {
    // A line counts only with its line break, so a file that lost just its last character is still
    // noticed as cut short.
    const size_t end = text_.find('\n', next_);
    if (end == std::string_view::npos) {
      next_ = text_.size();
      ranOut_ = true;
      return {};
    }
    const std::string_view line = text_.substr(next_, end - next_);
    next_ = end + 1;
    ++lineNumber_;
    return line;
  }
  bool recordOf(std::string_view name, std::string_view& rest) {
    if (failed()) return false;
    const std::string_view line = nextLine();
    // The space after the name tells "creatures 3" from a "creature" record. It is needed before
    // an empty text too, and the length test keeps the index inside the line.
    if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ') {
      fail();
      return false;
    }
    rest = line.substr(name.size() + 1);
    return true;
  }
  bool takeNumber(std::string_view& rest, const Field& field, long& value) {
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view token = rest.substr(0, end);
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The number must use up its whole token: "12x", "+5" and the empty token between two spaces
    // are all refused.
    if (token.empty() || error != std::errc() || last != token.data() + token.size()) return false;
    rest.remove_prefix(end == rest.size() ? end : end + 1);
    return value >= field.low && value <= field.high;
  }
  void fail() {
    if (faultLine_ == 0) faultLine_ = std::max(lineNumber_, 1);
  }

  // A view only: the text read from must outlive the reader.
  std::string_view text_;
  size_t next_ = 0;
  int lineNumber_ = 0;
  int faultLine_ = 0;
  bool ranOut_ = false;
};

template <typename Archive>
void describePlayer(Archive& a, PlayerState& p) {
  std::vector<Field> fields = {ranged(p.x, 1, boardWidth),
                               ranged(p.y, 1, boardHeight),
                               {&p.health},
                               {&p.maxHealth},
                               {&p.ammo},
                               {&p.score},
                               {&p.gems},
                               {&p.torches}};
  // Key slots start at 1; slot 0 is not kept.
  for (int slot = 1; slot <= keyColourCount; ++slot) fields.push_back({&p.keys[slot]});
  a.numbers("player", fields);
}

template <typename Archive>
void describeCells(Archive& a, Board& board) {
  for (int y = 1; y <= boardHeight; ++y) {
    // A row record holds three numbers for each cell, from left to right, so its length follows
    // boardWidth.
    std::vector<Field> fields;
    for (int x = 1; x <= boardWidth; ++x) {
      Cell& cell = board.cells[x][y];
      fields.insert(fields.end(), {{&cell.kind}, {&cell.foreground}, {&cell.background}});
    }
    a.numbers("row", fields);
  }
}

template <typename Archive>
void describeCreaturesAndItems(Archive& a, Board& board) {
  // The count is held to maxCreatures on reading, so the loop stays inside the array; the items
  // below go the same way.
  const int creatures = a.count("creatures", board.creatureCount, maxCreatures);
  for (int i = 1; i <= creatures; ++i) {
    Creature& c = board.creatures[i];
    a.numbers("creature", {{&c.alive},
                           {&c.foreground},
                           {&c.background},
                           {&c.x},
                           {&c.y},
                           {&c.kind},
                           {&c.reserved1},
                           {&c.reserved2},
                           {&c.timer}});
  }
  const int items = a.count("items", board.itemCount, maxItems);
  for (int i = 1; i <= items; ++i) {
    Item& item = board.items[i];
    a.numbers("item", {{&item.foreground}, {&item.background}, {&item.x}, {&item.y}, {&item.kind}});
  }
}

// The script's lines up to the last that is not empty.
int16_t storedLines(const Board& board, int slot) {
  int16_t last = 0;
  for (int n = 1; n <= maxScriptLines; ++n) {
    if (!board.scriptLines[slot][n].empty()) last = static_cast<int16_t>(n);
  }
  return last;
}

// Every slot is kept, in use or not, since the scheduler looks at all of them.
template <typename Archive>
void describeObjects(Archive& a, Board& board) {
  // The count doesn't steer the loop, which runs over all slots.
  a.count("objects", board.objectCount, maxObjects);
  for (int slot = 1; slot <= maxObjects; ++slot) {
    BoardObject& o = board.objects[slot];
    ObjectEvents& e = board.events[slot];
    a.text("object", o.name);
    // Brings a name of any other length in the file to the fixed width, with spaces or by cutting
    // it.
    if (Archive::reading) o.name.resize(objectNameLength, ' ');
    a.numbers("object-values", {{&o.glyph},
                                {&o.foreground},
                                {&o.background},
                                ranged(o.lineCount, int16Low, maxScriptLines),
                                {&o.x},
                                {&o.y},
                                ranged(o.currentLine, 0, maxScriptLines + 1),
                                {&o.active},
                                {&o.cycle},
                                {&o.tick},
                                flagField(e.shotPending),
                                flagField(e.touchPending),
                                {&e.idleCount}});
    // On writing, the number of lines comes from the script itself; on reading, the count from the
    // file takes its place. It is separate from the object's lineCount, which is kept as it
    // stands.
    int16_t lines = storedLines(board, slot);
    lines = static_cast<int16_t>(a.count("lines", lines, maxScriptLines));
    for (int n = 1; n <= lines; ++n) a.text("line", board.scriptLines[slot][n]);
  }
}

// Shots fly on the board's screen rows and columns only, in one of the four directions.
template <typename Archive>
void describeShots(Archive& a, Board& board) {
  a.numbers("shots", {ranged(board.shotsInFlight, 0, maxShots)});
  // All shots are written, flying or not, so the number of records doesn't depend on
  // shotsInFlight. Rows and columns may lie one cell outside the board on either side.
  for (int i = 1; i <= maxShots; ++i) {
    Shot& s = board.shots[i];
    a.numbers("shot", {ranged(s.row, 0, boardHeight + 1), ranged(s.column, 0, boardWidth + 1),
                       ranged(s.direction, 0, 8), flagField(s.active)});
  }
}

template <typename Archive>
void describeSaid(Archive& a, std::vector<LoggedText>& said) {
  int16_t entries = static_cast<int16_t>(said.size());
  // On writing the resize changes nothing; on reading it makes room for the entries about to be
  // filled, or leaves none after a fault. The lines of each entry work alike.
  said.resize(a.count("said", entries, messageLogSize));
  for (LoggedText& entry : said) {
    a.text("speaker", entry.speaker);
    int16_t lines = static_cast<int16_t>(entry.lines.size());
    entry.lines.resize(a.count("lines", lines, maxScriptLines));
    for (std::string& line : entry.lines) a.text("text", line);
  }
}

// The layout of the file, written and read by the same steps.
template <typename Archive>
void describe(Archive& a, SavedGame& s) {
  // The order of these calls is the file format: moving, adding or dropping one makes the saves
  // already written unreadable, unless savedGameVersion and the reading of older ones are seen to.
  a.text("folder", s.folder);
  // Stands on the file's third line, after the header and the folder; readSavedGame names that
  // line when the state is refused.
  a.text("random", s.random, maxRandomText);
  a.numbers("loop", {{&s.tickDelay}, {&s.spinCount}, {&s.shotPace}, ranged(s.lastDirection, 0, 8)});
  a.numbers("message", {ranged(s.messagePending, 0, 1), ranged(s.messageColour, 0, 15),
                        ranged(s.messageRounds, 0, 80)});
  a.text("message-text", s.messageText);
  a.text("title", s.board.boardName);
  describePlayer(a, s.board.player);
  describeCells(a, s.board);
  describeCreaturesAndItems(a, s.board);
  describeObjects(a, s.board);
  describeShots(a, s.board);
  describeSaid(a, s.said);
}

std::vector<LoggedText> saidOldestFirst(const MessageLog& log) {
  std::vector<LoggedText> said;
  // With three texts the ages run 2, 1, 0. Logging them again in this order, as continueSavedGame
  // does, leaves the latest as the newest.
  for (int age = log.count - 1; age >= 0; --age) {
    said.push_back(log.entries[(log.newest - age + messageLogSize) % messageLogSize]);
  }
  return said;
}

std::unique_ptr<SavedGame> snapshotOf(const GameState& game) {
  // describe takes its game by non-const reference for the reader's sake, so the writer walks a
  // copy and the running game stays const.
  auto s = std::make_unique<SavedGame>();
  s->board = game.board;
  s->folder = game.boardFolder.path.string();
  s->random = randomStateText(game.random);
  s->tickDelay = game.tickDelay;
  s->spinCount = game.spinCount;
  s->shotPace = game.shotPace;
  s->lastDirection = game.lastDirection;
  s->messageText = game.messageText;
  s->messagePending = game.messagePending ? 1 : 0;
  s->messageColour = game.messageColour;
  s->messageRounds = game.messageRounds;
  s->said = saidOldestFirst(game.messageLog);
  return s;
}

// The version on the first line, or 0 for a line that is no save's.
long versionOf(std::string_view header) {
  if (!header.starts_with(magic) || header.size() <= magic.size() + 1 ||
      header[magic.size()] != ' ') {
    return 0;
  }
  const std::string_view digits = header.substr(magic.size() + 1);
  long version = 0;
  const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  // A number too large for a long still has the form of a version, so it counts as a newer one and
  // not as a file of another kind.
  if (error == std::errc::result_out_of_range) return std::numeric_limits<long>::max();
  if (error != std::errc() || last != digits.data() + digits.size() || version < 1) return 0;
  return version;
}

SaveReading refused(std::string reason) {
  return {nullptr, std::move(reason)};
}

// A retired message stays on its row in colour 0 until something covers it.
void showRetiredMessage(GameState& game) {
  // A message still pending is left to the main loop, which draws it in its next colour.
  if (game.messageText.empty() || game.messagePending) return;
  TextScreen& screen = game.screen;
  screen.setForeground(0);
  screen.setCursor(23, 3);
  screen.writeLine(game.messageText);
  screen.setForeground(15);
}

}  // namespace

std::string savedGameText(const GameState& game) {
  std::unique_ptr<SavedGame> snapshot = snapshotOf(game);
  SaveWriter writer;
  describe(writer, *snapshot);
  // The writer has put down the header at its construction; the end line is added here and is what
  // atLastLine looks for.
  return writer.content() + std::string(lastLine) + '\n';
}

SaveReading readSavedGame(std::string_view text) {
  if (text.empty()) return refused("the file is empty");
  SaveReader reader(text);
  const long version = versionOf(reader.header());
  // A text without any line break gives an empty header and ends here as well.
  if (version == 0) return refused("not a saved game");
  // Tested before the records are read, so that a newer layout is not reported as damage.
  if (version > savedGameVersion) return refused("saved by a newer version of the game");
  auto saved = std::make_unique<SavedGame>();
  // The records set only what they name; the script lines past a slot's stored count, for one,
  // keep what the reset gave them.
  resetBoard(saved->board, Program::Game);
  describe(reader, *saved);
  if (!reader.atLastLine()) {
    // Running out is a fault too and has a line, so it must be asked about first to get its own
    // wording.
    if (reader.ranOut()) return refused("the file is cut short");
    return refused("the file is damaged at line " + std::to_string(reader.faultLine()));
  }
  // The state is tried on a spare generator, since whether it is valid shows only when one takes
  // it. No running game is touched by a refused file.
  GameRandom probe;
  if (!restoreRandomState(probe, saved->random)) return refused("the file is damaged at line 3");
  return {std::move(saved), ""};
}

SaveReading readSaveFile(const std::string& path) {
  FileRefusal refusal;
  const std::optional<std::string> text = readRegularFile(path, maxSavedGameSize, &refusal);
  if (text) return readSavedGame(*text);
  switch (refusal.reason) {
    case FileRefusal::Reason::Missing:
      return refused("there is no saved game");
    case FileRefusal::Reason::NotRegular:
      return refused("it is not a file");
    case FileRefusal::Reason::TooLarge:
      return refused("the file is too large");
    default:
      return refused("the file cannot be read");
  }
}

std::string refusalLine(const std::string& reason) {
  return std::string(refusalStart) + reason + std::string(refusalEnd);
}

void continueSavedGame(GameState& game, const SavedGame& saved) {
  game.board = saved.board;
  game.boardFolder.path = saved.folder;
  // The answer is not looked at: readSavedGame has already tried this text on a generator of its
  // own.
  restoreRandomState(game.random, saved.random);
  game.tickDelay = saved.tickDelay;
  game.spinCount = saved.spinCount;
  game.shotPace = saved.shotPace;
  game.lastDirection = saved.lastDirection;
  game.messageText = saved.messageText;
  game.messagePending = saved.messagePending != 0;
  game.messageColour = saved.messageColour;
  game.messageRounds = saved.messageRounds;
  // Emptied first, or the texts of the game played until now would stay among the saved ones.
  game.messageLog = MessageLog{};
  for (const LoggedText& entry : saved.said) logText(game.messageLog, entry.speaker, entry.lines);
  // As a board is loaded: the frame with its title on the page the board is composed on.
  game.screen.setPage(workPage);
  drawFrame(game.display);
  redrawBoard(game.display);
  // Comes after the frame and the board, which would otherwise be drawn over it.
  showRetiredMessage(game);
  // The saved game has no clock of its own; its first tick is due at once, whatever the game
  // before was waiting for.
  game.tickDueAt = game.screen.now();
}

bool keepGame(GameState& game) {
  // With nothing to keep the answer is true as well: false is left for a save that could not be
  // written.
  if (!game.files.keepsGame || game.boardFolder.path.empty()) return true;
  if (game.board.player.health <= 0) {
    // A game whose player is dead is not kept, and its earlier save goes too. The error code keeps
    // remove from throwing; a save that was never there is no error.
    std::error_code ignored;
    std::filesystem::remove(game.files.save(), ignored);
    return true;
  }
  return writeFileAtomically(game.files.save(), savedGameText(game));
}

}  // namespace tarn
