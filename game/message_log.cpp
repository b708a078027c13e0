/*
 * Keeps what people said in a ring of fixed size and turns it into lines for a window. New texts
 * enter through logText, which drops a repeat of the newest; logLine lengthens the newest text in
 * place and falls back on logText when it can't. Reading goes by age, 0 for the newest, and an age
 * must stay below the log's count.
 */
#include "message_log.h"

#include <algorithm>

#include "world/object_name.h"

namespace tarn {

namespace {

constexpr int indent = 2;
constexpr int lineWidth = 60;

const LoggedText& entryAge(const MessageLog& log, int age) {
  // Adding the size keeps the left side of % from going negative: with newest at 2, age 5 gives (2
  // - 5 + 30) % 30 = slot 27.
  return log.entries[(log.newest - age + messageLogSize) % messageLogSize];
}

void addEntryLines(const LoggedText& entry, std::vector<std::string>& lines) {
  // One character less than the width, so that the colon still fits.
  lines.push_back(entry.speaker.substr(0, lineWidth - 1) + ":");
  for (const std::string& line : entry.lines) {
    lines.push_back(std::string(indent, ' ') + line.substr(0, lineWidth - indent));
  }
}

}  // namespace

void logText(MessageLog& log, const std::string& speaker, const std::vector<std::string>& lines) {
  LoggedText entry{speaker, lines};
  if (log.count > 0 && entryAge(log, 0) == entry) return;
  // From -1 the first text lands in slot 0; after slot 29 the next returns to 0 and overwrites the
  // oldest.
  log.newest = (log.newest + 1) % messageLogSize;
  log.entries[log.newest] = std::move(entry);
  if (log.count < messageLogSize) ++log.count;
}

bool saidLast(const MessageLog& log, std::string_view speaker,
              std::initializer_list<std::string_view> lines) {
  if (log.count == 0) return false;
  const LoggedText& newest = entryAge(log, 0);
  return newest.speaker == speaker &&
         std::equal(newest.lines.begin(), newest.lines.end(), lines.begin(), lines.end());
}

void logLine(MessageLog& log, const std::string& speaker, const std::string& line) {
  // The count is tested first, since newest is -1 in an empty log and no index.
  if (log.count == 0 || log.entries[log.newest].speaker != speaker) {
    logText(log, speaker, {line});
    return;
  }
  std::vector<std::string>& lines = log.entries[log.newest].lines;
  if (!lines.empty() && lines.back() == line) return;
  if (static_cast<int>(lines.size()) >= playerLinesPerText) {
    logText(log, speaker, {line});
    return;
  }
  lines.push_back(line);
}

std::vector<std::string> messageLogLines(const MessageLog& log) {
  std::vector<std::string> lines = {"What people said, newest first:"};
  if (log.count == 0) lines.push_back("Nobody has said anything yet.");
  for (int age = 0; age < log.count; ++age) {
    lines.emplace_back();
    addEntryLines(entryAge(log, age), lines);
  }
  return lines;
}

std::string speakerName(const Board& board, int slot) {
  // Slots outside the object table never reach the name lookup.
  if (slot < 1 || slot > maxObjects) return gameSpeaker;
  const std::string name = shownObjectName(board, slot);
  return name.empty() ? "Someone" : name;
}

}  // namespace tarn
