// What a terminal sends, as the terminal front end decodes it: the input's bytes whole, one at a
// time, and one at a time with longer than Esc's wait between them. However the bytes come, a
// key is one character or NUL and a scan code (never the pointer's form, which only a report
// makes), a report lands on the picture or nowhere, and bytes that come together decode the same
// whether they were read in one piece or byte by byte.
#include <string>
#include <vector>

#include "frontends/terminal/terminal_input.h"
#include "harness.h"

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
    if (event->kind == InputEvent::Kind::Key) {
      const std::string& key = event->key;
      require(key.size() == 1 || (key.size() == 2 && key[0] == '\0'), "a key of another form");
      require(!mouseEventOf(key), "a key that reads as a pointer event");
      decoded.keys.push_back(key);
    } else if (event->kind == InputEvent::Kind::Pointer) {
      bool held = false;
      if (const auto pointer = pointerEvent(event->pointer, held, 0, 0)) {
        require(mouseEventOf(mouseKeyForm(*pointer)) == pointer, "a pointer event off the page");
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
