#include "give_command.h"

#include <array>

#include "screen/frame.h"
#include "script_lines.h"
#include "world/saturate.h"

namespace tarn {

namespace {

struct GiveType {
  std::string_view word;
  int16_t PlayerState::*field;
};

constexpr std::array<GiveType, 3> giveTypes{{
    {"ammo", &PlayerState::ammo},
    {"torch", &PlayerState::torches},
    {"health", &PlayerState::health},
}};

void postMessage(GameState& game, std::string_view text) {
  game.messageText = text;
  game.messagePending = true;
}

// Only the last character counts, so "25" gives 5 and "10" gives 0.
int readAmount(GameState& game, std::string_view rest) {
  if (!rest.empty() && rest.back() >= '0' && rest.back() <= '9') return rest.back() - '0';
  postMessage(game, giveAmountMessage);
  return 0;
}

}  // namespace

void runGive(GameState& game, std::string_view line) {
  const std::string_view rest = charactersFrom(line, 7);
  const size_t blank = rest.find(' ');
  const std::string_view type = blank == std::string_view::npos ? "" : rest.substr(0, blank);
  const int amount = readAmount(game, rest);

  bool known = false;
  for (const GiveType& give : giveTypes) {
    if (give.word == type) {
      addSaturated(game.board.player.*give.field, amount);
      known = true;
    }
  }
  if (!known) postMessage(game, giveTypeMessage);
  drawStatus(game.display);
}

}  // namespace tarn
