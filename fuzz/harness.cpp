/*
 * Runs one fuzz input from start to end: it enters an emptied scratch folder, limits heap growth,
 * calls the target's runInput and goes back to the folder it came from. The helpers here let a
 * target cut its input into a file part and a key part, write the one and feed the other to a
 * screen. The scratch folder is shared by the whole process, so it is emptied before each input
 * rather than made anew. A failed check aborts, which libFuzzer reports as a crash.
 */
#include "harness.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "screen/text_screen.h"
#include "tests/support/heap_count.h"
#include "tests/support/hostile_files.h"

namespace tarn::fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view keysMark = "\n--keys--\n";

// In memory where the system has a folder for it: saves sync their files, which on a disk would
// take most of an input's time.
fs::path scratchParent() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// Made at the first input and removed at exit; it is never destroyed, so that the removal at
// exit still has its name.
const fs::path& scratchFolder() {
  static const fs::path* folder = [] {
    std::string pattern = (scratchParent() / "tarnwick-fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern, so the path must be copied from it
    // afterwards.
    require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratchFolder(), ignored);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

void enterEmptyScratchFolder() {
  const fs::path& folder = scratchFolder();
  std::error_code ec;
  fs::current_path(folder, ec);
  require(!ec, "cannot enter the scratch folder");
  // What one input saved must not be found by the next, or a failure would depend on the inputs
  // before it.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::error_code ignored;
    fs::remove_all(entry.path(), ignored);
  }
}

// Sixteen entries, so a control byte's low four bits choose the key; Up fills the last place as
// well.
const std::array<std::string, 16> extendedKeys = {
    keys::Up,     keys::Down,   keys::Left,    keys::Right, keys::F1,     keys::F2,
    keys::F3,     keys::F4,     keys::Home,    keys::End,   keys::PageUp, keys::PageDown,
    keys::Insert, keys::Delete, keys::altF(1), keys::Up};

std::string keyOf(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\x1b':
    case '\b':
    case '\t':
      return std::string(1, static_cast<char>(byte));
    default:
      if (byte >= 32) return std::string(1, static_cast<char>(byte));
      // Byte 20 gives 20 % 16 = 4, F1. Byte 8 is Backspace itself, so Home is reached through 24.
      return extendedKeys[byte % extendedKeys.size()];
  }
}

}  // namespace

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "harness check failed: %s\n", what);
  std::abort();
}

FileAndKeys splitFileAndKeys(std::string_view input) {
  // Only the first mark splits, and its newlines belong to it: "ab", the mark, then "xy" gives
  // file "ab" and keys "xy". Without a mark the whole input is the file.
  const size_t mark = input.find(keysMark);
  if (mark == std::string_view::npos) return {input, {}};
  return {input.substr(0, mark), input.substr(mark + keysMark.size())};
}

std::vector<std::string> keysOf(std::string_view bytes) {
  std::vector<std::string> keys;
  for (char byte : bytes) keys.push_back(keyOf(static_cast<unsigned char>(byte)));
  return keys;
}

void KeyFeed::press(const std::string& key) {
  // Counts from the later of the last key and the screen's clock, so a key is never set before one
  // already queued. With apart_ 10, last_ 100 and the clock at 50, the next two come at 110 and
  // 120.
  last_ = std::max(last_, screen_.now()) + apart_;
  screen_.pressKeyAt(last_, key);
}

void KeyFeed::press(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) press(key);
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  require(static_cast<bool>(out), "cannot write the input's file");
}

void writeInputFile(const std::string& path, std::string_view bytes) {
  for (test::HostileKind kind : test::hostileKinds) {
    // Such a prefix plants a hostile file of that kind at the path, and the rest of the bytes go
    // unused.
    if (bytes.starts_with("--file:" + test::hostileName(kind) + "--")) {
      test::plantHostile(kind, path);
      return;
    }
  }
  writeBytes(path, bytes);
}

}  // namespace tarn::fuzz

// The folder is given back afterwards: libFuzzer reads its corpus by the names it was given.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarn;
  std::error_code ec;
  const std::filesystem::path before = std::filesystem::current_path(ec);
  fuzz::enterEmptyScratchFolder();
  heap::startCount();
  // Set only around runInput, after the folder has been cleared.
  heap::setGrowthLimit(fuzz::memoryBound);
  fuzz::runInput({reinterpret_cast<const char*>(data), size});
  heap::setGrowthLimit(0);
  std::filesystem::current_path(before, ec);
  return 0;
}
