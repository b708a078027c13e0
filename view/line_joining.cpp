#include "line_joining.h"

#include <array>

namespace tarn {

namespace {

// Indexed by N * 8 + S * 4 + W * 2 + E.
constexpr std::array<uint8_t, 16> singleJoins{250, 195, 180, 196, 194, 218, 191, 194,
                                              193, 192, 217, 193, 179, 195, 180, 197};
constexpr std::array<uint8_t, 16> doubleJoins{249, 198, 181, 205, 210, 201, 187, 203,
                                              208, 200, 188, 202, 186, 204, 185, 206};

bool isLineKind(const Board& board, int x, int y) {
  const int kind = board.cell(x, y).kind;
  return kind == TerrainKind::Line || kind == TerrainKind::DoubleLines;
}

// A side at the edge of the board counts as connected, so lines run into the frame.
int connections(const Board& board, int x, int y) {
  const bool north = y == 1 || isLineKind(board, x, y - 1);
  const bool south = y == boardHeight || isLineKind(board, x, y + 1);
  const bool west = x == 1 || isLineKind(board, x - 1, y);
  const bool east = x == boardWidth || isLineKind(board, x + 1, y);
  return north * 8 + south * 4 + west * 2 + east;
}

}  // namespace

uint8_t joinLine(const Board& board, int x, int y) {
  return singleJoins[connections(board, x, y)];
}

uint8_t joinDoubleLine(const Board& board, int x, int y) {
  return doubleJoins[connections(board, x, y)];
}

}  // namespace tarn
