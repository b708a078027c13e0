/*
 * Passes calls between the programs and the page's Module.tarnwick object through small EM_JS
 * functions. Calls go outward to save, show a line or take a request. The inward path starts with
 * PageClosingKeeper, which gives the page its address; tarnwickKeepOnPageClosing gets a keeper
 * back from the page and runs its keepNow.
 */
#include "page_hooks.h"

#include <emscripten.h>

namespace tarn {

namespace {

EM_JS(void, saveGameFolderInPage, (), { Module.tarnwick.save(); });
EM_JS(void, showLineInPageFrom, (const char* line), { Module.tarnwick.say(UTF8ToString(line)); });
// Copies the page's text into `out` (NUL-terminated, cut to fit) and forgets it.
EM_JS(void, copyFirstBoardPart, (int part, char* out, int size), {
  const first = Module.tarnwick.firstBoard;
  stringToUTF8(first ? first[part] : "", out, size);
  if (part == 1) Module.tarnwick.firstBoard = null;
});

std::string takeFirstBoardPart(int part) {
  // Text longer than 511 bytes is cut, as the closing NUL needs a place too.
  char text[512];
  copyFirstBoardPart(part, text, sizeof text);
  return text;
}

EM_JS(int, takeKeepRequestInPage, (), { return Module.tarnwick.takeKeepRequest() ? 1 : 0; });
EM_JS(int, keepRequestedInPage, (), { return Module.tarnwick.keepAsked ? 1 : 0; });
EM_JS(void, announceEndInPage, (), { Module.tarnwick.ended(); });
EM_JS(void, followPageClosingIn, (tarn::PageClosingKeeper * keeper),
      { Module.tarnwick.followClosing(keeper); });
EM_JS(void, showLineAfterNextLoad, (const char* line),
      { Module.tarnwick.sayAfterNextLoad(UTF8ToString(line)); });

}  // namespace

void saveGameFolder() {
  saveGameFolderInPage();
}

void showLineInPage(const std::string& line) {
  showLineInPageFrom(line.c_str());
}

// Call this before takeFirstBoardNameFromPage: taking part 1 forgets both parts.
std::string takeFirstBoardFolderFromPage() {
  return takeFirstBoardPart(0);
}

std::string takeFirstBoardNameFromPage() {
  return takeFirstBoardPart(1);
}

bool pageAsksToKeep() {
  return takeKeepRequestInPage() != 0;
}

bool pageWaitsToKeep() {
  return keepRequestedInPage() != 0;
}

void announceEnd() {
  announceEndInPage();
}

PageClosingKeeper::PageClosingKeeper(std::function<std::string()> keep) : keep_(std::move(keep)) {
  followPageClosingIn(this);
}

// The page was given a raw pointer, so null replaces it before the object goes.
PageClosingKeeper::~PageClosingKeeper() {
  followPageClosingIn(nullptr);
}

void PageClosingKeeper::keepNow() {
  const std::string line = keep_();
  // The line may be freed on return, as UTF8ToString has made a JavaScript string of it by then.
  if (!line.empty()) showLineAfterNextLoad(line.c_str());
}

}  // namespace tarn

// Called by the page, while the programs sleep: nothing of theirs waits inside it.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwickKeepOnPageClosing(tarn::PageClosingKeeper* keeper) {
  keeper->keepNow();
}
