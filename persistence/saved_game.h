// The running game kept in a file when the game ends, and taken up again from it: its whole
// persistent state (the board as it is now, the player's values, the main loop's counters, the
// message on show, what people said, the board's folder and the random generator's state), as
// describeState lists it. The file is versioned text of its own; the reader refuses a file that
// is cut short, foreign, of a newer version or damaged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace tarn {

// Version 2 added what the player arrived with and the adventure's counts, version 3 the
// creatures' slots past their count; every version is still read.
inline constexpr int savedGameVersion = 3;
// The reader takes no file larger than this: ten objects of 150 lines of 256 characters each,
// every character written in its longest form, fit in it.
inline constexpr size_t maxSavedGameSize = 8 * 1024 * 1024;
inline constexpr std::string_view refusalStart = "Cannot continue: ";
inline constexpr std::string_view refusalEnd = "; starting the adventure afresh";

// The game as a save file's text.
std::string savedGameText(const PersistentState& state);

struct SaveReading {
  std::unique_ptr<PersistentState> game;  // none when the file was refused
  std::string reason;                     // why it was refused
  bool absent = false;                    // refused as there is no such file
};

SaveReading readSavedGame(std::string_view text);
// The file opened without blocking; a missing, unreadable, irregular or oversized file is
// refused like a broken one.
SaveReading readSaveFile(const std::string& path);

// A refused save is moved out of the way of the next game's save, beside it under a new name that
// says so (save.refused.tws, then save.refused-2.tws, ...), so that nothing of it is lost. Returns
// the name it has now, or "" when it could not be moved.
std::string setRefusedSaveAside(const std::string& path);

// The one line that tells why a save was refused, and the name it was set aside under, if any.
std::string refusalLine(const std::string& reason, const std::string& setAsideAs = "");

// Takes up the saved game on the started game, and shows it.
void continueSavedGame(GameState& game, const PersistentState& saved);

// As the game ends: a game on a board is kept in the save file of the game folder (as it stood
// when a text window that still waits opened); a game that is over keeps none (an older save is
// removed). A game whose adventure is finished (#win) is kept in finished.tws instead, and its
// save removed, so that the next game starts afresh. A game that never opened a board leaves the
// files alone. Returns false when a save that was due could not be written.
bool keepGame(GameState& game);

}  // namespace tarn
