// What the programs ask of the page around them (programs/web/page_bridge.js): the page's own
// files, the game folder in the browser's storage, a board the page's address carries, lines
// under the picture, and what to keep when.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tarn {

// What the page needs to know of the programs' files and rules, as JSON: the game folder, the
// rule of a board's name (an ECMAScript pattern), and the last game's recording in the folder.
void tellPageItsNames(const std::string& json);
// The page's file at `url` (relative to the page) into `path`; false when it cannot be fetched
// or is larger than `limit`. The program waits meanwhile.
bool fetchFromPage(const std::string& url, const std::string& path, size_t limit);
// The page's path on its host ("/games/lane/").
std::string pathOfPage();
// Waits until this tab owns the game folder (another tab may be playing it), then opens it from
// the browser's storage.
void openGameFolderOfPage(const std::string& folder);

// The board the page's address carries, taken once: whether there is one, and whether its bytes
// could be put in the file.
enum class PageLink { None, Taken, Broken };
PageLink takeLinkedBoard(const std::string& path, size_t limit);

// Writes the game folder to the browser's storage.
void saveGameFolder();
// A line under the picture, such as the editor's farewell.
void showLineInPage(const std::string& line);
// Whether the page was hidden since the last call, and so asks the running program to keep its
// game or its changes now.
bool pageAsksToKeep();
// The same, without taking the request.
bool pageWaitsToKeep();
// Says that the programs have ended, so that the page can say so.
void announceEnd();

// While it lives, a page that is closed or reloaded runs `keep` from inside its last event,
// where no wait of the programs runs any more, and stores what it wrote at once; the line `keep`
// returns (if any) is shown on the page after its next load.
class PageClosingKeeper {
 public:
  explicit PageClosingKeeper(std::function<std::string()> keep);
  ~PageClosingKeeper();
  PageClosingKeeper(const PageClosingKeeper&) = delete;
  PageClosingKeeper& operator=(const PageClosingKeeper&) = delete;

  // The page's call.
  void keepNow();

 private:
  std::function<std::string()> keep_;
};

}  // namespace tarn
