// Writing a board as its plan: what stands on every cell, a symbol for each different content,
// then the header, the map, the legend and the objects as the reader takes them.
#include <algorithm>
#include <array>
#include <optional>

#include "board_plan.h"
#include "plan_words.h"
#include "world/text_values.h"

namespace tarn::plans {

namespace {

// Every printable character, in the order symbols are handed out once the usual one is taken.
constexpr std::string_view symbolPool =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "#*%^~=-+.:;,!?$&/\\()<>{}[]|_'\"`@ ";

// The board turned inside out, by cell instead of by list. Both indexes run from 1, so row 0 and
// column 0 stay unused. A cell names an object by its plan number, which is its place in
// objectSlots, and not by its slot on the board.
struct Contents {
  std::array<std::array<CellContent, boardHeight + 1>, boardWidth + 1> cells;
  std::vector<int> objectSlots;  // the slots kept, in order: object n is objectSlots[n - 1]
};

// A script is reason enough to keep an object that stands nowhere: it gets a number and its own
// section of the plan, though no cell of the map names it.
bool keepsObject(const BoardObject& object) {
  return onBoard(object.x, object.y) || object.lineCount > 0;
}

// Numbers the kept objects without gaps: when slot 2 is dropped, slots 1 and 3 become objects 1
// and 2. Slots are taken in rising order, so the first object listed in a cell has that cell's
// lowest number.
void gatherObjects(const Board& board, Contents& contents, PlanWriting& writing) {
  // The count comes from the board record, so it is capped at the table's size; a larger one would
  // run past the last slot.
  for (int slot = 1; slot <= std::min<int>(board.objectCount, maxObjects); ++slot) {
    const BoardObject& object = board.objects[slot];
    if (keepsObject(object)) {
      // Pushed before the cell is filled, because the list's size after the push is this object's
      // number.
      contents.objectSlots.push_back(slot);
      if (onBoard(object.x, object.y)) {
        contents.cells[object.x][object.y].objects.push_back(
            static_cast<int>(contents.objectSlots.size()));
      }
    } else if (objectSlotInUse(object)) {
      writing.leftOut.push_back("object " + std::to_string(slot) +
                                ", off the grid without a script");
    }
  }
}

// Passes over records of kind None without a report. One that has a kind but no place on the grid
// cannot be shown on a map, so it goes to leftOut by its record number and the rest carry on.
void gatherItemsAndCreatures(const Board& board, Contents& contents, PlanWriting& writing) {
  for (int i = 1; i <= std::min<int>(board.itemCount, maxItems); ++i) {
    const Item& item = board.items[i];
    if (item.kind == ItemKind::None) continue;
    if (!onBoard(item.x, item.y)) {
      writing.leftOut.push_back("item " + std::to_string(i) + ", off the grid");
      continue;
    }
    contents.cells[item.x][item.y].items.push_back(item);
  }
  for (int i = 1; i <= std::min<int>(board.creatureCount, maxCreatures); ++i) {
    const Creature& creature = board.creatures[i];
    if (creature.kind == CreatureKind::None) continue;
    if (!onBoard(creature.x, creature.y)) {
      writing.leftOut.push_back("creature " + std::to_string(i) + ", off the grid");
      continue;
    }
    contents.cells[creature.x][creature.y].creatures.push_back(creature);
  }
}

std::unique_ptr<Contents> gatherContents(const Board& board, PlanWriting& writing) {
  auto contents = std::make_unique<Contents>();
  for (int x = 1; x <= boardWidth; ++x) {
    for (int y = 1; y <= boardHeight; ++y) contents->cells[x][y].terrain = board.cells[x][y];
  }
  gatherObjects(board, *contents, writing);
  gatherItemsAndCreatures(board, *contents, writing);
  if (onBoard(board.player.x, board.player.y)) {
    contents->cells[board.player.x][board.player.y].player = true;
  }
  return contents;
}

// One letter for each key slot, in the order of keyWords: slot 3, yellow, gives 'Y' for a key and
// 'y' for a door. The orders must change together.
constexpr std::string_view keySymbols = "KGYWM";
constexpr std::string_view doorSymbols = "kgywm";

// Only a proposal, so clashes are allowed: a key whose colour has no slot asks for 'K' just as a
// blue one does, and giveSymbols finds another symbol for whichever comes second.
char itemSymbol(const Item& item) {
  const int keySlot = keySlotOfColour(item.foreground);
  switch (item.kind) {
    case ItemKind::Ammo:
      return 'a';
    case ItemKind::Torch:
      return 't';
    case ItemKind::Gem:
      return '*';
    case ItemKind::Key:
      return keySlot > 0 ? keySymbols[keySlot - 1] : 'K';
    case ItemKind::Door:
      return keySlot > 0 ? doorSymbols[keySlot - 1] : 'k';
    default:
      return 'i';
  }
}

// Colour plays no part here: a blue and a red normal wall both ask for '#'. A kind outside the
// list asks for 'T'.
char terrainSymbol(const Cell& cell) {
  constexpr std::array<std::pair<int16_t, char>, 9> symbols{{
      {TerrainKind::Space, ' '},
      {TerrainKind::Normal, '#'},
      {TerrainKind::Solid, 'S'},
      {TerrainKind::Fake, 'F'},
      {TerrainKind::Breakable, 'B'},
      {TerrainKind::Line, '-'},
      {TerrainKind::Water, '~'},
      {TerrainKind::DoubleLines, 'D'},
      {TerrainKind::Passage, '='},
  }};
  for (const auto& [kind, symbol] : symbols) {
    if (cell.kind == kind) return symbol;
  }
  return 'T';
}

// The symbol a content is usually given: for what on it a player notices first.
char usualSymbol(const CellContent& content) {
  // Object 1 asks for '0' and object 10 for '9'. From object 11 on there is no single digit left,
  // so the cell is judged by its player, creature, item or terrain instead.
  if (!content.objects.empty() && content.objects[0] <= 10)
    return static_cast<char>('0' + content.objects[0] - 1);
  if (content.player) return '@';
  if (!content.creatures.empty()) {
    const int16_t kind = content.creatures[0].kind;
    return kind == CreatureKind::Ruffian ? 'r' : kind == CreatureKind::Wanderer ? 'v' : 's';
  }
  if (!content.items.empty()) return itemSymbol(content.items[0]);
  return terrainSymbol(content.terrain);
}

// The legend and the taken marks change together, in give alone, which keeps a symbol from
// standing for two contents.
struct Symbols {
  std::vector<LegendEntry> legend;  // in the order the plan lists them
  std::array<bool, 128> taken{};

  std::optional<char> of(const CellContent& content) const {
    for (const LegendEntry& entry : legend) {
      if (entry.content == content) return entry.symbol;
    }
    return std::nullopt;
  }

  // Refuses, changing nothing, a symbol that is taken or outside ASCII. The cast comes first
  // because char may be signed: the byte 0xE9 would be a negative index, but as 233 it fails the
  // size test. It does not look for the content itself, so callers must not give one content
  // twice.
  bool give(char symbol, const CellContent& content) {
    const auto at = static_cast<unsigned char>(symbol);
    if (at >= taken.size() || taken[at]) return false;
    taken[at] = true;
    legend.push_back({symbol, content});
    return true;
  }
};

// The different contents, in the order the map meets them.
std::vector<CellContent> differentContents(const Contents& contents) {
  // Rows are the outer loop, so the order is that of reading: the top row from left to right, then
  // the next. It also decides which of two contents wins a symbol both ask for.
  std::vector<CellContent> found;
  for (int y = 1; y <= boardHeight; ++y) {
    for (int x = 1; x <= boardWidth; ++x) {
      const CellContent& content = contents.cells[x][y];
      if (std::find(found.begin(), found.end(), content) == found.end()) found.push_back(content);
    }
  }
  return found;
}

// Hands out symbols in three steps: those of the earlier plan, then the usual one, then the first
// free one of the pool. Returns false when a content still needs a symbol and all 95 of the pool
// are taken.
bool giveSymbols(const Contents& contents, const PlannedBoard* previous, Symbols& symbols) {
  const std::vector<CellContent> found = differentContents(contents);
  if (previous != nullptr) {
    // Goes first, so that a new content cannot take a symbol the earlier plan already used.
    // Entries whose content is gone from the board are passed over, which frees their symbols.
    for (const LegendEntry& entry : previous->legend) {
      if (std::find(found.begin(), found.end(), entry.content) != found.end()) {
        symbols.give(entry.symbol, entry.content);
      }
    }
  }
  for (const CellContent& content : found) {
    // The test with of must come before give, or a content kept from the earlier plan would be
    // listed twice. Of two differently coloured normal walls, the first met gets '#' and the
    // second 'A' if that is free. A pool letter may be another content's usual one, such as 'B'
    // for breakable; that content then draws from the pool too.
    if (symbols.of(content) || symbols.give(usualSymbol(content), content)) continue;
    const auto free = std::find_if(symbolPool.begin(), symbolPool.end(),
                                   [&](char c) { return !symbols.taken[c]; });
    if (free == symbolPool.end()) return false;
    symbols.give(*free, content);
  }
  return true;
}

// --- The text ---

std::string coloursText(int16_t foreground, int16_t background) {
  // The leading space belongs to the text, so callers append it directly. Yellow on black gives "
  // yellow", black on red gives " black on red", and black on black gives nothing.
  if (foreground == 0 && background == 0) return "";
  std::string text = " " + colourText(foreground);
  if (background != 0) text += " on " + colourText(background);
  return text;
}

// A kind without a word is written with the generic name and its number, as in "terrain 40", so
// that no kind is lost.
std::string kindText(std::span<const PlanWord> words, std::string_view generic, int16_t kind) {
  const std::string_view word = wordOfValue(words, kind);
  return word.empty() ? std::string(generic) + " " + std::to_string(kind) : std::string(word);
}

std::string contentText(const CellContent& content) {
  std::vector<std::string> things;
  const bool alone = content.items.empty() && content.creatures.empty() &&
                     content.objects.empty() && !content.player;
  // Default terrain goes unsaid beneath other things, so ammo on a plain cell is just "ammo". A
  // cell with nothing on it names its terrain even then, or its legend line would be empty.
  if (alone || content.terrain != Cell{}) {
    things.push_back(kindText(terrainWords(), "terrain", content.terrain.kind) +
                     coloursText(content.terrain.foreground, content.terrain.background));
  }
  for (const Item& item : content.items) {
    things.push_back(kindText(itemWords(), "item", item.kind) +
                     coloursText(item.foreground, item.background));
  }
  for (const Creature& creature : content.creatures) {
    things.push_back(kindText(creatureWords(), "creature", creature.kind) +
                     coloursText(creature.foreground, creature.background));
  }
  for (const int number : content.objects) things.push_back("object " + std::to_string(number));
  if (content.player) things.push_back("player");
  std::string text;
  for (const std::string& thing : things) text += (text.empty() ? "" : " + ") + thing;
  return text;
}

// Slots count from 1 and the words from 0, hence the minus one. With slots 1 and 3 held the result
// is " blue yellow", its leading space separating it from "keys".
std::string keysText(const PlayerState& player) {
  std::string text;
  for (int slot = 1; slot <= keyColourCount; ++slot) {
    if (player.keys[slot] == flagTrue) text += " " + std::string(keyWords()[slot - 1].word);
  }
  return text.empty() ? " none" : text;
}

// Of the earlier plan only the notes are carried over here; the title and the player's values come
// from the board, so an edit made there replaces what the old plan said.
void writeHeader(const Board& board, std::string_view fileName, const PlannedBoard* previous,
                 std::string& text) {
  text += std::string(planHeader) + "\n";
  if (previous != nullptr) {
    for (const std::string& note : previous->notes) text += note + "\n";
  }
  const PlayerState& p = board.player;
  text += "file " + std::string(fileName) + "\n";
  text += "title " + board.boardName + "\n";
  text += "health " + std::to_string(p.health) + " " + std::to_string(p.maxHealth) + "\n";
  text += "ammo " + std::to_string(p.ammo) + "\n";
  text += "score " + std::to_string(p.score) + "\n";
  text += "keys" + keysText(p) + "\n";
}

void writeMap(const Contents& contents, const Symbols& symbols, std::string& text) {
  text += "\nmap\n";
  for (int y = 1; y <= boardHeight; ++y) {
    text += '|';
    // The symbol is taken without a test, so giveSymbols must have succeeded for these same
    // contents first.
    for (int x = 1; x <= boardWidth; ++x) text += *symbols.of(contents.cells[x][y]);
    text += "|\n";
  }
  text += "\nlegend\n";
  for (const LegendEntry& entry : symbols.legend) {
    text += std::string("[") + entry.symbol + "] " + contentText(entry.content) + "\n";
  }
}

std::string trimmedName(std::string name) {
  // For a name that is empty or all blanks the search returns npos, and adding 1 wraps it to 0, so
  // the whole name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The number is the one the map's legend uses, the slot is where the board keeps the record; after
// a dropped object the two differ.
void writeObject(const Board& board, int number, int slot, std::string& text) {
  const BoardObject& object = board.objects[slot];
  const std::string name = trimmedName(object.name);
  text += "\nobject " + std::to_string(number) + (name.empty() ? "" : " " + name) + "\n";
  text += "glyph " + std::to_string(object.glyph) + "\n";
  // Unlike in the legend, the foreground is written even when both colours are black, so this line
  // has a value in every case.
  text += "colour " + colourText(object.foreground) +
          (object.background != 0 ? " on " + colourText(object.background) : "") + "\n";
  text += "script\n";
  for (int line = 1; line <= std::min<int>(object.lineCount, maxScriptLines); ++line) {
    const std::string& script = board.scriptLines[slot][line];
    // An empty line becomes a bare bar with no blank after it; a line of blanks keeps them behind
    // "| ".
    text += script.empty() ? "|\n" : "| " + script + "\n";
  }
}

}  // namespace

// Gathers, gives symbols, then writes, each step relying on the one before. Things left out do not
// make an error. When the symbols run out, the error is set and the text stays empty.
PlanWriting boardPlanText(const Board& board, std::string_view fileName,
                          const PlannedBoard* previous) {
  PlanWriting writing;
  const std::unique_ptr<Contents> contents = gatherContents(board, writing);
  Symbols symbols;
  if (!giveSymbols(*contents, previous, symbols)) {
    writing.error = "the board has more different cells than a plan has symbols";
    return writing;
  }
  writeHeader(board, fileName, previous, writing.text);
  writeMap(*contents, symbols, writing.text);
  for (size_t n = 0; n < contents->objectSlots.size(); ++n) {
    writeObject(board, static_cast<int>(n + 1), contents->objectSlots[n], writing.text);
  }
  // What the plan cannot hold (a control character in a title, a line cut short) is the
  // reader's to tell.
  const PlanReading check = readBoardPlan(writing.text);
  // The text is kept beside this error, so a caller must look at error before using it, as
  // writePlan does.
  if (!check.error.empty()) writing.error = "its plan would not read: " + check.error;
  return writing;
}

}  // namespace tarn::plans
