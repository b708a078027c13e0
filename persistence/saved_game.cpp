#include "saved_game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "game/adventure.h"
#include "random_state.h"
#include "state_description.h"
#include "view/frame.h"
#include "view/renderer.h"
#include "world/board_file.h"
#include "world/text_values.h"

namespace tarn {

namespace {

constexpr std::string_view magic = "tarnwick-save";
constexpr std::string_view lastLine = "end";

// Texts are kept on one line: printable characters stand for themselves, a backslash is
// doubled and every other byte is written as \xHH.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unescape(std::string_view text, std::string& value) {
  value.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte >= 0x7f) return false;
    if (text[i] != '\\') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      value += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
               hexDigit(text[i + 3]) >= 0) {
      value += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// What the save's writer and reader lay out alike: the slots of a table up to its count, and
// the grid a line a row.
template <typename Archive>
class SaveLayout {
 public:
  template <typename Visit>
  void slots(int inUse, int, Visit visit) {
    for (int i = 1; i <= inUse; ++i) visit(i);
  }
  template <typename Visit>
  void grid(std::string_view name, Visit visit) {
    for (int y = 1; y <= boardHeight; ++y) {
      static_cast<Archive&>(*this).record(name, [&] {
        for (int x = 1; x <= boardWidth; ++x) visit(x, y);
      });
    }
  }
  template <typename Value>
  void unusedSlot(const Value&, Checked) {}
  template <typename Visit>
  void pastTheCount(std::string_view name, int inUse, int all, Visit visit) {
    static_cast<Archive&>(*this).record(name, [&] {
      for (int i = inUse + 1; i <= all; ++i) visit(i);
    });
  }
};

// The save's lines, written as describeState visits the state.
class SaveWriter : public SaveLayout<SaveWriter> {
 public:
  static constexpr bool reading = false;

  template <typename Visit>
  void record(std::string_view name, Visit visit) {
    out_ += name;
    visit();
    out_ += '\n';
  }
  void number(int64_t value, Checked, Range) {
    out_ += ' ';
    out_ += std::to_string(value);
  }
  void flag(bool value, Checked) { out_ += value ? " 1" : " 0"; }
  void text(std::string_view name, const std::string& value, Checked) {
    line(name, std::string_view(value).substr(0, keptLimits::textLength));
  }
  void folder(std::string_view name, const std::filesystem::path& path) {
    const std::string& kept = path.native();
    line(name, kept.size() > keptLimits::folderLength ? std::string_view() : kept);
  }
  void random(std::string_view name, const GameRandom& random) {
    line(name, randomStateText(random));
  }
  int count(std::string_view name, int16_t value, int, Checked checked) {
    record(name, [&] { number(value, checked, {}); });
    return value;
  }
  template <typename Visit>
  void since(int, Visit visit) {
    visit();
  }

  const std::string& content() const { return out_; }

 private:
  void line(std::string_view name, std::string_view value) {
    out_ += name;
    out_ += ' ';
    out_ += escaped(value);
    out_ += '\n';
  }

  std::string out_ = std::string(magic) + ' ' + std::to_string(savedGameVersion) + '\n';
};

// The version on the first line, or 0 for a line that is no save's.
long versionOf(std::string_view header) {
  if (!header.starts_with(magic) || header.size() <= magic.size() + 1 ||
      header[magic.size()] != ' ') {
    return 0;
  }
  const std::string_view digits = header.substr(magic.size() + 1);
  long version = 0;
  const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  if (error == std::errc::result_out_of_range) return std::numeric_limits<long>::max();
  if (error != std::errc() || last != digits.data() + digits.size() || version < 1) return 0;
  return version;
}

// Reads the records in the order they were written; the first fault stops it, and every later
// call does nothing, so the description runs to its end over a broken file without harm.
class SaveReader : public SaveLayout<SaveReader> {
 public:
  static constexpr bool reading = true;

  explicit SaveReader(std::string_view text) : text_(text) {}

  template <typename Visit>
  void record(std::string_view name, Visit visit) {
    if (!recordOf(name, rest_)) return;
    visit();
    if (!rest_.empty()) fail();
  }
  template <typename Int>
  void number(Int& value, Checked, Range range) {
    long read = 0;
    if (takeNumber(range, read)) value = static_cast<Int>(read);
  }
  void flag(bool& value, Checked) {
    long read = 0;
    if (takeNumber({0, 1}, read)) value = read != 0;
  }
  void text(std::string_view name, std::string& value, Checked) {
    textOf(name, value, keptLimits::textLength);
  }
  void folder(std::string_view name, std::filesystem::path& path) {
    std::string text;
    textOf(name, text, keptLimits::folderLength);
    if (!failed()) path = text;
  }
  // A generator's state that is none is told only once the rest of the file has read well.
  void random(std::string_view name, GameRandom& random) {
    std::string text;
    textOf(name, text, keptLimits::randomTextLength);
    if (!failed() && !restoreRandomState(random, text)) randomLine_ = lineNumber_;
  }
  int count(std::string_view name, int16_t& value, int most, Checked checked) {
    int16_t read = 0;
    record(name, [&] { number(read, checked, {0, most}); });
    if (!failed()) value = read;
    return failed() ? 0 : read;
  }

  // What a file of an older version does not hold keeps its value.
  template <typename Visit>
  void since(long version, Visit visit) {
    if (version_ >= version) visit();
  }

  // The first line, and the format's version it names (0 for a line that is no save's).
  long readHeader() {
    version_ = versionOf(nextLine());
    return version_;
  }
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
  // The line of a generator's state that is none, or 0.
  int randomLine() const { return randomLine_; }

 private:
  std::string_view nextLine() {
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
    // A record of no values is its name alone.
    if (line == name) {
      rest = {};
      return true;
    }
    if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ') {
      fail();
      return false;
    }
    rest = line.substr(name.size() + 1);
    return true;
  }
  void textOf(std::string_view name, std::string& value, size_t most) {
    std::string_view rest;
    if (!recordOf(name, rest)) return;
    if (rest.size() > 4 * most || !unescape(rest, value) || value.size() > most) fail();
  }
  // The next number of the record in hand, within its range.
  bool takeNumber(Range range, long& value) {
    if (failed()) return false;
    const size_t end = std::min(rest_.find(' '), rest_.size());
    const std::string_view token = rest_.substr(0, end);
    const auto [last, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    rest_.remove_prefix(end == rest_.size() ? end : end + 1);
    if (token.empty() || error != std::errc() || last != token.data() + token.size() ||
        value < range.low || value > range.high) {
      fail();
      return false;
    }
    return true;
  }
  void fail() {
    if (faultLine_ == 0) faultLine_ = std::max(lineNumber_, 1);
  }

  std::string_view text_;
  std::string_view rest_;
  long version_ = 0;
  size_t next_ = 0;
  int lineNumber_ = 0;
  int faultLine_ = 0;
  int randomLine_ = 0;
  bool ranOut_ = false;
};

SaveReading refused(std::string reason) {
  return {nullptr, std::move(reason)};
}

// Far more refused saves than a player makes; past them the save is left where it is.
constexpr int mostSetAside = 1000;

std::filesystem::path setAsideName(const std::filesystem::path& path, int n) {
  const std::string number = n == 1 ? "" : "-" + std::to_string(n);
  return path.parent_path() /
         (path.stem().string() + ".refused" + number + path.extension().string());
}

bool isThere(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// A retired message stays on its row in colour 0 until something covers it.
void showRetiredMessage(GameState& game) {
  if (game.messageText.empty() || game.messagePending) return;
  TextScreen& screen = game.screen;
  screen.setForeground(0);
  screen.setCursor(23, 3);
  screen.writeLine(game.messageText);
  screen.setForeground(15);
}

}  // namespace

std::string savedGameText(const PersistentState& state) {
  SaveWriter writer;
  describeState(writer, state);
  return writer.content() + std::string(lastLine) + '\n';
}

SaveReading readSavedGame(std::string_view text) {
  if (text.empty()) return refused("the file is empty");
  SaveReader reader(text);
  const long version = reader.readHeader();
  if (version == 0) return refused("not a saved game");
  if (version > savedGameVersion) return refused("saved by a newer version of the game");
  auto saved = std::make_unique<PersistentState>();
  resetBoard(saved->board, Program::Game);
  describeState(reader, *saved);
  // Kept before arrivals were: the player arrived with what they hold, on a board not known.
  if (version < 2) saved->arrival = arrivalOf(saved->board.player, "");
  if (!reader.atLastLine()) {
    if (reader.ranOut()) return refused("the file is cut short");
    return refused("the file is damaged at line " + std::to_string(reader.faultLine()));
  }
  if (reader.randomLine() != 0) {
    return refused("the file is damaged at line " + std::to_string(reader.randomLine()));
  }
  return {std::move(saved), ""};
}

SaveReading readSaveFile(const std::string& path) {
  FileRefusal refusal;
  const std::optional<std::string> text = readRegularFile(path, maxSavedGameSize, &refusal);
  if (text) return readSavedGame(*text);
  switch (refusal.reason) {
    case FileRefusal::Reason::Missing:
      return {nullptr, "there is no saved game", true};
    case FileRefusal::Reason::NotRegular:
      return refused("it is not a file");
    case FileRefusal::Reason::TooLarge:
      return refused("the file is too large");
    default:
      return refused("the file cannot be read");
  }
}

// A name that is taken is never replaced: an earlier refused save stays as it was.
std::string setRefusedSaveAside(const std::string& path) {
  for (int n = 1; n <= mostSetAside; ++n) {
    const std::filesystem::path aside = setAsideName(path, n);
    if (isThere(aside)) continue;
    std::error_code failed;
    std::filesystem::rename(path, aside, failed);
    return failed ? "" : aside.filename().string();
  }
  return "";
}

std::string refusalLine(const std::string& reason, const std::string& setAsideAs) {
  const std::string aside = setAsideAs.empty() ? "" : "; set aside as " + setAsideAs;
  return std::string(refusalStart) + reason + aside + std::string(refusalEnd);
}

void continueSavedGame(GameState& game, const PersistentState& saved) {
  static_cast<PersistentState&>(game) = saved;
  // As a board is loaded: the frame with its title on the page the board is composed on.
  game.screen.setPage(workPage);
  drawFrame(game.display);
  redrawBoard(game.display);
  showRetiredMessage(game);
  game.tickDueAt = game.screen.now();
}

bool keepGame(GameState& game) {
  const PersistentState& kept = game.keptAsItStood ? *game.keptAsItStood : game;
  if (!game.files.keepsGame || kept.boardFolder.path.empty()) return true;
  std::error_code ignored;
  if (kept.board.player.health <= 0) {
    std::filesystem::remove(game.files.save(), ignored);
    return true;
  }
  if (!kept.adventure.finished) return writeFileAtomically(game.files.save(), savedGameText(kept));
  // The save of the game in progress goes only once the finished game is kept.
  if (!writeFileAtomically(game.files.finishedSave(), savedGameText(kept))) return false;
  std::filesystem::remove(game.files.save(), ignored);
  return true;
}

}  // namespace tarn
