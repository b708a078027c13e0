// Which byte sequences a terminal sends for which keys: the sequences of the common terminal
// families, whatever TERM says, and those of the TERM's own terminfo entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/input_event.h"

namespace tarn {

// The bytes a key sends, and the key.
struct KeySequence {
  std::string bytes;
  InputEvent key;
  bool operator==(const KeySequence&) const = default;
};

// xterm's and its relatives' sequences in both cursor-key modes, the VT220's and rxvt's, the Linux
// console's, and what tmux and screen send whatever TERM their pane has; Alt+F1..F10 as xterm
// reports them. A TERM that does not match the terminal loses no key of these.
const std::vector<KeySequence>& commonKeySequences();

// The keys of a terminfo entry: `capability` gives a capability's string by name ("" when the
// entry has none). Only strings that start with Esc and stand apart from the mouse reports are
// taken, so a terminal whose Left is Ctrl-H keeps its Backspace.
std::vector<KeySequence> terminfoKeySequences(
    const std::function<std::string(const char* name)>& capability);

}  // namespace tarn
