// What the programs tell the page around them (programs/web/page.js).
#pragma once

#include <functional>
#include <string>

namespace tarn {

// Writes the game folder to the browser's storage.
void saveGameFolder();
// A line under the picture, such as the editor's farewell.
void showLineInPage(const std::string& line);
// The folder and the name of the board the page wants the game to open first, once; empty when
// none.
std::string takeFirstBoardFolderFromPage();
std::string takeFirstBoardNameFromPage();
// Whether the page was hidden since the last call, and so asks the game to keep itself now.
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
