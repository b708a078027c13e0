/*
 * Turns a script line into a command form or a filled-in order, without changing any game state. A
 * caller lowers the line with lowerScriptLine, finds its form with commandFor and passes it to the
 * matching reader, which takes the arguments from set columns; only the board name is read from
 * the line as written. Malformed arguments raise no error: they leave the order's defaults, and
 * its flags tell what was recognised. Words and names in the results are views, so the line they
 * were read from must outlive them.
 */
#include "script_language.h"

#include <algorithm>
#include <array>

#include "script_lines.h"
#include "world/text_values.h"

namespace tarn {

namespace {

using C = ScriptCommand;

// An Is row admits nothing after its text, so "/n " falls through to otherLine, while a StartsWith
// row also takes longer words: "#putter" is a Put. Texts must be lower case, as they are compared
// with a lowered line.
constexpr std::array<CommandForm, 22> commandForms{{
    {Match::Is, ";touch", C::EventLabel},
    {Match::Is, ":touch", C::EventLabel},
    {Match::Is, ";shot", C::EventLabel},
    {Match::Is, ":shot", C::EventLabel},
    {Match::Is, "#zap touch", C::ZapTouch},
    {Match::StartsWith, "#put", C::Put},
    {Match::StartsWith, "#give", C::Give},
    {Match::StartsWith, "#cycle", C::Cycle},
    {Match::StartsWith, "#board", C::Board},
    {Match::Is, "/n", C::Move, true, 0, -1},
    {Match::Is, "/u", C::Move, true, 0, -1},
    {Match::Is, "/s", C::Move, true, 0, 1},
    {Match::Is, "/d", C::Move, true, 0, 1},
    {Match::Is, "/e", C::Move, true, 1, 0},
    {Match::Is, "/r", C::Move, true, 1, 0},
    {Match::Is, "/w", C::Move, true, -1, 0},
    {Match::Is, "/l", C::Move, true, -1, 0},
    {Match::Is, "/i", C::Pause},
    {Match::Is, "#end", C::End},
    {Match::Is, "#die", C::Die},
    {Match::Is, "#win", C::Win},
    {Match::StartsWith, "$", C::TextLine, false},
}};

// Kept out of commandForms because its text is empty. Its servesEvents stays true, so only "$"
// lines hold back pending events.
constexpr CommandForm otherLine{Match::Is, "", C::Other};

struct LookAlikeStart {
  std::string_view start;
  ScriptCommand command;
};

constexpr std::array<LookAlikeStart, 4> lookAlikeStarts{{
    {"/", C::Move},
    {"#zap", C::ZapTouch},
    {";", C::EventLabel},
    {":", C::EventLabel},
}};

// Every form has a first letter to look at.
constexpr bool everyFormHasText() {
  for (const CommandForm& form : commandForms) {
    if (form.text.empty()) return false;
  }
  return true;
}
// matches reads text[0] unchecked, which this makes valid. It also stops the build when the
// array's size exceeds its rows, since the leftover entries have empty text.
static_assert(everyFormHasText());

// The first letters first: a script's every step looks its line up here.
bool matches(const CommandForm& form, std::string_view line) {
  // The empty test must come first, as line[0] of an empty view is undefined.
  if (line.empty() || line[0] != form.text[0]) return false;
  return form.match == Match::Is ? line == form.text : line.starts_with(form.text);
}

struct DirectionLetter {
  char letter;
  int dx, dy;
};

constexpr std::array<DirectionLetter, 4> directionLetters{{
    {'n', -1, 0},
    {'s', 1, 0},
    {'e', 0, 1},
    {'w', 0, -1},
}};
constexpr char ownCellLetter = 'x';

struct Word {
  std::string_view text;
  int16_t value;
};

constexpr std::array<Word, 2> kindWords{
    {{"fake", TerrainKind::Fake}, {"breakable", TerrainKind::Breakable}}};
constexpr std::array<Word, 2> colourWords{{{"blue", 1}, {"red", 4}}};
constexpr std::string_view clearWord = "clear";

// The result points into the table passed in, so that table must outlive it; null means that no
// entry equals the text exactly.
template <size_t N>
const Word* findWord(const std::array<Word, N>& words, std::string_view text) {
  for (const Word& word : words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

struct GiveType {
  std::string_view word;
  // A pointer to member, so the table names a counter without being tied to one player; whoever
  // carries out the order applies it to a PlayerState.
  int16_t PlayerState::*value;
};

constexpr std::array<GiveType, 3> giveTypes{{
    {"ammo", &PlayerState::ammo},
    {"torch", &PlayerState::torches},
    {"health", &PlayerState::health},
}};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Strips tabs too, which trimBlanks leaves in place. The result is a view into text, empty when
// there is nothing but blanks.
std::string_view trimBlanksAndTabs(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::span<const CommandForm> scriptCommands() {
  return commandForms;
}

std::string lowerScriptLine(std::string_view line) {
  std::string lowered(line);
  for (char& c : lowered) c = lowerLetter(c);
  return lowered;
}

const CommandForm& commandFor(std::string_view loweredLine) {
  for (const CommandForm& form : commandForms) {
    if (matches(form, loweredLine)) return form;
  }
  return otherLine;
}

// Board files keep no blanks before a line nor spaces after it, but a tab after it stays.
LookAlike lookAlikeFor(std::string_view loweredLine) {
  const std::string_view trimmed = trimBlanksAndTabs(loweredLine);
  // A differing size means that trimming removed something, so only then can the trimmed text be a
  // command that the line itself was not: "/n" followed by a tab gives Move with inBlanks set.
  // "/north" has nothing to trim and reaches the loop below.
  if (trimmed.size() != loweredLine.size()) {
    const ScriptCommand command = commandFor(trimmed).command;
    if (command != C::Other) return {command, true};
  }
  for (const LookAlikeStart& look : lookAlikeStarts) {
    if (trimmed.starts_with(look.start)) return {look.command, false};
  }
  return {};
}

bool isNameLine(std::string_view line) {
  return line.starts_with('@');
}

PutOrder readPutOrder(std::string_view loweredLine) {
  // For "#put n red fake", the sixth character on gives "n red fake"; skipping the letter and the
  // character after it leaves "red fake".
  std::string_view rest = trimBlanks(charactersFrom(loweredLine, 6));
  const char direction = rest.empty() ? '\0' : rest.front();
  rest = trimBlanks(charactersFrom(rest, 3));

  std::string_view colour;
  std::string_view kind = rest;
  // A lone word is the kind, not the colour: "#put n fake" leaves colour empty and foreground 0.
  if (const size_t blank = rest.find(' '); blank != std::string_view::npos) {
    colour = rest.substr(0, blank);
    kind = trimBlanks(rest.substr(blank));
  }

  PutOrder order;
  // A letter without a row leaves both offsets 0, which is how "x" reaches the object's own cell.
  for (const DirectionLetter& d : directionLetters) {
    if (d.letter == direction) {
      order.dx = d.dx;
      order.dy = d.dy;
      order.directionKnown = true;
    }
  }
  if (const Word* word = findWord(kindWords, kind)) {
    order.kind = word->value;
    order.kindKnown = true;
  }
  if (const Word* word = findWord(colourWords, colour)) {
    order.foreground = word->value;
    order.colourKnown = true;
  }
  order.ownCellNamed = direction == ownCellLetter;
  order.clearNamed = kind == clearWord;
  order.colourNamed = !colour.empty();
  // The fields above are filled even from a cut line, so a caller must test cut before using them,
  // as runPut does.
  order.cut = loweredLine.find(cutMark) != std::string_view::npos;
  return order;
}

// With "n", an object at (5, 5) targets (4, 5); at the grid's edge the coordinates may lie outside
// it, so onBoard must be tested before they index cells.
PutTarget putTarget(const PutOrder& order, int x, int y) {
  const int targetX = x + order.dx;
  const int targetY = y + order.dy;
  return {targetX, targetY, onBoard(targetX, targetY)};
}

GiveOrder readGiveOrder(std::string_view loweredLine) {
  const std::string_view rest = charactersFrom(loweredLine, 7);
  GiveOrder order;
  std::string_view afterType;
  // Without a blank the type stays empty and value null, though the last character is still read:
  // "#give ammo5" has amount 5 and nothing to add it to.
  if (const size_t blank = rest.find(' '); blank != std::string_view::npos) {
    order.type = rest.substr(0, blank);
    afterType = trimBlanks(rest.substr(blank));
  }
  for (const GiveType& give : giveTypes) {
    if (give.word == order.type) order.value = give.value;
  }
  if (!rest.empty() && isDigit(rest.back())) {
    order.amount = rest.back() - '0';
    order.amountIsDigit = true;
  }
  // With a digit last, one character left after the blanks is that digit.
  order.amountIsOneDigit = order.amountIsDigit && afterType.size() == 1;
  return order;
}

CycleOrder readCycleOrder(std::string_view loweredLine) {
  // Index 7 is the character after "#cycle" and one separator. The size test keeps a short line
  // from being read past its end, and the NUL it yields fails the digit test. "#cycle 0" is valid
  // here, with pace 0.
  const char digit = loweredLine.size() >= 8 ? loweredLine[7] : '\0';
  if (!isDigit(digit)) return {};
  const std::string_view after = charactersFrom(loweredLine, 9);
  return {static_cast<int16_t>(digit - '0'), true, after.empty() || isBlank(after.front())};
}

BoardOrder readBoardOrder(std::string_view line) {
  // Starting right after "#board" makes the separator optional: "#boardcave" and "#board cave"
  // both name "cave".
  return {trimBlanksAndTabs(charactersFrom(line, 7))};
}

std::vector<BoardLink> boardLinksOf(const Board& board) {
  std::vector<BoardLink> links;
  // Slots and lines count from 1. Both counts are clamped so that a board with counts out of range
  // cannot lead the loops past its arrays.
  for (int slot = 1; slot <= std::clamp<int>(board.objectCount, 0, maxObjects); ++slot) {
    const int lines = std::clamp<int>(board.objects[slot].lineCount, 0, maxScriptLines);
    for (int n = 1; n <= lines; ++n) {
      const std::string_view line = scriptLine(board, slot, n);
      // Only the test uses the lowered copy, which is gone after this statement; the name is read
      // from line, so it keeps its letter case and stays valid as long as the board's script does.
      if (commandFor(lowerScriptLine(line)).command != ScriptCommand::Board) continue;
      const BoardOrder order = readBoardOrder(line);
      if (order.named()) links.push_back({slot, order.name});
    }
  }
  return links;
}

}  // namespace tarn
