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
  char text[512];
  copyFirstBoardPart(part, text, sizeof text);
  return text;
}

EM_JS(int, takeKeepRequestInPage, (), { return Module.tarnwick.takeKeepRequest() ? 1 : 0; });
EM_JS(int, keepRequestedInPage, (), { return Module.tarnwick.keepAsked ? 1 : 0; });
EM_JS(void, announceEndInPage, (), { Module.tarnwick.ended(); });

}  // namespace

void saveGameFolder() {
  saveGameFolderInPage();
}

void showLineInPage(const std::string& line) {
  showLineInPageFrom(line.c_str());
}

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

}  // namespace tarn
