#include "put_command.h"

#include <array>

#include "screen/renderer.h"
#include "script_lines.h"

namespace tarn {

namespace {

struct DirectionLetter {
  char letter;
  int dx, dy;
};

// n and s step along x, e and w along y: the reverse of the move commands, kept as designed.
constexpr std::array<DirectionLetter, 4> directionLetters{{
    {'n', -1, 0},
    {'s', 1, 0},
    {'e', 0, 1},
    {'w', 0, -1},
}};

struct Word {
  std::string_view text;
  int16_t value;
};

constexpr std::array<Word, 2> kindWords{
    {{"fake", TerrainKind::Fake}, {"breakable", TerrainKind::Breakable}}};
constexpr std::array<Word, 2> colourWords{{{"blue", 1}, {"red", 4}}};

template <size_t N>
int16_t valueOfWord(const std::array<Word, N>& words, std::string_view text) {
  for (const Word& word : words) {
    if (word.text == text) return word.value;
  }
  return 0;
}

}  // namespace

PutOrder readPutOrder(std::string_view line) {
  std::string_view rest = trimBlanks(charactersFrom(line, 6));
  const char direction = rest.empty() ? '\0' : rest.front();
  rest = trimBlanks(charactersFrom(rest, 3));

  std::string_view colour;
  std::string_view kind = rest;
  if (const size_t blank = rest.find(' '); blank != std::string_view::npos) {
    colour = rest.substr(0, blank);
    kind = trimBlanks(rest.substr(blank));
  }

  PutOrder order;
  for (const DirectionLetter& d : directionLetters) {
    if (d.letter == direction) {
      order.dx = d.dx;
      order.dy = d.dy;
    }
  }
  order.kind = valueOfWord(kindWords, kind);
  order.foreground = valueOfWord(colourWords, colour);
  return order;
}

void runPut(GameState& game, const BoardObject& object, std::string_view line) {
  const PutOrder order = readPutOrder(line);
  const int x = object.x + order.dx;
  const int y = object.y + order.dy;
  if (!onBoard(x, y)) return;  // an object off the grid cannot reach past its edge
  game.board.cells[x][y] = Cell{order.kind, order.foreground, 0};
  redrawBoard(game.display);
}

}  // namespace tarn
