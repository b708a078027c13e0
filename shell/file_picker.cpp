/*
 * Lets the player walk through folders and pick a board file, and decides which file a picked name
 * stands for. pickFile lists the current folder, shows the list and waits; a folder becomes the
 * process's current folder and the loop starts over, while a file's bare name is returned. That
 * name is relative to the folder reached, so it has to be resolved before the current folder
 * changes again. The listing mask and the extension rules of boardFileToLoad are separate tests,
 * and the mask lets more names through.
 */
#include "file_picker.h"

#include <algorithm>
#include <system_error>

#include "view/frame.h"
#include "view/list_window.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// Lowers A..Z only, whatever the locale, so the bytes of other characters in a file name stay
// intact.
std::string lowerText(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The error code keeps an entry that cannot be examined from throwing; it counts as no folder.
bool isFolder(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_directory(ec);
}

// Regular files only: a pipe or a device with a board's name would hang or harm the loader.
bool isBoardFile(const fs::directory_entry& entry) {
  std::error_code ec;
  return entry.is_regular_file(ec) && matchesBoardMask(entry.path().filename().string());
}

std::vector<PickerEntry> readFolder(const fs::path& folder) {
  // The directory iterator skips "." and "..", so they are added by hand. keepFirstHundred relies
  // on both being there.
  std::vector<PickerEntry> entries = {{".", true}, {"..", true}};
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // A folder that cannot be opened gives just the two entries above, and an error midway ends the
  // loop with what was read so far.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (isFolder(*it)) {
      entries.push_back({it->path().filename().string(), true});
    } else if (isBoardFile(*it)) {
      entries.push_back({it->path().filename().string(), false});
    }
  }
  return entries;
}

bool shownBefore(const PickerEntry& a, const PickerEntry& b) {
  return a.shown() < b.shown();
}

// Keeps "." and ".." and the other folders before any file, then the files in their order.
void keepFirstHundred(std::vector<PickerEntry>& entries) {
  if (entries.size() <= static_cast<size_t>(maxPickerEntries)) return;
  // Brings the two fixed entries to the front, so that the next partition can start at begin() +
  // 2. Both partitions are stable, so the sorted order within each group decides who is kept.
  std::stable_partition(entries.begin(), entries.end(), [](const PickerEntry& e) {
    return e.directory && (e.name == "." || e.name == "..");
  });
  std::stable_partition(entries.begin() + 2, entries.end(),
                        [](const PickerEntry& e) { return e.directory; });
  // Folders can crowd out files: were the limit 10, five other folders would leave room for three
  // files. The sort afterwards restores the display order that the partitions broke up.
  entries.resize(maxPickerEntries);
  std::sort(entries.begin(), entries.end(), shownBefore);
}

void drawPickerBox(TextScreen& screen) {
  screen.setColour(6, 0);
  drawBox(screen, 6);
  screen.setForeground(15);
}

enum class Pick { Entry, Cancel };

std::vector<std::string> shownLines(const std::vector<PickerEntry>& entries) {
  std::vector<std::string> lines;
  for (const PickerEntry& entry : entries) lines.push_back(entry.shown());
  return lines;
}

ListWindow pickerList(const std::vector<std::string>& lines) {
  return {
      .lines = lines, .textColumn = 12, .clearWidth = 59, .drawLine = {}, .beforeScrollRedraw = {}};
}

// Shows the list until Enter or Esc; gives back which and the entry on the top row.
std::pair<Pick, size_t> chooseEntry(TextScreen& screen, const std::vector<std::string>& lines) {
  // Only Esc changes this, so Enter needs no case of its own.
  Pick pick = Pick::Entry;
  const int top = scrollList(screen, pickerList(lines), [&pick](const std::string& key, int) {
    if (key == keys::Esc) pick = Pick::Cancel;
    return key == keys::Enter || key == keys::Esc;
  });
  return {pick, static_cast<size_t>(top)};
}

// Enter on <..> in the platform's top folder lists it again.
bool leavesTheTop(const TextScreen& screen, const PickerEntry& entry) {
  // An empty top folder means no limit. Comparing with equivalent instead of by spelling
  // recognises the top through links too; if the comparison fails, the move is allowed.
  const std::string top = screen.topFolder();
  std::error_code ignored;
  return entry.name == ".." && !top.empty() && fs::equivalent(".", top, ignored);
}

}  // namespace

bool matchesBoardMask(const std::string& name) {
  const std::string lower = lowerText(name);
  if (lower.size() < 3 || lower.back() != 'k') return false;
  // "*.t*k": some ".t" that still leaves the final "k" after it.
  const size_t dotT = lower.find(".t");
  // The first ".t" is enough, as a later one would leave less room. "a.tk" and "a.txt.bak" match,
  // and so does "a.tsk", which boardFileToLoad then turns down.
  return dotT != std::string::npos && dotT + 2 <= lower.size() - 1;
}

std::vector<PickerEntry> listDirectory(const fs::path& folder) {
  std::vector<PickerEntry> entries = readFolder(folder);
  std::sort(entries.begin(), entries.end(), shownBefore);
  keepFirstHundred(entries);
  return entries;
}

std::vector<std::string> boardFilesIn(const fs::path& folder) {
  std::vector<std::string> files;
  // Reads the folder directly and not through listDirectory, so the list is not cut at
  // maxPickerEntries.
  for (const PickerEntry& entry : readFolder(folder)) {
    if (!entry.directory) files.push_back(entry.name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Returns "" on Esc. Folders entered before that stay entered, as the current folder is not put
// back.
std::string pickFile(TextScreen& screen) {
  for (;;) {
    const std::vector<PickerEntry> entries = listDirectory(".");
    const std::vector<std::string> lines = shownLines(entries);
    screen.clearScreen();
    drawPickerBox(screen);
    const auto [pick, top] = chooseEntry(screen, lines);
    if (pick == Pick::Cancel) break;
    // Must precede entries[top], since the list can be scrolled until its top row lies past the
    // last entry.
    if (top >= entries.size()) continue;  // an empty top row lists the folder again
    const PickerEntry& entry = entries[top];
    if (!entry.directory) {
      screen.clearScreen();
      return entry.name;
    }
    if (leavesTheTop(screen, entry)) continue;
    std::error_code ignored;  // a folder that is gone leaves the current one as it was
    fs::current_path(entry.name, ignored);
  }
  screen.clearScreen();
  return "";
}

// Draws the list once and returns without waiting for a key.
void showPicker(TextScreen& screen) {
  const std::vector<std::string> lines = shownLines(listDirectory("."));
  screen.clearScreen();
  drawPickerBox(screen);
  showList(screen, pickerList(lines));
}

// Looks only for a dot fourth from the end, whatever follows it; the size test keeps the index
// from wrapping below zero.
bool hasThreeLetterExtension(const std::string& name) {
  return name.size() >= 4 && name[name.size() - 4] == '.';
}

// Works on the name alone, without looking at the disk: "cave" becomes "cave.tbk", "cave.TMK"
// stays as spelled, "cave.txt" gives none, and "cave.tb", whose extension is too short to count,
// becomes "cave.tb.tbk".
std::optional<std::string> boardFileToLoad(const std::string& picked) {
  if (picked.empty()) return std::nullopt;
  if (!hasThreeLetterExtension(picked)) return picked + ".tbk";
  const std::string extension = lowerText(picked.substr(picked.size() - 3));
  if (extension == "tbk" || extension == "tmk") return picked;
  return std::nullopt;
}

}  // namespace tarn
