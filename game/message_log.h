// What people said this game: the last texts shown, in text windows and on the status line,
// each under the name of the one who said it, for the window that shows them again.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "world/board.h"

namespace tarn {

inline constexpr int messageLogSize = 30;
// The name that the game's own status messages stand under.
inline constexpr const char* gameSpeaker = "Status line";

struct LoggedText {
  std::string speaker;
  std::vector<std::string> lines;
  bool operator==(const LoggedText&) const = default;
};

// A ring of the newest texts: slot newest holds the latest, the ones before it the older.
struct MessageLog {
  std::array<LoggedText, messageLogSize> entries{};
  int count = 0;
  int newest = -1;
};

// Keeps the text as the newest; a text that repeats the newest one (water stopping the player
// at every step) is kept once.
void logText(MessageLog& log, const std::string& speaker, const std::vector<std::string>& lines);

// Whether the newest text is this one line of this speaker's: posting it again keeps nothing new.
bool saidLast(const MessageLog& log, std::string_view speaker, std::string_view line);

// The texts, newest first, each as its speaker's name and its lines indented below it.
std::vector<std::string> messageLogLines(const MessageLog& log);

// An object's name without the blanks that fill its field, or the game's own name for slot 0.
std::string speakerName(const Board& board, int slot);

}  // namespace tarn
