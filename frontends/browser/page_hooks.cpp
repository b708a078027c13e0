/*
 * Passes each request of the programs to the page's Module.tarnwick object, through a C++ function
 * that turns strings into C pointers and a JavaScript body that reads them back. The bodies made
 * with EM_ASYNC_JS suspend the program until the page's promise settles; those made with EM_JS
 * return without waiting. Calls go the other way only for closing: the page is given a
 * PageClosingKeeper's address and passes it to tarnwickKeepOnPageClosing.
 */
#include "page_hooks.h"

#include <emscripten.h>

namespace tarn {

namespace {

EM_JS(void, tellPageItsNamesIn, (const char* json),
      { Module.tarnwick.learnNames(UTF8ToString(json)); });
// The limit crosses as a double, JavaScript's own number, which holds whole numbers up to 2^53
// exactly.
EM_ASYNC_JS(int, fetchFromPageIn, (const char* url, const char* path, double limit), {
  return (await Module.tarnwick.fetchInto(UTF8ToString(url), UTF8ToString(path), limit)) ? 1 : 0;
});
// Copies the page's text into `out` (NUL-terminated, cut to fit).
EM_JS(void, copyPathOfPage, (char* out, int size),
      { stringToUTF8(Module.tarnwick.pagePath(), out, size); });
EM_ASYNC_JS(void, openGameFolderIn, (const char* folder),
            { await Module.tarnwick.openGameFolder(UTF8ToString(folder)); });
EM_ASYNC_JS(int, takeLinkedBoardIn, (const char* path, double limit),
            { return await Module.tarnwick.takeLinkedBoard(UTF8ToString(path), limit); });
EM_JS(void, saveGameFolderInPage, (), { Module.tarnwick.save(); });
EM_JS(void, showLineInPageFrom, (const char* line), { Module.tarnwick.say(UTF8ToString(line)); });
EM_JS(int, takeKeepRequestInPage, (), { return Module.tarnwick.takeKeepRequest() ? 1 : 0; });
EM_JS(int, keepRequestedInPage, (), { return Module.tarnwick.keeping.keepAsked ? 1 : 0; });
EM_JS(void, announceEndInPage, (), { Module.tarnwick.ended(); });
EM_JS(void, followPageClosingIn, (tarn::PageClosingKeeper * keeper),
      { Module.tarnwick.followClosing(keeper); });
EM_JS(void, showLineAfterNextLoad, (const char* line),
      { Module.tarnwick.sayAfterNextLoad(UTF8ToString(line)); });

}  // namespace

void tellPageItsNames(const std::string& json) {
  tellPageItsNamesIn(json.c_str());
}

bool fetchFromPage(const std::string& url, const std::string& path, size_t limit) {
  return fetchFromPageIn(url.c_str(), path.c_str(), static_cast<double>(limit)) != 0;
}

std::string pathOfPage() {
  // Room for 1023 bytes of UTF-8 and the NUL; a longer path comes back shortened, with no sign of
  // it.
  char text[1024];
  copyPathOfPage(text, sizeof text);
  return text;
}

void openGameFolderOfPage(const std::string& folder) {
  openGameFolderIn(folder.c_str());
}

PageLink takeLinkedBoard(const std::string& path, size_t limit) {
  switch (takeLinkedBoardIn(path.c_str(), static_cast<double>(limit))) {
    case 1:
      return PageLink::Taken;
    case 2:
      return PageLink::Broken;
    // Any answer but 1 and 2 counts as no board.
    default:
      return PageLink::None;
  }
}

void saveGameFolder() {
  saveGameFolderInPage();
}

void showLineInPage(const std::string& line) {
  showLineInPageFrom(line.c_str());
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

// The page gets this object's address, so the object must stay where it is; that is why it cannot
// be copied.
PageClosingKeeper::PageClosingKeeper(std::function<std::string()> keep) : keep_(std::move(keep)) {
  followPageClosingIn(this);
}

PageClosingKeeper::~PageClosingKeeper() {
  // Null takes the place of the address before keep_ is destroyed, so that the page is not left
  // with a pointer to a dead object.
  followPageClosingIn(nullptr);
}

void PageClosingKeeper::keepNow() {
  const std::string line = keep_();
  if (!line.empty()) showLineAfterNextLoad(line.c_str());
}

}  // namespace tarn

// Called by the page, while the programs sleep: nothing of theirs waits inside it.
extern "C" EMSCRIPTEN_KEEPALIVE void tarnwickKeepOnPageClosing(tarn::PageClosingKeeper* keeper) {
  // The pointer is used unchecked: it must be that of a living keeper.
  keeper->keepNow();
}
