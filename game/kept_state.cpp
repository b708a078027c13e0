/*
 * Copies the game's persistent state when a scope opens and drops the copy on normal exit, but not
 * during exception unwinding.
 */
#include "kept_state.h"

#include <exception>
#include <memory>

namespace tarn {

KeptAsItStood::KeptAsItStood(GameState& game, int rewoundSlot)
    : game_(game), exceptions_(std::uncaught_exceptions()), keeps_(!game.keptAsItStood) {
  if (!keeps_) return;
  auto kept = std::make_unique<PersistentState>(game);
  if (rewoundSlot >= 1 && rewoundSlot <= maxObjects) {
    BoardObject& object = kept->board.objects[rewoundSlot];
    object.currentLine = static_cast<int16_t>(object.currentLine - 1);
  }
  game_.keptAsItStood = std::move(kept);
}

KeptAsItStood::~KeptAsItStood() {
  // Comparing with the count at construction lets a scope opened during an earlier unwinding still
  // drop its copy.
  if (keeps_ && std::uncaught_exceptions() == exceptions_) game_.keptAsItStood.reset();
}

}  // namespace tarn
