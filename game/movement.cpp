/*
 * Turns keys into directions and moves the player by one cell. The two lookups answer None for a
 * key that is not theirs; movePlayer takes a direction, lets probeCell decide whether the cell may
 * be entered, and redraws whatever the answer was.
 */
#include "movement.h"

#include "probe.h"
#include "screen/key_table.h"
#include "view/renderer.h"

namespace tarn {

namespace {

struct ArrowDirection {
  EditingKey arrow;
  int16_t direction;
};

constexpr ArrowDirection arrowDirections[] = {
    {EditingKey::Up, Direction::Up},
    {EditingKey::Right, Direction::Right},
    {EditingKey::Down, Direction::Down},
    {EditingKey::Left, Direction::Left},
};

struct ArrowLetter {
  char letter;
  int16_t direction;
};

constexpr ArrowLetter walkingLetters[] = {
    {'w', Direction::Up},
    {'d', Direction::Right},
    {'s', Direction::Down},
    {'a', Direction::Left},
};

// The cell one step toward d, and whether that step stays on the board.
struct Step {
  int dx = 0, dy = 0;
  bool onBoard = false;
};

Step stepToward(const PlayerState& player, int16_t d) {
  switch (d) {
    case Direction::Up:
      return {0, -1, player.y > 1};
    case Direction::Right:
      return {1, 0, player.x < boardWidth};
    case Direction::Down:
      return {0, 1, player.y < boardHeight};
    case Direction::Left:
      return {-1, 0, player.x > 1};
    default:
      // None or an odd number gives a step that is not on the board, so movePlayer asks no probe
      // for it.
      return {};
  }
}

}  // namespace

int16_t arrowDirection(const std::string& key) {
  // For a key that is no arrow the optional is empty, equals no entry, and the loop falls through
  // to None.
  const std::optional<EditingKey> arrow = arrowOfKey(key);
  for (const ArrowDirection& entry : arrowDirections) {
    if (arrow == entry.arrow) return entry.direction;
  }
  return Direction::None;
}

int16_t letterDirection(const std::string& key) {
  // Keeps key[0] valid for an empty key and longer key names from matching by their first letter.
  if (key.size() != 1) return Direction::None;
  for (const ArrowLetter& walking : walkingLetters) {
    if (key[0] == walking.letter) return walking.direction;
  }
  return Direction::None;
}

void movePlayer(GameState& game, int16_t d) {
  // Stored before the probe, so a blocked move changes the last direction too.
  game.lastDirection = d;
  PlayerState& player = game.board.player;
  const Step step = stepToward(player, d);
  const int x = player.x + step.dx;
  const int y = player.y + step.dy;
  // Whatever put the player where it stands, the probe never leaves the board.
  if (step.onBoard && onBoard(x, y) &&
      probeCell(game, x, y, ProbeMode::Player) == ProbeResult::Free) {
    player.x = static_cast<int16_t>(x);
    player.y = static_cast<int16_t>(y);
  }
  game.display.justMoved = true;
  refreshScreen(game.display);
}

}  // namespace tarn
