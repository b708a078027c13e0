#include "page_hooks.h"

#include <emscripten.h>

namespace tarn {

namespace {

EM_JS(void, saveGameFolderInPage, (), { Module.tarnwick.save(); });
EM_JS(void, announceEndInPage, (), { Module.tarnwick.ended(); });

}  // namespace

void saveGameFolder() {
  saveGameFolderInPage();
}

void announceEnd() {
  announceEndInPage();
}

}  // namespace tarn
