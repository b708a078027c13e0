// Reading a board's plan: line by line into the header values, the map's rows, the legend and
// the objects, then the map laid out into a board. The first fault ends the reading with its line.
#include <array>
#include <optional>

#include "board_plan.h"
#include "plan_words.h"
#include "world/board_file.h"
#include "world/file_reading.h"
#include "world/text_lines.h"
#include "world/text_values.h"

namespace tarn::plans {

namespace {

// An object as its lines give it, kept here until the whole plan is read. fillObjects copies it to
// the board, and placeContent sets placed so that a second cell naming the same object is refused.
struct ObjectPlan {
  std::string name;
  int16_t glyph = 0;
  Cell colours;  // foreground and background
  std::vector<std::string> script;
  bool placed = false;
};

// The row's line number is kept because a symbol the legend lacks is only noticed in layOutMap,
// after the reading by lines is over.
struct MapRow {
  std::string symbols;
  int line = 0;
};

// The part of the plan the current line belongs to. It decides what a line means: one that starts
// with "|" is a map row in Map, a script line in Script and an error elsewhere.
enum class Block { Header, Map, Legend, Object, Script };

// All that the line readers share. Each of them adds to it and returns false through fail, which
// leaves the reason in error.
struct ReadingState {
  PlannedBoard planned;
  std::vector<MapRow> rows;
  std::vector<ObjectPlan> objects;
  // Indexed by the symbol's character code; an empty slot is a symbol not given. planned.legend
  // holds the same entries in the order they were read.
  std::array<std::optional<CellContent>, 128> legend{};
  Block block = Block::Header;
  bool mapGiven = false;
  // True until the first line that is not a note. A blank line ends it too, and later notes are
  // skipped.
  bool headerNotes = true;
  std::vector<std::string> given;  // the header words met
  std::string error;
};

using Words = std::vector<std::string_view>;

// The words are views into text, so text must outlive them. Runs of blanks count as one separator.
Words splitWords(std::string_view text) {
  Words words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    // Trailing blanks leave start at the end of the text; without this test they would add an
    // empty word.
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

// A byte as a line on a terminal can show it: printable ASCII as itself, the others in hex.
std::string symbolText(char c) {
  // A plain char may be signed, and a negative value would make a wrong index into hex below. Byte
  // 0xe9 comes out as the four characters \xe9.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 32 && byte < 127) return std::string(1, c);
  constexpr char hex[] = "0123456789abcdef";
  return std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
}

// Run over whole messages at the end, so the readers can quote raw text from the plan in their
// errors. Text that symbolText already turned to hex passes unchanged.
std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) shown += c == '\t' ? std::string(1, c) : symbolText(c);
  return shown;
}

// Keeps the first problem, so a caller may add a general message after a more exact one without
// covering it. It returns false so that a reader can end with "return fail(...)".
bool fail(ReadingState& state, std::string problem) {
  if (state.error.empty()) state.error = std::move(problem);
  return false;
}

// A text a board file keeps as it is: no control characters, and no blanks at its ends, which
// the board file's reader drops.
bool keepableText(ReadingState& state, std::string_view text, size_t longest, const char* what) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 32 && c != '\t') || byte == 127) {
      return fail(state, std::string(what) + " holds a control character");
    }
  }
  // front() and back() must not be called on an empty view, so the emptiness test comes first; an
  // empty text passes.
  if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ')) {
    return fail(state,
                std::string(what) + " begins or ends with a blank, which a board file drops");
  }
  if (text.size() > longest) {
    return fail(state,
                std::string(what) + " is longer than " + std::to_string(longest) + " characters");
  }
  return true;
}

// words[0] is the word that opens the line, hence the one extra: "health 100 100" is three words
// for two targets. Targets before a bad number are already written by then, which does no harm
// because a failed reading hands out no board.
bool readNumbers(ReadingState& state, const Words& words, std::span<int16_t*> into) {
  if (words.size() != into.size() + 1) {
    return fail(state, std::string(words[0]) + " takes " + std::to_string(into.size()) +
                           (into.size() == 1 ? " number" : " numbers"));
  }
  for (size_t i = 0; i < into.size(); ++i) {
    const auto value = readRecordNumber(words[i + 1]);
    if (!value)
      return fail(state, "\"" + std::string(words[i + 1]) + "\" is no number of -32768..32767");
    *into[i] = *value;
  }
  return true;
}

// The size test refuses a bare ".tbk", and a slash is refused because the plan names a file
// without its folder.
bool isBoardFileName(std::string_view name) {
  return name.size() > 4 && (name.ends_with(".tbk") || name.ends_with(".tmk")) &&
         name.find('/') == std::string_view::npos;
}

// "none" counts only when it stands alone. A key named twice is found by its slot already holding
// flagTrue, so the slots must not hold that value before this line is read.
bool readKeys(ReadingState& state, const Words& words) {
  PlayerState& player = state.planned.board->player;
  if (words.size() == 2 && words[1] == "none") return true;
  if (words.size() < 2) return fail(state, "keys takes \"none\" or the key colours held");
  for (size_t i = 1; i < words.size(); ++i) {
    const auto colour = valueOfWord(keyWords(), words[i]);
    if (!colour) return fail(state, "\"" + std::string(words[i]) + "\" is no key colour");
    int16_t& held = player.keys[keySlotOfColour(*colour)];
    if (held == flagTrue) return fail(state, "the " + std::string(words[i]) + " key is held twice");
    held = flagTrue;
  }
  return true;
}

// The header's lines, each given once.
bool readHeaderLine(ReadingState& state, std::string_view word, std::string_view rest,
                    const Words& words) {
  Board& board = *state.planned.board;
  if (word == "file") {
    if (!keepableText(state, rest, maxValueLength, "the file's name")) return false;
    if (!isBoardFileName(rest)) return fail(state, "file takes a board file's name (.tbk or .tmk)");
    state.planned.fileName = std::string(rest);
    return true;
  }
  // Names and titles are taken from rest and not from words, so blanks inside them stay as
  // written. Only one character after the word is cut off, so a second blank there makes the text
  // begin with a blank and is refused.
  if (word == "title") {
    if (!keepableText(state, rest, maxValueLength, "the title")) return false;
    board.boardName = std::string(rest);
    return true;
  }
  if (word == "health") {
    std::array<int16_t*, 2> into{&board.player.health, &board.player.maxHealth};
    return readNumbers(state, words, into);
  }
  if (word == "ammo") {
    std::array<int16_t*, 1> into{&board.player.ammo};
    return readNumbers(state, words, into);
  }
  if (word == "score") {
    std::array<int16_t*, 1> into{&board.player.score};
    return readNumbers(state, words, into);
  }
  if (word == "keys") return readKeys(state, words);
  return fail(state, "\"" + std::string(word) + "\" is no word of a plan");
}

// Takes no words (0 on 0), one word (a foreground on 0) or three with "on" in the middle. Two
// words, or more than three, are refused. An empty result means that the error is already set.
std::optional<Cell> readColours(ReadingState& state, std::span<const std::string_view> words) {
  Cell colours{0, 0, 0};
  if (words.empty()) return colours;
  const auto foreground = readColour(words[0]);
  if (!foreground) {
    fail(state, "\"" + std::string(words[0]) + "\" is no colour");
    return std::nullopt;
  }
  colours.foreground = *foreground;
  if (words.size() == 1) return colours;
  const auto background =
      words.size() == 3 && words[1] == "on" ? readColour(words[2]) : std::nullopt;
  if (!background) {
    fail(state, "a colour is followed by nothing or by \"on\" and a colour");
    return std::nullopt;
  }
  colours.background = *background;
  return colours;
}

// "ruffian light-red" or "creature 7 light-red": the kind, and the words after it.
struct KindAndRest {
  int16_t kind = 0;
  std::span<const std::string_view> rest;
};

// An empty result has two meanings: without an error the word is not of this table and the caller
// tries the next one; with an error the generic word lacked a valid number. words must not be
// empty.
std::optional<KindAndRest> readKind(ReadingState& state, std::span<const std::string_view> words,
                                    std::span<const PlanWord> table, std::string_view generic) {
  if (const auto named = valueOfWord(table, words[0])) return KindAndRest{*named, words.subspan(1)};
  if (words[0] != generic) return std::nullopt;
  const auto number = words.size() > 1 ? readRecordNumber(words[1]) : std::nullopt;
  if (!number) {
    fail(state, std::string(generic) + " takes the number of its kind");
    return std::nullopt;
  }
  return KindAndRest{*number, words.subspan(2)};
}

// Only the lower bound can be checked here, because the objects usually follow the legend;
// placeContent checks that the number exists.
bool readObjectThing(ReadingState& state, std::span<const std::string_view> words,
                     CellContent& content) {
  const auto number = words.size() == 2 ? readRecordNumber(words[1]) : std::nullopt;
  if (!number || *number < 1) return fail(state, "object takes the number of an object below");
  content.objects.push_back(*number);
  return true;
}

// The flag is needed because a cell that was given space cannot be told by its content from one
// given no terrain, and "space + normal" must fail.
bool readTerrainThing(ReadingState& state, const KindAndRest& kind, bool& terrainGiven,
                      CellContent& content) {
  if (terrainGiven) return fail(state, "a cell has one terrain");
  terrainGiven = true;
  const auto colours = readColours(state, kind.rest);
  if (!colours) return false;
  content.terrain = Cell{kind.kind, colours->foreground, colours->background};
  return true;
}

// One thing of a legend entry: terrain, an item, a creature, an object or the player.
bool readThing(ReadingState& state, std::span<const std::string_view> words, bool& terrainGiven,
               CellContent& content) {
  // An empty thing comes from a "+" at either end, from two in a row, or from a legend line with
  // nothing after its symbol. The readers below rely on words[0] being there.
  if (words.empty()) return fail(state, "\"+\" stands between two things");
  if (words[0] == "player") {
    if (words.size() != 1 || content.player) return fail(state, "player stands alone, once");
    content.player = true;
    return true;
  }
  if (words[0] == "object") return readObjectThing(state, words, content);
  if (const auto kind = readKind(state, words, terrainWords(), "terrain")) {
    return readTerrainThing(state, *kind, terrainGiven, content);
  }
  if (const auto kind = readKind(state, words, itemWords(), "item")) {
    const auto colours = readColours(state, kind->rest);
    if (!colours) return false;
    // The item has no place yet; placeContent sets x and y on a copy for each cell that shows the
    // symbol.
    content.items.push_back(Item{colours->foreground, colours->background, 0, 0, kind->kind});
    return true;
  }
  if (const auto kind = readKind(state, words, creatureWords(), "creature")) {
    const auto colours = readColours(state, kind->rest);
    if (!colours) return false;
    Creature creature;
    creature.alive = 1;
    creature.kind = kind->kind;
    creature.foreground = colours->foreground;
    creature.background = colours->background;
    content.creatures.push_back(creature);
    return true;
  }
  // readKind may have failed on a generic word such as "item" without a number. The later tables
  // did not match it either, and its error is the one to report.
  if (!state.error.empty()) return false;
  return fail(state, "\"" + std::string(words[0]) + "\" is no terrain, item, creature or object");
}

// The brackets are found by position, so "[" and "]" can be symbols themselves, and so can a
// blank. The length test must come first, as it covers the characters read at 2 and 3.
bool readLegendLine(ReadingState& state, std::string_view line) {
  if (line.size() < 4 || line[2] != ']' || line[3] != ' ') {
    return fail(state, "a legend line is \"[<symbol>] <what stands there>\"");
  }
  const auto symbol = static_cast<unsigned char>(line[1]);
  if (symbol < 32 || symbol > 126) return fail(state, "a map symbol is a printable character");
  if (state.legend[symbol])
    return fail(state, "the legend gives [" + symbolText(line[1]) + "] twice");
  const Words words = splitWords(line.substr(4));
  CellContent content;
  bool terrainGiven = false;
  size_t start = 0;
  // Runs one step past the last word so that the last thing is read without a "+" after it. For
  // "fake green + gem cyan", at 2 reads words 0 and 1 and sets start to 3, then at 5 reads words 3
  // and 4.
  for (size_t at = 0; at <= words.size(); ++at) {
    if (at < words.size() && words[at] != "+") continue;
    const std::span<const std::string_view> thing(words.data() + start, at - start);
    if (!readThing(state, thing, terrainGiven, content)) return false;
    start = at + 1;
  }
  // Stored twice: by symbol for looking up map cells, and in order for writing the plan anew.
  state.legend[symbol] = content;
  state.planned.legend.push_back({static_cast<char>(symbol), content});
  return true;
}

bool readRow(ReadingState& state, std::string_view line, int lineNumber) {
  if (state.block == Block::Script) {
    // Drops the bar and one blank after it, so any further blank is part of the text and
    // keepableText refuses it. "|" alone gives an empty line.
    const std::string_view text = line.substr(line.starts_with("| ") ? 2 : 1);
    if (!keepableText(state, text, maxValueLength, "a script line")) return false;
    std::vector<std::string>& script = state.objects.back().script;
    // Tested before adding, so a script never outgrows the lines that fillObjects copies into the
    // board.
    if (script.size() == maxScriptLines) {
      return fail(state, "a script holds " + std::to_string(maxScriptLines) + " lines");
    }
    script.emplace_back(text);
    return true;
  }
  if (state.block != Block::Map) return fail(state, "a row stands outside the map and the scripts");
  if (state.rows.size() == boardHeight)
    return fail(state, "the map has " + std::to_string(boardHeight) + " rows");
  // The two extra characters are the bars. Only the last character is checked as a bar, so "|" may
  // also be a map symbol. layOutMap relies on this exact width.
  if (line.size() != boardWidth + 2 || line.back() != '|') {
    return fail(state, "a map row is " + std::to_string(boardWidth) + " symbols between bars");
  }
  state.rows.push_back({std::string(line.substr(1, boardWidth)), lineNumber});
  return true;
}

// Called only in the Object and Script blocks, which are reached through startObject, so there is
// an object for back() to return.
bool readObjectLine(ReadingState& state, std::string_view word, const Words& words) {
  ObjectPlan& object = state.objects.back();
  if (word == "glyph") {
    const auto glyph = words.size() == 2 ? readRecordNumber(words[1]) : std::nullopt;
    if (!glyph || *glyph < 0 || *glyph > 255)
      return fail(state, "glyph takes a character code 0..255");
    object.glyph = *glyph;
    return true;
  }
  if (word == "colour") {
    // readColours takes no words as 0 on 0, so a bare "colour" has to be caught here. If
    // readColours failed, its own message stands and the one below is ignored.
    const auto colours =
        words.size() > 1 ? readColours(state, std::span(words).subspan(1)) : std::nullopt;
    if (!colours) return fail(state, "colour takes a colour, and \"on\" and a background");
    object.colours = *colours;
    return true;
  }
  if (word == "script") {
    state.block = Block::Script;
    return true;
  }
  return fail(state, "\"" + std::string(word) + "\" is no word of an object");
}

// Numbers must run from 1 without gaps, which makes object n the entry n - 1 of state.objects and
// slot n of the board.
bool startObject(ReadingState& state, const Words& words, std::string_view line) {
  const auto number = words.size() > 1 ? readRecordNumber(words[1]) : std::nullopt;
  const int next = static_cast<int>(state.objects.size()) + 1;
  if (!number || *number != next)
    return fail(state, "the next object is object " + std::to_string(next));
  if (next > maxObjects)
    return fail(state, "a board holds " + std::to_string(maxObjects) + " objects");
  // The name is cut from the line itself to keep the blanks inside it. In "object 1 Hermit" the
  // number is at 7, nameAt is 8 and the name starts at 9; in "object 1" nameAt is the line's end
  // and the name is empty.
  const size_t nameAt = line.find(words[1]) + words[1].size();
  const std::string_view name = nameAt < line.size() ? line.substr(nameAt + 1) : std::string_view{};
  if (!keepableText(state, name, objectNameLength, "an object's name")) return false;
  ObjectPlan object;
  object.name = std::string(name);
  state.objects.push_back(std::move(object));
  state.block = Block::Object;
  return true;
}

// The line must not be blank or begin with a blank: words[0] is used unchecked, and rest is
// counted from the line's start.
bool readWordLine(ReadingState& state, std::string_view line) {
  const Words words = splitWords(line);
  const std::string_view word = words[0];
  const std::string_view rest = line.size() > word.size() ? line.substr(word.size() + 1) : "";
  // These two words, like "object", are taken in any block, so the legend may come before the map.
  if (word == "map" || word == "legend") {
    if (words.size() != 1) return fail(state, std::string(word) + " stands alone on its line");
    if (word == "map" && state.mapGiven) return fail(state, "the plan has one map");
    state.mapGiven = state.mapGiven || word == "map";
    state.block = word == "map" ? Block::Map : Block::Legend;
    return true;
  }
  if (word == "object") return startObject(state, words, line);
  if (state.block == Block::Object || state.block == Block::Script) {
    return readObjectLine(state, word, words);
  }
  // Only the Map and Legend blocks get here, and the header cannot be taken up again after them.
  if (state.block != Block::Header)
    return fail(state, "\"" + std::string(word) + "\" stands after the header");
  for (const std::string& met : state.given) {
    if (met == word) return fail(state, std::string(word) + " is given twice");
  }
  state.given.emplace_back(word);
  return readHeaderLine(state, word, rest, words);
}

// Holds every word that readWordLine, readHeaderLine and readObjectLine know. A new word must be
// added here too, or it would be refused when it follows a script.
bool isPlanWord(std::string_view word) {
  for (const std::string_view planWord : {"file", "title", "health", "ammo", "score", "keys", "map",
                                          "legend", "object", "glyph", "colour", "script"}) {
    if (word == planWord) return true;
  }
  return false;
}

// "#" alone or "# " and a note: never a script command, which a script line without its bar
// would be.
bool isNote(std::string_view line) {
  return line == "#" || line.starts_with("# ");
}

bool isBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Blank lines and notes are taken before the block is looked at, so they may stand anywhere. A
// blank line leaves the block as it is, so a script goes on after it.
bool readPlanLine(ReadingState& state, std::string_view line, int lineNumber) {
  if (isBlankLine(line)) {
    state.headerNotes = false;
    return true;
  }
  if (isNote(line)) {
    if (state.headerNotes) state.planned.notes.emplace_back(line);
    // A note closes the script: a "|" line after it is refused until another "script" line, which
    // goes on adding to the same object's script.
    if (state.block == Block::Script) state.block = Block::Object;
    return true;
  }
  state.headerNotes = false;
  if (line.starts_with('|')) return readRow(state, line, lineNumber);
  if (line.front() == ' ' || line.front() == '\t') return fail(state, "a line begins with a blank");
  if (line.starts_with('[')) {
    if (state.block != Block::Legend) return fail(state, "a legend line stands outside the legend");
    return readLegendLine(state, line);
  }
  if (state.block == Block::Script) {
    // Only a word of the plan ends a script; anything else is a script line without its bar.
    if (!isPlanWord(splitWords(line)[0])) return fail(state, "a script line starts with \"| \"");
    // The object stays open after its script, so "glyph" or "colour" may still follow and belong
    // to it.
    state.block = Block::Object;
  }
  return readWordLine(state, line);
}

// --- Laying the map out ---

bool placeContent(ReadingState& state, const CellContent& content, int x, int y) {
  Board& board = *state.planned.board;
  board.cells[x][y] = content.terrain;
  // Works on a copy, so the legend's entry stays without a place and can serve many cells.
  for (Item item : content.items) {
    if (board.itemCount == maxItems)
      return fail(state, "the map holds more than " + std::to_string(maxItems) + " items");
    item.x = static_cast<int16_t>(x);
    item.y = static_cast<int16_t>(y);
    // The count goes up first, so the first item lands in slot 1 and the count is also the last
    // slot used. The test above must therefore come before this. Creatures go the same way.
    board.items[++board.itemCount] = item;
  }
  for (Creature creature : content.creatures) {
    if (board.creatureCount == savedCreatures) {
      return fail(state, "the map holds more than " + std::to_string(savedCreatures) +
                             " creatures, which a board file keeps");
    }
    creature.x = static_cast<int16_t>(x);
    creature.y = static_cast<int16_t>(y);
    board.creatures[++board.creatureCount] = creature;
  }
  for (const int number : content.objects) {
    // All objects have been read by now, so the upper bound is known; readObjectThing has already
    // refused numbers below 1.
    if (number > static_cast<int>(state.objects.size())) {
      return fail(state,
                  "the legend names object " + std::to_string(number) + ", which the plan lacks");
    }
    ObjectPlan& object = state.objects[number - 1];
    if (object.placed)
      return fail(state, "object " + std::to_string(number) + " stands on the map twice");
    object.placed = true;
    board.objects[number].x = static_cast<int16_t>(x);
    board.objects[number].y = static_cast<int16_t>(y);
  }
  if (content.player) {
    // Columns start at 1, so x of 0 means that no start has been met. layOutMap clears it before
    // the first cell.
    if (board.player.x != 0) return fail(state, "the map has two player's starts");
    board.player.x = static_cast<int16_t>(x);
    board.player.y = static_cast<int16_t>(y);
  }
  return true;
}

// Entry i goes to slot i + 1, and script lines count from 1 as well: the first line of object 1 is
// scriptLines[1][1]. The places on the map are left to placeContent.
void fillObjects(ReadingState& state) {
  Board& board = *state.planned.board;
  board.objectCount = static_cast<int16_t>(state.objects.size());
  for (size_t i = 0; i < state.objects.size(); ++i) {
    const ObjectPlan& plan = state.objects[i];
    BoardObject& object = board.objects[i + 1];
    object.name = plan.name;
    // Pads the name with blanks to its full length. It never cuts, because startObject has refused
    // longer names.
    object.name.resize(objectNameLength, ' ');
    object.glyph = plan.glyph;
    object.foreground = plan.colours.foreground;
    object.background = plan.colours.background;
    object.active = 1;
    object.lineCount = static_cast<int16_t>(plan.script.size());
    for (size_t line = 0; line < plan.script.size(); ++line) {
      board.scriptLines[i + 1][line + 1] = plan.script[line];
    }
  }
}

bool layOutMap(ReadingState& state) {
  Board& board = *state.planned.board;
  // The counts and the player's column must start at 0, since placeContent counts up from them and
  // takes any other x as a start already found.
  board.itemCount = 0;
  board.creatureCount = 0;
  board.player.x = 0;
  fillObjects(state);
  // The rows must be the outer loop: slots are handed out in the order cells are visited, so
  // swapping the loops would renumber items and creatures.
  for (int y = 1; y <= boardHeight; ++y) {
    const MapRow& row = state.rows[y - 1];
    for (int x = 1; x <= boardWidth; ++x) {
      const auto symbol = static_cast<unsigned char>(row.symbols[x - 1]);
      // The legend has 128 slots, so a higher byte must not index it and is reported as lacking.
      // The choice yields a temporary copy, which the reference keeps alive to the end of the
      // loop's body.
      const std::optional<CellContent>& content =
          symbol < 128 ? state.legend[symbol] : std::nullopt;
      if (!content) {
        return fail(state, "line " + std::to_string(row.line) + ": the legend lacks [" +
                               symbolText(row.symbols[x - 1]) + "]");
      }
      if (!placeContent(state, *content, x, y)) return false;
    }
  }
  if (board.player.x == 0) return fail(state, "the map has no player's start");
  return true;
}

// Checks what can only be known once all lines are read. layOutMap indexes the rows without a
// test, so their number must be checked before it; a plan without a map fails here with 0 rows.
bool finishPlan(ReadingState& state) {
  if (state.planned.fileName.empty()) return fail(state, "the plan names no file");
  if (state.rows.size() != boardHeight) {
    return fail(state, "the map has " + std::to_string(state.rows.size()) + " rows of " +
                           std::to_string(boardHeight));
  }
  return layOutMap(state);
}

}  // namespace

// Items and creatures alike by what a plan says of them: their kind and colours, not their place.
bool CellContent::operator==(const CellContent& other) const {
  const auto sameLooks = [](const auto& a, const auto& b) {
    // Both ends of each list are given, so lists of different length are unequal instead of being
    // read past the end. Order counts: "gem + torch" is not the same content as "torch + gem".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
      return p.kind == q.kind && p.foreground == q.foreground && p.background == q.background;
    });
  };
  return terrain == other.terrain && sameLooks(items, other.items) &&
         sameLooks(creatures, other.creatures) && objects == other.objects &&
         player == other.player;
}

// Hands out either a whole board or an error with an empty plan, never a board half read.
PlanReading readBoardPlan(std::string_view text) {
  ReadingState state;
  state.planned.board = std::make_unique<Board>();
  resetBoard(*state.planned.board, Program::Game);
  const std::vector<std::string_view> lines = textLines(text);
  if (lines.empty() || lines[0] != planHeader) {
    return {{}, "line 1: a plan begins with \"" + std::string(planHeader) + "\""};
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!readPlanLine(state, lines[i], static_cast<int>(i + 1))) {
      return {{}, printable("line " + std::to_string(i + 1) + ": " + state.error)};
    }
  }
  // Faults found here belong to the plan as a whole and get no line number, except a symbol
  // missing from the legend, whose message brings its own.
  if (!finishPlan(state)) return {{}, printable(state.error)};
  return {std::move(state.planned), ""};
}

PlanReading readBoardPlanFile(const std::string& path) {
  FileRefusal refusal;
  const std::optional<std::string> text = readRegularFile(path, largestPlanFile, &refusal);
  if (!text) return {{}, printable(path) + " " + refusal.why};
  PlanReading reading = readBoardPlan(*text);
  if (!reading.error.empty()) reading.error = printable(path) + ", " + reading.error;
  return reading;
}

}  // namespace tarn::plans
