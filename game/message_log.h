// What people said this game: the last texts shown, in text windows and on the status line,
// each under the name of the one who said it, for the window that shows them again.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "world/board.h"

namespace tarn {

inline constexpr int messageLogSize = 30;
// The name that the game's own status messages stand under.
inline constexpr const char* gameSpeaker = "Status line";
// The name that the player's own lines stand under: what they took, opened, and found around
// them.
inline constexpr const char* playerSpeaker = "You";
// A text of the player's own lines holds at most this many; the next starts another.
inline constexpr int playerLinesPerText = 10;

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

// Whether the newest text is these lines of this speaker's: posting them again keeps nothing new.
bool saidLast(const MessageLog& log, std::string_view speaker,
              std::initializer_list<std::string_view> lines);

// Adds the line to the newest text when that is the same speaker's and has room for it, so that a
// row of gems picked up makes one text rather than pushing out what people said; a line that
// repeats the newest one (a locked door bumped into again) is kept once.
void logLine(MessageLog& log, const std::string& speaker, const std::string& line);

// The texts, newest first, each as its speaker's name and its lines indented below it.
std::vector<std::string> messageLogLines(const MessageLog& log);

// The object's shown name (its script's "@" line, else its name field), "Someone" when it has
// none, or the game's own name for slot 0.
std::string speakerName(const Board& board, int slot);

}  // namespace tarn
