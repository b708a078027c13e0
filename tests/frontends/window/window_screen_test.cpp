// The window front end on SDL's offscreen video driver, which needs no display: what it presents,
// when, and the keys it reads.
#include "frontends/window/window_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <string>
#include <tuple>

#include "frontends/picture/text_fonts.h"

namespace tarn {
namespace {

// Drives a WindowScreen through its drawing calls and SDL's event queue, and compares the frame it
// holds with the fonts' own glyph rows. Tests write text, then call later(), which moves the clock
// by hand and polls, giving the window its chance to present. Keys, text and mouse events are
// pushed into SDL's queue and read back through the window's polling calls. The video driver has
// to be chosen before a window is made. The pointer tests at the end build on the same fixture.
constexpr uint32_t blue = 0x0000AA, white = 0xFFFFFF, yellow = 0xFFFF55, black = 0x000000;

TextFonts packageFonts() {
  std::string error;
  std::optional<TextFonts> fonts = loadTextFonts(builtInFontFolder(), error);
  // Throwing makes a test fail with the loader's message where the fonts are not installed.
  if (!fonts) throw std::runtime_error(error);
  return *fonts;
}

// The window on a clock the test moves.
class TestWindow : public WindowScreen {
 public:
  explicit TestWindow(const TextFonts& fonts) : WindowScreen(fonts, nullptr) {}
  // Overriding this lets the tests pass through blink phases and frame intervals without sleeping.
  Micros now() const override { return clock; }
  // In microseconds, so this is ten seconds. Tests that depend on the blink phase set it to 0
  // first.
  Micros clock = 10'000'000;
};

class WindowScreenTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object exists, and so before its window member is built; the
  // final 1 replaces a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // Writes on the visible page and lets the window present it.
  void write(int row, int column, const std::string& text, int foreground, int background) {
    window.setCursor(row, column);
    window.setColour(foreground, background);
    window.writeText(text);
  }
  void later(Micros length) {
    window.clock += length;
    // The key is thrown away, so a test must not call later() while a key it wants to read is
    // waiting.
    window.pollKey();
  }
  // The pixel at (x, y) of a cell, counted from its top-left corner.
  uint32_t pixel(int row, int column, int x, int y) const {
    const TextMode mode = textModeFor(window.scanLines());
    // Cells count from 1 and pixels from 0: with cells of 9 x 16, pixel (0, 0) of cell (2, 2) is
    // (9, 16) in the frame.
    return window.frame().at((column - 1) * mode.cellWidth + x, (row - 1) * mode.cellHeight + y);
  }
  // Whether the cell shows the glyph in the foreground over the background, column for column.
  void expectGlyph(int row, int column, uint8_t code, uint32_t foreground, uint32_t background) {
    const GlyphSet& glyphs = fonts.forScanLines(window.scanLines());
    for (int y = 0; y < glyphs.height; ++y) {
      for (int x = 0; x < glyphWidth; ++x) {
        // The highest bit is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01.
        const bool set = glyphs.rows[code][y] & (0x80 >> x);
        // ASSERT leaves this helper at the first wrong pixel, so one bad cell does not report a
        // failure for each of its pixels; the calling test goes on.
        ASSERT_EQ(pixel(row, column, x, y), set ? foreground : background)
            << "code " << int(code) << " at " << x << ", " << y;
      }
    }
  }
  void press(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  void type(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds a fixed array; longer text is cut to fit and still ends in a zero.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }

  // Must be declared before window, which is constructed from it.
  TextFonts fonts = packageFonts();
  TestWindow window{fonts};
};

TEST_F(WindowScreenTest, ShowsTheVisiblePageInTheFontsGlyphsAndThePalettesColours) {
  write(1, 1, "Tarnwick", 15, 1);
  write(2, 2, "\x02", 14, 1);
  // From here writing goes to page 2 while page 0 stays in view, so the text below must not
  // appear.
  window.setPages(2, 0);
  write(5, 5, "hidden", 15, 4);
  later(20'000);
  EXPECT_EQ(window.frame().width, 720);
  EXPECT_EQ(window.frame().height, 400);
  const std::string title = "Tarnwick";
  for (int i = 0; i < 8; ++i) expectGlyph(1, i + 1, title[i], white, blue);
  expectGlyph(2, 2, 2, yellow, blue);
  expectGlyph(5, 5, ' ', white, black);
}

TEST_F(WindowScreenTest, EveryColourIsExactlyThePalettes) {
  const uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) {
    write(3, colour + 1, "\xDB", colour, 0);  // a full block in the foreground
    write(4, colour + 1, " ", 15, colour);    // a blank in the background, of which 8..15 are 0..7
  }
  later(20'000);
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(pixel(3, colour + 1, 4, 8), palette[colour]) << "foreground " << colour;
    // The background keeps three bits of the colour: 12 is shown as 12 & 7 = 4.
    EXPECT_EQ(pixel(4, colour + 1, 4, 8), palette[colour & 7]) << "background " << colour;
  }
}

TEST_F(WindowScreenTest, TheNinthColumnJoinsTheLineCodesOnly) {
  write(1, 1, "\xC4\xC4=", 15, 1);
  later(20'000);
  // Looks for the scan line on which the glyph is solid, so that the test does not depend on where
  // the font draws it.
  int line = 0;
  while (fonts.sixteen.rows[0xC4][line] != 0xFF) ++line;
  // Two cells of nine pixels: x = 8 and x = 17 are the ninth columns, which must continue the line
  // without a gap.
  for (int x = 0; x < 18; ++x) EXPECT_EQ(window.frame().at(x, line), white) << x;
  int bar = 0;
  while (fonts.sixteen.rows['='][bar] == 0) ++bar;
  // "=" is drawn in eight columns and leaves the ninth blank, whatever its eighth shows.
  EXPECT_EQ(pixel(1, 3, 8, bar), blue);
}

TEST_F(WindowScreenTest, ScanLinesSwitchCellsFrameAndFontAtOnce) {
  // With 80 columns and 25 rows, 350 lines give cells of 8 x 14 and 400 lines cells of 9 x 16.
  for (auto [lines, width, height] : {std::tuple{350, 640, 350}, std::tuple{400, 720, 400}}) {
    window.setScanLines(lines);
    write(1, 1, "A", 15, 1);
    later(20'000);
    EXPECT_EQ(window.frame().width, width);
    EXPECT_EQ(window.frame().height, height);
    expectGlyph(1, 1, 'A', white, blue);
  }
}

TEST_F(WindowScreenTest, BlinkingCharactersShowAndHideInStep) {
  // Starting from 0 makes the phases known: shown at 20 ms, hidden at 270 ms and shown again at
  // 520 ms.
  window.clock = 0;
  // Adding 16 to the foreground makes the text blink; 30 is blinking yellow.
  write(3, 3, "AB", 16 + 14, 1);
  write(3, 5, "C", 14, 1);
  later(20'000);
  expectGlyph(3, 3, 'A', yellow, blue);
  later(250'000);
  for (int column : {3, 4}) expectGlyph(3, column, ' ', yellow, blue);
  expectGlyph(3, 5, 'C', yellow, blue);
  later(250'000);
  expectGlyph(3, 4, 'B', yellow, blue);
}

TEST_F(WindowScreenTest, TheCursorIsABlinkingUnderlineWhereTheTextGoesOn) {
  window.clock = 0;
  write(19, 11, "Room: ", 14, 1);
  write(19, 17, "\xDB\xDB\xDB\xDB", 1, 1);  // the panel, solid blue
  window.setCursor(19, 17);
  // The cursor takes the current colour, not the cell's: the panel is blue on blue, yet the
  // underline must be yellow.
  window.setColour(14, 1);
  window.showCursor(true);
  later(20'000);
  for (int x = 0; x < 9; ++x) {
    EXPECT_EQ(pixel(19, 17, x, 13), yellow);
    EXPECT_EQ(pixel(19, 17, x, 14), yellow);
    EXPECT_EQ(pixel(19, 17, x, 15), blue);
  }
  later(250'000);
  EXPECT_EQ(pixel(19, 17, 0, 13), blue);
  window.showCursor(false);
  // The clock now stands at 520 ms, when a blinking cursor would be visible again, so blue here
  // means that it is really off.
  later(250'000);
  EXPECT_EQ(pixel(19, 17, 0, 13), blue);
}

TEST_F(WindowScreenTest, PresentsOnlyWhenThePictureChangesAndAtMostSixtyTimesASecond) {
  later(20'000);
  // The opening picture has been presented by now; the counts below are relative to it.
  const int64_t first = window.framesShown();
  for (int i = 0; i < 10; ++i) later(100'000);
  EXPECT_EQ(window.framesShown(), first) << "a still page without blinking";
  write(1, 1, "x", 15, 1);
  later(1'000);
  write(1, 1, "y", 15, 1);
  later(1'000);
  // A sixtieth of a second is about 16.7 ms. The "y" came 1 ms after the "x" was presented, so it
  // waits; the next step brings the gap to 17 ms.
  EXPECT_EQ(window.framesShown(), first + 1);
  expectGlyph(1, 1, 'x', white, blue);
  later(16'000);
  EXPECT_EQ(window.framesShown(), first + 2);
  expectGlyph(1, 1, 'y', white, blue);
  // A blinking character: one picture per phase.
  write(2, 2, "z", 16 + 15, 1);
  for (int i = 0; i < 40; ++i) later(25'000);
  // Three pictures for x, y and z, then four changes of phase, as 40 steps of 25 ms make one
  // second and a phase lasts 250 ms.
  EXPECT_EQ(window.framesShown(), first + 3 + 4);
}

TEST_F(WindowScreenTest, KeysComeInTheTerminalsForms) {
  press(SDLK_RIGHT);
  // One text event carries two characters, which must come out of two separate polls.
  type("q\xC3\xA9");
  press(SDLK_RETURN);
  press(SDLK_F4, KMOD_LALT);
  press(SDLK_ESCAPE);
  for (const std::string& expected : {keys::Right, std::string("q"), std::string("\x82"),
                                      keys::Enter, keys::altF(4), keys::Esc}) {
    EXPECT_EQ(window.pollKey(), expected);
  }
  EXPECT_EQ(window.pollKey(), "");
}

TEST_F(WindowScreenTest, ATrappedFunctionKeyRunsItsHandlerAndIsNotSeen) {
  int runs = 0;
  window.setFunctionKeyHandler(FunctionKey::F1, [&] { ++runs; });
  window.enableFunctionKeys({FunctionKey::F1}, true);
  press(SDLK_F1);
  type("a");
  // The same poll runs the handler for F1 and goes on to the next key, instead of returning
  // empty-handed.
  EXPECT_EQ(window.pollKey(), "a");
  EXPECT_EQ(runs, 1);
}

TEST_F(WindowScreenTest, AltEnterSwitchesToTheFullScreenAndBack) {
  press(SDLK_RETURN, KMOD_LALT);
  // The window uses this combination itself, so the program must not see an Enter.
  EXPECT_EQ(window.pollKey(), "");
  EXPECT_TRUE(window.fullScreen());
  press(SDLK_RETURN, KMOD_RALT);
  EXPECT_EQ(window.pollKey(), "");
  EXPECT_FALSE(window.fullScreen());
}

TEST_F(WindowScreenTest, ClosingTheWindowEndsTheProgramAsAClosedTerminalDoes) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  try {
    // The wait has to end by throwing; returning normally would reach the FAIL below.
    window.waitForKey();
    FAIL() << "the wait went on";
  } catch (const ScreenClosed& closed) {
    EXPECT_EQ(closed.signal, SIGHUP);
  }
}

TEST(WindowFrontEnd, AMissingFontEndsAtOnceNamingTheFileAndThePackage) {
  // This test has no fixture, so it chooses the driver itself.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("TARNWICK_FONT_DIR", "/nonexistent/fonts", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(openWindowScreen(nullptr), nullptr);
  const std::string message = ::testing::internal::GetCapturedStderr();
  // Cleared before the checks, so the missing folder does not carry over to tests that run later
  // in the same process.
  unsetenv("TARNWICK_FONT_DIR");
  EXPECT_NE(message.find("/nonexistent/fonts/default8x16.psf.gz"), std::string::npos) << message;
  EXPECT_NE(message.find("console-data"), std::string::npos) << message;
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

class WindowPointer : public WindowScreenTest {
 protected:
  void button(uint32_t type, uint8_t which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  // Here state is a mask of the buttons held down, such as SDL_BUTTON_LMASK, while button() takes
  // a button's number.
  void motion(int x, int y, uint32_t state) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    SDL_PushEvent(&event);
  }
  std::optional<MouseEvent> next() {
    window.clock += 1'000;
    const std::optional<InputEvent> event = window.pollEvent();
    // Empty when nothing is waiting, and also when the window has dropped the event.
    if (!event) return std::nullopt;
    EXPECT_TRUE(event->isPointer());
    return event->pointer;
  }
};

// The window opens at 960 x 720, which the picture fills: 12 x 28.8 pixels a cell.
TEST_F(WindowPointer, ButtonsAndMovesBecomePointerEventsOfTheCellUnderThem) {
  window.reportMouse(true);
  later(20'000);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(next(), (MouseEvent{MouseAction::Press, 1, 1}));
  // 125 / 12 is 10.4, the eleventh column, and 125 / 28.8 is 4.3, the fifth row.
  motion(125, 125, SDL_BUTTON_LMASK);
  EXPECT_EQ(next(), (MouseEvent{MouseAction::Drag, 5, 11}));
  motion(125, 125, 0);
  EXPECT_EQ(next(), std::nullopt) << "a move without the button";
  // The window's last pixel must still fall in the last cell: 959 / 12 is 79.9 and 719 / 28.8 is
  // 24.97, giving column 80 and row 25.
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 959, 719);
  EXPECT_EQ(next(), (MouseEvent{MouseAction::Release, 25, 80}));
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 474, 183);
  EXPECT_EQ(next(), (MouseEvent{MouseAction::PickUp, 7, 40}));
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 474, 183);
  EXPECT_EQ(next(), std::nullopt);
}

TEST_F(WindowPointer, AProgramThatDoesNotAskGetsNone) {
  later(20'000);
  // The same press as in the test above, but without reportMouse(true) it must not reach the
  // program.
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 10);
  EXPECT_EQ(next(), std::nullopt);
}

}  // namespace
}  // namespace tarn
