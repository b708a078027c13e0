// What a terminal sends, as the terminal front end decodes it: the input's bytes whole, one at a
// time, and one at a time with longer than Esc's wait between them. However the bytes come, a
// key is a key of the table with a form of its own (never a pointer event, which only a report
// makes), a report lands on the picture or nowhere, and bytes that come together decode the same
// whether they were read in one piece or byte by byte.
#include <string>
#include <vector>

#include "frontends/terminal/terminal_input.h"
#include "harness.h"
#include "screen/key_table.h"
#include "screen/text_screen.h"

namespace tarn::fuzz {
namespace {

constexpr Micros pause = 2 * loneEscWait;

struct Decoded {
  std::vector<std::string> keys;
  std::vector<PointerReport> reports;
  bool operator==(const Decoded&) const = default;
};

void take(TerminalInput& input, Micros now, Decoded& decoded) {
  while (const auto event = input.next(now)) {
    if (event->kind == TerminalEvent::Kind::Key) {
      const InputEvent& key = event->key;
      require(!key.isPointer(), "a key that is a pointer event");
      const std::string form = keyForm(key);
      require(keyOfForm(form) == key, "a key without a form of its own");
      decoded.keys.push_back(form);
    } else if (event->kind == TerminalEvent::Kind::Pointer) {
      bool held = false;
      if (const auto pointer = pointerEvent(event->pointer, held, 0, 0)) {
        require(pointer->row >= 1 && pointer->row <= screenRows && pointer->column >= 1 &&
                    pointer->column <= screenColumns,
                "a pointer event off the page");
      }
      decoded.reports.push_back(event->pointer);
    }
  }
}

Decoded decode(std::string_view bytes, size_t piece, Micros between) {
  TerminalInput input({}, true, nullptr);
  Decoded decoded;
  Micros now = 0;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    input.feed(bytes.substr(at, piece), now);
    take(input, now, decoded);
    now += between;
  }
  // Whatever waits at the end: a lone Esc becomes Esc; a sequence not yet ended stays unread.
  take(input, now + pause, decoded);
  require(!input.deadline(), "an Esc still waiting after its wait");
  return decoded;
}

}  // namespace

void runInput(std::string_view input) {
  const Decoded whole = decode(input, input.size() + 1, 0);
  require(decode(input, 1, 0) == whole, "read byte by byte, the bytes decode otherwise");
  decode(input, 1, pause);
}

}  // namespace tarn::fuzz
