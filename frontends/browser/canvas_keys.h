// A browser's keydown events as the screen's keys, the same as the window's: typed characters as
// their code-page-437 codes, Enter, Esc, Backspace, Tab and Shift+Tab, the arrows and the editing
// keys, F1..F12 and Alt+F1..F10. Free of the browser, so that it builds and is tested with the
// rest.
#pragma once

#include <optional>
#include <string_view>

#include "screen/input_event.h"

namespace tarn {

struct BrowserKey {
  // KeyboardEvent.key: the key as the layout and Num Lock make it ("ArrowUp", "F1", "a", "é").
  std::string_view key;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// None for keys the programs have no use for, for characters typed with Ctrl and for every key
// held with Meta: those shortcuts stay the browser's.
std::optional<InputEvent> canvasKey(const BrowserKey& event);

// Whether the page stops the browser's own use of a key: of every key the programs get (F1..F4
// above all), except F5, F11 and F12, which still reload the page, switch to the full screen and
// open the developer tools.
bool stopsBrowserAction(const BrowserKey& event);

// Whether the key leaves the picture for the page's controls, as Tab does on any page: Shift+Tab
// always, and Tab unless the program has a use for it (the editor's draw mode).
bool movesFocus(const BrowserKey& event, bool programTakesTab);

}  // namespace tarn
