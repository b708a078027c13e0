#include "give_command.h"

#include "game/message.h"
#include "script_language.h"
#include "view/frame.h"
#include "world/saturate.h"

namespace tarn {

// A known type is given the amount 0 after a bad amount; when both are bad, the type's message
// is the one shown.
void runGive(GameState& game, std::string_view line) {
  const GiveOrder order = readGiveOrder(line);
  if (!order.amountIsDigit) postMessage(game, std::string(giveAmountMessage));
  if (order.value) {
    addSaturated(game.board.player.*order.value, order.amount);
  } else {
    postMessage(game, std::string(giveTypeMessage));
  }
  drawStatus(game.display);
}

}  // namespace tarn
