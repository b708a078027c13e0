// What every fuzz harness shares: the entry point libFuzzer calls, the bounds of one input, its
// scratch folder, and how an input becomes a file and a stream of keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_menu.h"
#include "screen/input_event.h"
#include "tests/support/memory_screen.h"

// Defined once, in harness.cpp: it sets up one input and hands it to the harness's runInput.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tarn::fuzz {

// Each harness defines it: runs the program on one input. It starts in an empty scratch folder
// of its own, and memory it holds beyond memoryBound ends the run.
void runInput(std::string_view input);

// What one input may make the program hold, above what it held before.
constexpr size_t memoryBound = size_t{64} << 20;

// A failed check ends the run as a sanitizer's report does, so that the fuzzer keeps the input.
void require(bool holds, const char* what);

// Runs the steps until the program waits for a key the input did not give, or ends.
template <typename Steps>
void untilKeysRunOut(Steps steps) {
  try {
    steps();
  } catch (const OutOfKeys&) {
  } catch (const ProgramEnd&) {
  }
}

// An input that holds a file and keys: the file, then the line "--keys--", then one key per
// byte. Without that line it is all file and there are no keys.
struct FileAndKeys {
  std::string_view file;
  std::string_view keys;
};
FileAndKeys splitFileAndKeys(std::string_view input);

// Keys and pointer events as a front end delivers them, mostly one a byte: printable characters,
// Enter, Esc, Backspace and Tab as themselves, the bytes from 127 up as typed code-page-437
// characters, and the control bytes from 1 up as the arrows and function keys most used. NUL
// and a byte below 128 is any key of the table (screen/key_table.h); NUL and a byte from 128 up
// is a pointer event, the byte's low two bits the action, on the cell the next two bytes give.
std::vector<InputEvent> inputsOf(std::string_view bytes);
// The keys alone, in pollKey's forms.
std::vector<std::string> keysOf(std::string_view bytes);

// Keys pressed one per `apart` microseconds of the virtual clock, after every key pressed before:
// a loop that reads one key a tick finds them one at a time, as from a typist, instead of a
// queue that grows with every key the input holds.
class KeyFeed {
 public:
  KeyFeed(MemoryScreen& screen, Micros apart) : screen_(screen), apart_(apart) {}
  void press(const std::string& key);
  void press(const std::vector<std::string>& keys);

 private:
  MemoryScreen& screen_;
  Micros apart_;
  Micros last_ = 0;
};

void writeBytes(const std::string& path, std::string_view bytes);
// The same, except that a file that begins with "--file:<kind>--" (fifo, link_to_zero,
// link_to_folder, device, sparse_8GB, link_loop) plants that instead of a regular file, so that
// the readers meet every kind of thing that can stand under a file's name.
void writeInputFile(const std::string& path, std::string_view bytes);

}  // namespace tarn::fuzz
