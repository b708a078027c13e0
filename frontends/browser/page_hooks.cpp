#include "page_hooks.h"

#include <emscripten.h>

namespace tarn {

namespace {

EM_JS(void, saveGameFolderInPage, (), { Module.tarnwick.save(); });
EM_JS(int, takeKeepRequestInPage, (), { return Module.tarnwick.takeKeepRequest() ? 1 : 0; });
EM_JS(int, keepRequestedInPage, (), { return Module.tarnwick.keepAsked ? 1 : 0; });
EM_JS(void, announceEndInPage, (), { Module.tarnwick.ended(); });

}  // namespace

void saveGameFolder() {
  saveGameFolderInPage();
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
