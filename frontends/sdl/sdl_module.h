// What the SDL module gives the programs. SDL, and the sound servers, codecs and display
// libraries it brings, are built into a module of their own (tarnwick-sdl.so) that a program
// loads only when it wants a window or a sound device, so that a game in a terminal never maps
// them. The boundary is plain C: the module may carry its own C++ run time, as the programs may
// theirs, so no exception, standard type or class crosses it, only these functions, numbers and
// the cells of a page. The programs' window screen and speaker (module_devices.h) stand on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>

extern "C" {

// The page a window is to show, with the scan-line mode and the text cursor. The cells are a
// page as the programs keep it: rows 0..25 of columns 0..80 (row 0 and column 0 unused), three
// bytes a cell (character, foreground, background).
struct TarnwickShownPage {
  const uint8_t* cells;
  int32_t scanLines;
  int32_t cursorVisible;  // 0 or 1
  int32_t cursorRow;
  int32_t cursorColumn;
  int32_t cursorColour;
};

// A key or a pointer event, field for field as the programs' InputEvent.
struct TarnwickEvent {
  uint8_t kind;
  uint8_t character;
  uint8_t editing;
  uint8_t function;
  uint8_t alt;
  uint8_t action;
  int16_t row;
  int16_t column;
};

// Times are microseconds of the steady clock; INT64_MAX is no deadline.
struct TarnwickWindowFunctions {
  // A window, or null after saying why on stderr. Its waits also end when `wake` (the closing
  // signals' pipe) can be read, and empty it.
  void* (*open)(int wake);
  void (*close)(void* window);
  // Moves up to `room` of the events the window delivered into `events` and gives their count,
  // or -1 when it failed; *closedBy becomes SIGHUP once the window has been closed.
  int32_t (*takeEvents)(void* window, int64_t now, TarnwickEvent* events, int32_t room,
                        int32_t* closedBy);
  // Until the window may have an event, the wake pipe was written, the picture has a change to
  // show, or the deadline.
  void (*wait)(void* window, const TarnwickShownPage* shown, int64_t now, int64_t deadline);
  void (*present)(void* window, const TarnwickShownPage* shown, int64_t now);
  // What the window shows is not known any more: the next present draws it whole.
  void (*forget)(void* window);
};

struct TarnwickSpeakerFunctions {
  // SDL's audio device, or null when it cannot be opened.
  void* (*open)(void);
  void (*close)(void* speaker);
  // Each gives how long the caller must wait, in microseconds, as the programs' Speaker does.
  int64_t (*playTune)(void* speaker, const char* music, size_t length);
  int64_t (*sound)(void* speaker, int32_t hertz, int32_t ticks);
  int64_t (*beep)(void* speaker);
};

struct TarnwickSdlModule {
  uint32_t stamp;  // sdlModuleStamp of the module's build: a module of another is refused
  TarnwickWindowFunctions window;
  TarnwickSpeakerFunctions speaker;
};
}

namespace tarn {

// Changes whenever what passes between program and module changes.
constexpr uint32_t sdlModuleStamp = (2u << 24) ^ (sizeof(TarnwickShownPage) << 16) ^
                                    (sizeof(TarnwickEvent) << 10) ^ sizeof(TarnwickSdlModule);

// The name of the module's file, and of the function it exports:
// const TarnwickSdlModule* entry().
constexpr char sdlModuleFile[] = "tarnwick-sdl.so";
constexpr char sdlModuleEntry[] = "tarnwickSdlModule";

// The module's side of a function: nothing is thrown across the boundary, a failure is said on
// stderr and answered with `failed`.
template <typename Body, typename Result>
Result withoutThrowing(Body body, Result failed) noexcept {
  try {
    return body();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Tarnwick: %s\n", failure.what());
  } catch (...) {
    std::fprintf(stderr, "Tarnwick: the window or the speaker failed\n");
  }
  return failed;
}

}  // namespace tarn
