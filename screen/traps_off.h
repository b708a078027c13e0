// F1 and F2 switched off for a scope, and on again however it ends: a step of a script, and the
// windows that wait for their Enter, take no help or menu over them.
#pragma once

#include "text_screen.h"

namespace tarn {

class FunctionKeysOff {
 public:
  explicit FunctionKeysOff(TextScreen& screen) : screen_(screen) {
    screen_.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2}, false);
  }
  ~FunctionKeysOff() { screen_.enableFunctionKeys({FunctionKey::F1, FunctionKey::F2}, true); }
  FunctionKeysOff(const FunctionKeysOff&) = delete;
  FunctionKeysOff& operator=(const FunctionKeysOff&) = delete;

 private:
  TextScreen& screen_;
};

}  // namespace tarn
