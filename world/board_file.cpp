#include "board_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "text_values.h"

namespace tarn {

namespace {

namespace fs = std::filesystem;

std::string fitName(std::string name) {
  name.resize(objectNameLength, ' ');
  return name;
}

// Reads a record count; records beyond the table are still read (so the file stays in step)
// but dropped. Returns how many records the file holds, never negative.
int readCount(ValueReader& in, int16_t& count, int tableSize) {
  int16_t wanted = count;
  in.readNumber(wanted);
  const int records = std::max<int>(wanted, 0);
  count = static_cast<int16_t>(std::min(records, tableSize));
  return records;
}

void readPlayer(ValueReader& in, PlayerState& player) {
  in.readNumber(player.x);
  in.readNumber(player.y);
  if (player.x < 1 || player.x > boardWidth) player.x = 1;
  if (player.y < 1 || player.y > boardHeight) player.y = 1;
  in.readNumber(player.health);
  in.readNumber(player.maxHealth);
  in.readNumber(player.ammo);
  in.readNumber(player.score);
  for (int slot = 1; slot <= keyColourCount; ++slot) in.readNumber(player.keys[slot]);
}

void readCells(ValueReader& in, Board& board, Program program, BoardLoadObserver* observer) {
  for (int y = 1; y <= boardHeight; ++y) {
    for (int x = 1; x <= boardWidth; ++x) {
      Cell& cell = board.cells[x][y];
      in.readNumber(cell.kind);
      in.readNumber(cell.foreground);
      in.readNumber(cell.background);
    }
    if (program == Program::Game && observer) observer->rowRead(y);
  }
}

void readCreatures(ValueReader& in, Board& board) {
  const int records = readCount(in, board.creatureCount, maxCreatures);
  for (int i = 1; i <= records && !(i > maxCreatures && in.atEnd()); ++i) {
    Creature spare;
    Creature& c = i <= maxCreatures ? board.creatures[i] : spare;
    for (int16_t* field :
         {&c.kind, &c.x, &c.y, &c.foreground, &c.background, &c.reserved1, &c.reserved2}) {
      in.readNumber(*field);
    }
    c.alive = 1;
  }
}

void readItems(ValueReader& in, Board& board) {
  const int records = readCount(in, board.itemCount, maxItems);
  for (int i = 1; i <= records && !(i > maxItems && in.atEnd()); ++i) {
    Item spare;
    Item& item = i <= maxItems ? board.items[i] : spare;
    for (int16_t* field : {&item.kind, &item.x, &item.y, &item.foreground, &item.background}) {
      in.readNumber(*field);
    }
  }
}

void readObject(ValueReader& in, BoardObject& object,
                std::array<std::string, maxScriptLines + 1>& lines) {
  std::string name = object.name;
  in.readBoardText(name);
  object.name = fitName(name);
  for (int16_t* field : {&object.x, &object.y, &object.foreground, &object.background,
                         &object.glyph, &object.lineCount}) {
    in.readNumber(*field);
  }
  for (int line = 1; line <= object.lineCount && !in.atEnd(); ++line) {
    std::string text;
    if (in.readBoardText(text) && line <= maxScriptLines) lines[line] = text;
  }
  object.lineCount = std::min<int16_t>(object.lineCount, maxScriptLines);
  object.active = 1;
}

void readObjects(ValueReader& in, Board& board) {
  const int records = readCount(in, board.objectCount, maxObjects);
  for (int i = 1; i <= records && !(i > maxObjects && in.atEnd()); ++i) {
    if (i <= maxObjects) {
      readObject(in, board.objects[i], board.scriptLines[i]);
    } else {
      BoardObject spare;
      std::array<std::string, maxScriptLines + 1> spareLines;
      readObject(in, spare, spareLines);
    }
  }
}

void writeObjects(ValueWriter& out, const Board& board) {
  const int count = std::clamp<int>(board.objectCount, 0, maxObjects);
  out.writeNumber(board.objectCount);
  for (int i = 1; i <= count; ++i) {
    const BoardObject& object = board.objects[i];
    out.writeText(fitName(object.name));
    for (long value : {object.x, object.y, object.foreground, object.background, object.glyph,
                       object.lineCount}) {
      out.writeNumber(value);
    }
    const int lines = std::min<int>(object.lineCount, maxScriptLines);
    for (int line = 1; line <= lines; ++line) out.writeText(board.scriptLines[i][line]);
  }
}

// A save writes the whole file as ".tarnwick-save-<process id>.tmp" in the board's folder and
// renames it over the board only once it is complete. A save killed before that leaves its
// scratch file behind, which the next save in that folder removes once its process has ended.
constexpr std::string_view scratchPrefix = ".tarnwick-save-";
constexpr std::string_view scratchSuffix = ".tmp";

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string scratchName(pid_t owner) {
  return std::string(scratchPrefix) + std::to_string(owner) + std::string(scratchSuffix);
}

// The process that wrote a scratch file, or 0 for a file of any other name.
pid_t scratchOwner(const std::string& name) {
  if (!name.starts_with(scratchPrefix) || !name.ends_with(scratchSuffix)) return 0;
  const std::string digits =
      name.substr(scratchPrefix.size(), name.size() - scratchPrefix.size() - scratchSuffix.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(digits));
}

bool processEnded(pid_t owner) {
  return kill(owner, 0) != 0 && errno == ESRCH;
}

void removeAbandonedScratchFiles(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const pid_t owner = scratchOwner(it->path().filename().string());
    std::error_code ignored;
    if (owner > 0 && owner != getpid() && processEnded(owner)) fs::remove(it->path(), ignored);
  }
}

bool writeAll(int fd, const std::string& content) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// A full disk or a folder that cannot be written fails here, before the board's file is touched.
bool writeFileAtomically(const std::string& path, const std::string& content) {
  const std::string folder = folderOf(path);
  removeAbandonedScratchFiles(folder);
  const std::string scratch = folder + scratchName(getpid());
  unlink(scratch.c_str());  // this process's own, should an earlier removal have failed
  const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, content) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && std::rename(scratch.c_str(), path.c_str()) == 0;
  if (!ok) unlink(scratch.c_str());
  return ok;
}

void loadBoard(Board& board, const std::string& path, Program program,
               BoardLoadObserver* observer) {
  if (program == Program::Game) resetBoard(board, Program::Game);
  if (observer) observer->loadStarted();
  ValueReader in = ValueReader::fromFile(path);
  float version = board.formatVersion;
  in.readReal(version);  // read and ignored
  in.readBoardText(board.boardName);
  if (observer) observer->titleRead();
  readPlayer(in, board.player);
  readCells(in, board, program, observer);
  readCreatures(in, board);
  readItems(in, board);
  readObjects(in, board);
  if (program == Program::Editor) board.objectCount = maxObjects;
  if (observer) observer->loadFinished();
}

std::string boardFileText(Board& board) {
  if (board.creatureCount > 20) board.creatureCount = 20;
  ValueWriter out;
  out.writeReal(board.formatVersion);
  out.writeText(board.boardName);
  const PlayerState& player = board.player;
  for (long value :
       {player.x, player.y, player.health, player.maxHealth, player.ammo, player.score}) {
    out.writeNumber(value);
  }
  for (int slot = 1; slot <= keyColourCount; ++slot) out.writeNumber(player.keys[slot]);
  for (int y = 1; y <= boardHeight; ++y) {
    for (int x = 1; x <= boardWidth; ++x) {
      const Cell& cell = board.cells[x][y];
      for (long value : {cell.kind, cell.foreground, cell.background}) out.writeNumber(value);
    }
  }
  out.writeNumber(board.creatureCount);
  for (int i = 1; i <= board.creatureCount; ++i) {
    const Creature& c = board.creatures[i];
    for (long value : {c.kind, c.x, c.y, c.foreground, c.background, c.reserved1, c.reserved2}) {
      out.writeNumber(value);
    }
  }
  out.writeNumber(board.itemCount);
  for (int i = 1; i <= std::min<int>(board.itemCount, maxItems); ++i) {
    const Item& item = board.items[i];
    for (long value : {item.kind, item.x, item.y, item.foreground, item.background}) {
      out.writeNumber(value);
    }
  }
  writeObjects(out, board);
  return out.content();
}

bool saveBoard(Board& board, const std::string& path) {
  return writeFileAtomically(path, boardFileText(board));
}

}  // namespace tarn
