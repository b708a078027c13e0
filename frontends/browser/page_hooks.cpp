#include "page_hooks.h"

#include <emscripten.h>

namespace tarn {

namespace {

EM_JS(void, saveGameFolderInPage, (), { Module.tarnwick.save(); });
EM_JS(void, showLineInPageFrom, (const char* line), { Module.tarnwick.say(UTF8ToString(line)); });
EM_JS(void, announceEndInPage, (), { Module.tarnwick.ended(); });

}  // namespace

void saveGameFolder() {
  saveGameFolderInPage();
}

void showLineInPage(const std::string& line) {
  showLineInPageFrom(line.c_str());
}

void announceEnd() {
  announceEndInPage();
}

}  // namespace tarn
