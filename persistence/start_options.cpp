/*
 * Settles the board before touching the save, so a board that cannot be opened returns early with
 * no save read or renamed.
 */
#include "start_options.h"

#include "screen/printable.h"

namespace tarn {

StartOptions readStartOptions(const std::optional<std::string>& board, const std::string& resume) {
  StartOptions options;
  if (board) {
    options.board = boardOfArgument(*board);
    if (!options.board) {
      options.error = "tarnwick: cannot open board " + *board;
      return options;
    }
  }
  if (!resume.empty()) {
    SaveReading reading = readSaveFile(resume);
    options.saved = std::move(reading.game);
    if (!options.saved) {
      // Only a missing file skips the rename; an unreadable or oversized one goes through it too.
      const std::string aside = reading.absent ? "" : setRefusedSaveAside(resume);
      options.refusal = refusalLine(reading.reason, printableText(aside, 60));
    }
  }
  return options;
}

}  // namespace tarn
