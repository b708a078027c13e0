// The probe on terminals that answer its question at start in each way a terminal may: where the
// cursor stands after a box line, one cell on (the glyph is narrow) or two (East Asian ambiguous
// glyphs drawn wide), at once or only after the first picture, or never. Wide glyphs bring the
// ASCII stand-ins, everywhere on the screen; a terminal that never answers still gets its
// picture, at once.
//   answering_pty <terminal_probe>
#include <cstdio>
#include <filesystem>
#include <string>

#include "pty_terminal.h"

namespace {

namespace fs = std::filesystem;
using tarn::e2e::ProgramOnPty;
using tarn::e2e::ScreenModel;

constexpr const char* whereIsTheCursor = "\x1b[6n";

std::string repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

const std::string boxTop = "\u250c" + repeated("\u2500", 78) + "\u2510";
const std::string asciiTop = "+" + std::string(78, '-') + "+";

bool showsBox(const ScreenModel& screen) {
  return screen.rowText(1) == boxTop && screen.rowText(24).starts_with("Glyphs: \u263a\u263b");
}

bool showsAscii(const ScreenModel& screen) {
  return screen.rowText(1) == asciiTop && screen.rowText(24).starts_with("Glyphs: @@****") &&
         screen.onlyAscii();
}

enum class Answer { Narrow, Wide, WideAfterThePicture, Never };

struct Case {
  const char* name;
  Answer answer;
};

// Answers every question the probe asks, as the case says.
void answerQuestions(ProgramOnPty& probe, Answer answer, bool& asked) {
  probe.onOutput = [&probe, answer, &asked,
                    seen = std::string()](const std::string& bytes) mutable {
    seen += bytes;
    if (asked || seen.find(whereIsTheCursor) == std::string::npos) return;
    asked = true;
    if (answer == Answer::Narrow) probe.type("\x1b[2;2R");
    if (answer == Answer::Wide) probe.type("\x1b[2;3R");
  };
}

int runCase(const std::string& program, const fs::path& folder, const Case& c) {
  ProgramOnPty probe(program, folder);
  bool asked = false;
  answerQuestions(probe, c.answer, asked);
  const auto fail = [&c](const char* what) {
    std::fprintf(stderr, "FAIL (%s): %s\n", c.name, what);
    return 1;
  };
  if (!probe.started()) return fail("the probe did not start");
  const bool wide = c.answer == Answer::Wide || c.answer == Answer::WideAfterThePicture;
  if (c.answer == Answer::WideAfterThePicture) {
    if (!probe.waitUntil("the picture in Unicode", showsBox)) return fail("no first picture");
    probe.type("\x1b[2;3R");
  }
  if (!probe.waitUntil(wide ? "the picture in ASCII" : "the picture in Unicode",
                       wide ? showsAscii : showsBox)) {
    return fail(wide ? "wide glyphs did not bring the ASCII stand-ins" : "no picture in Unicode");
  }
  if (!asked) return fail("the probe never asked where the cursor stands");
  probe.type("q");
  if (probe.waitForEnd() != 0) return fail("q did not end the probe");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: answering_pty <terminal_probe>\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]).string();
  const fs::path folder = fs::temp_directory_path();
  const Case cases[] = {{"narrow", Answer::Narrow},
                        {"wide", Answer::Wide},
                        {"wide, after the first picture", Answer::WideAfterThePicture},
                        {"never answered", Answer::Never}};
  int failures = 0;
  for (const Case& c : cases) failures += runCase(program, folder, c);
  return failures == 0 ? 0 : 1;
}
