#include "surroundings.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "screen/traps_off.h"
#include "view/frame.h"
#include "view/reading_window.h"
#include "world/object_name.h"
#include "world/thing_names.h"

namespace tarn {

namespace {

struct Heading {
  const char* name;
  const char* word;  // as a part of a place off the lines: "2 north and 1 east"
  int dx, dy;
};

constexpr Heading north{"North", "north", 0, -1};
constexpr Heading east{"East", "east", 1, 0};
constexpr Heading south{"South", "south", 0, 1};
constexpr Heading west{"West", "west", -1, 0};
constexpr Heading headings[] = {north, east, south, west};

constexpr const char* edgeName = "the edge of the board";
// An object that has no name.
constexpr const char* unnamedObject = "something";

std::string objectAt(const Board& board, int x, int y) {
  std::string name;
  for (int i = 1; i <= std::clamp<int>(board.objectCount, 0, maxObjects); ++i) {
    const BoardObject& object = board.objects[i];
    if (object.active < 1 || !objectSlotInUse(object) || object.x != x || object.y != y) continue;
    name = shownObjectName(board, i);
    if (name.empty()) name = unnamedObject;
  }
  return name;
}

std::string itemAt(const Board& board, int x, int y) {
  std::string name;
  for (int i = 1; i <= std::clamp<int>(board.itemCount, 0, maxItems); ++i) {
    const Item& item = board.items[i];
    if (item.x != x || item.y != y) continue;
    const std::string named = itemName(item);
    if (!named.empty()) name = named;
  }
  return name;
}

std::string creatureAt(const Board& board, int x, int y) {
  std::string_view name;
  for (int i = 1; i <= std::clamp<int>(board.creatureCount, 0, maxCreatures); ++i) {
    const Creature& creature = board.creatures[i];
    if (creature.x != x || creature.y != y) continue;
    const std::string_view named = creatureName(creature.kind);
    if (!named.empty()) name = named;
  }
  return std::string(name);
}

// What shows on top of a cell besides its terrain: objects cover items, items cover creatures,
// and a later slot covers an earlier one, as the board is drawn.
std::string actorAt(const Board& board, int x, int y) {
  for (auto named : {objectAt, itemAt, creatureAt}) {
    std::string name = named(board, x, y);
    if (!name.empty()) return name;
  }
  return "";
}

std::string thingAt(const Board& board, int x, int y) {
  const std::string actor = actorAt(board, x, y);
  return actor.empty() ? std::string(terrainName(board.cell(x, y).kind)) : actor;
}

std::string inLine(const Heading& heading, int distance, const std::string& thing) {
  const std::string far = distance == 1 ? "" : ", " + std::to_string(distance);
  return heading.name + far + ": " + thing;
}

// The nearest thing the player would meet walking that way, or the board's edge.
std::string lineToward(const Board& board, const Heading& heading) {
  const PlayerState& player = board.player;
  for (int distance = 1;; ++distance) {
    const int x = player.x + heading.dx * distance;
    const int y = player.y + heading.dy * distance;
    if (!onBoard(x, y)) return inLine(heading, distance, edgeName);
    const std::string thing = thingAt(board, x, y);
    if (!thing.empty()) return inLine(heading, distance, thing);
  }
}

std::string stepsText(int steps, const Heading& heading) {
  return std::to_string(steps) + " " + heading.word;
}

struct Nearby {
  int dx, dy;
  std::string name;
  // Nearest first: the fewest steps either way, then the fewest in all, north before south and
  // west before east.
  auto order() const {
    return std::tuple(std::max(std::abs(dx), std::abs(dy)), std::abs(dx) + std::abs(dy), dy, dx);
  }
  std::string line() const {
    const std::string across = stepsText(std::abs(dy), dy < 0 ? north : south);
    return "Nearby: " + name + ", " + across + " and " +
           stepsText(std::abs(dx), dx < 0 ? west : east);
  }
};

// The creatures, items and objects near the player that the four lines do not reach.
std::vector<Nearby> thingsNearby(const Board& board) {
  const PlayerState& player = board.player;
  std::vector<Nearby> found;
  for (int dy = -nearbyReach; dy <= nearbyReach; ++dy) {
    for (int dx = -nearbyReach; dx <= nearbyReach; ++dx) {
      if (dx == 0 || dy == 0 || !onBoard(player.x + dx, player.y + dy)) continue;
      std::string name = actorAt(board, player.x + dx, player.y + dy);
      if (!name.empty()) found.push_back({dx, dy, std::move(name)});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Nearby& a, const Nearby& b) { return a.order() < b.order(); });
  if (found.size() > nearbyMost) found.resize(nearbyMost);
  return found;
}

// "blue", "blue and white", "blue, green and white".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

std::string keysLine(const PlayerState& player) {
  std::vector<std::string> held;
  for (int slot = 1; slot <= keyColourCount; ++slot) {
    if (player.keys[slot] != flagFalse) held.emplace_back(colourName(keyColourOfSlot(slot)));
  }
  return "Keys: " + (held.empty() ? std::string("none") : listed(held)) + ".";
}

// The values as the status panel shows them.
std::vector<std::string> valueLines(PlayerState player) {
  limitPlayerValues(player);
  return {
      "Health " + std::to_string(player.health) + " of " + std::to_string(player.maxHealth) +
          ", ammunition " + std::to_string(player.ammo) + ", score " +
          std::to_string(player.score) + ".",
      "Torches " + std::to_string(player.torches) + ", gems " + std::to_string(player.gems) + "."};
}

// The window's tape: a replay of a recording made before windows' keys were recorded closes the
// window as recorded; the others read its keys through the tape.
WindowWatch tapeWatch(GameState& game) {
  if (!game.tape) return {};
  return {[&game] { return game.tape->closesWindow(game); }, {}};
}

}  // namespace

std::vector<std::string> surroundingsLines(const PersistentState& state) {
  const Board& board = state.board;
  const PlayerState& player = board.player;
  std::vector<std::string> lines = {
      titleAsDrawn(board.boardName),
      "You stand at " + std::to_string(player.x) + ", " + std::to_string(player.y) + "."};
  for (const Heading& heading : headings) lines.push_back(lineToward(board, heading));
  for (const Nearby& nearby : thingsNearby(board)) lines.push_back(nearby.line());
  lines.push_back(keysLine(player));
  for (std::string& line : valueLines(player)) lines.push_back(std::move(line));
  // A name from a script's first line may be of any length; the window is as wide as this.
  for (std::string& line : lines) line.resize(std::min<size_t>(line.size(), readingWindowWidth));
  return lines;
}

// As a text window: no help or menu over it while it waits for Enter (F3 and F4 still redraw).
void showSurroundings(GameState& game) {
  const FunctionKeysOff trapsOff(game.screen);
  const std::vector<std::string> lines = surroundingsLines(game);
  logText(game.messageLog, surroundingsSpeaker, lines);
  showReadingWindow(game.display, lines, tapeWatch(game));
}

}  // namespace tarn
