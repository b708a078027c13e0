/*
 * Turns a board into a plain run of values and back: version, name, player, cells, creatures,
 * items, objects. The values carry no labels, so reader and writer must keep the same order, down
 * to the fields of a record. Loading fills the board in place through one ValueReader, whose
 * position all the read functions share. Saving builds the whole text in memory before it is
 * handed over to be written.
 */
#include "board_file.h"

#include <algorithm>

#include "file_writing.h"
#include "text_values.h"

namespace tarn {

namespace {

// Cuts or pads to 15 characters: a name of 4 gains 11 spaces.
std::string fitName(std::string name) {
  name.resize(objectNameLength, ' ');
  return name;
}

// Reads a record count; records beyond the table are still read (so the file stays in step)
// but dropped. Returns how many records the file holds, never negative.
int readCount(ValueReader& in, int16_t& count, int tableSize) {
  // Starts from the count in memory, which stands if no number can be read. A file count of 60 for
  // a table of 50 stores 50 and returns 60; -3 gives 0 for both.
  int16_t wanted = count;
  in.readNumber(wanted);
  const int records = std::max<int>(wanted, 0);
  count = static_cast<int16_t>(std::min(records, tableSize));
  return records;
}

void readPlayer(ValueReader& in, PlayerState& player) {
  in.readNumber(player.x);
  in.readNumber(player.y);
  // Each coordinate is corrected by itself: 79, 5 becomes 1, 5. The player therefore starts on the
  // grid whatever the file holds.
  if (player.x < 1 || player.x > boardWidth) player.x = 1;
  if (player.y < 1 || player.y > boardHeight) player.y = 1;
  in.readNumber(player.health);
  in.readNumber(player.maxHealth);
  in.readNumber(player.ammo);
  in.readNumber(player.score);
  for (int slot = 1; slot <= keyColourCount; ++slot) in.readNumber(player.keys[slot]);
}

void readCells(ValueReader& in, Board& board, Program program, BoardLoadObserver* observer) {
  // The file runs along each row, though the array is indexed by column first; swapping these
  // loops would scramble the board.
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
  // The end of the file stops only the surplus records, so a huge count in a short file does not
  // keep the loop running. Slots inside the table are visited even then.
  for (int i = 1; i <= records && !(i > maxCreatures && in.atEnd()); ++i) {
    Creature spare;
    Creature& c = i <= maxCreatures ? board.creatures[i] : spare;
    // This is the order in the file, not that of the struct, and it must match boardFileText.
    for (int16_t* field :
         {&c.kind, &c.x, &c.y, &c.foreground, &c.background, &c.reserved1, &c.reserved2}) {
      in.readNumber(*field);
    }
    // Not stored in the file: each creature counted there is alive after a load.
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
  // A count of -1 or 0 reads no lines, and a count far beyond the text ends with the file.
  for (int line = 1; line <= object.lineCount && !in.atEnd(); ++line) {
    std::string text;
    // Lines past the table are read and dropped, so that the next object starts at its own name.
    if (in.readScriptLine(text) && line <= maxScriptLines) lines[line] = text;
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
      // A surplus object is read in full, script included, because its length is known only from
      // its own line count.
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
    // An empty slot has -1 here and writes no script lines, just its name and six numbers.
    const int lines = std::min<int>(object.lineCount, maxScriptLines);
    for (int line = 1; line <= lines; ++line) {
      out.writeText(scriptLineToWrite(board.scriptLines[i][line]));
    }
  }
}

}  // namespace

void loadBoard(Board& board, const std::string& path, Program program,
               BoardLoadObserver* observer) {
  loadBoard(board, openRegularFile(path, largestBoardFile), program, observer);
}

void loadBoard(Board& board, ReadableFile file, Program program, BoardLoadObserver* observer) {
  // Done before reading, so whatever the file does not supply keeps its reset value; the editor
  // keeps what it had.
  if (program == Program::Game) resetBoard(board, Program::Game);
  if (observer) observer->loadStarted();
  ValueReader in(std::move(file), largestBoardFile);
  float version = board.formatVersion;
  in.readReal(version);  // read and ignored
  in.readBoardText(board.boardName);
  if (observer) observer->titleRead();
  readPlayer(in, board.player);
  readCells(in, board, program, observer);
  readCreatures(in, board);
  readItems(in, board);
  readObjects(in, board);
  // Overrides the file's count, so slots the file did not mention are also written by the next
  // save.
  if (program == Program::Editor) board.objectCount = maxObjects;
  if (observer) observer->loadFinished();
}

std::string boardFileText(Board& board) {
  // This changes the board itself, not just the text: with 50 creatures the count stays at 20
  // afterwards, while the later slots keep their contents.
  if (board.creatureCount > savedCreatures) board.creatureCount = savedCreatures;
  ValueWriter out;
  out.writeReal(board.formatVersion);
  out.writeText(board.boardName);
  // Gems and torches are not written, and readPlayer expects none.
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

bool saveBoard(Board& board, const std::string& path, WrittenFile whose, WriteRefusal* refusal) {
  return writeFileAtomically(path, boardFileText(board), whose, refusal);
}

}  // namespace tarn
