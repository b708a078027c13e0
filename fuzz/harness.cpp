#include "harness.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "screen/key_table.h"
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

// The keys of one control byte, by the byte's value modulo their number.
constexpr std::string_view oneByteKeys[] = {
    "up",   "down", "left",   "right",    "f1",     "f2",     "f3",     "f4",
    "home", "end",  "pageup", "pagedown", "insert", "delete", "alt-f1", "up"};

InputEvent oneByteKey(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\x1b':
    case '\b':
    case '\t':
      return InputEvent::ofCharacter(byte);
    default:
      if (byte >= 32) return InputEvent::ofCharacter(byte);
      return *keyOfName(oneByteKeys[byte % std::size(oneByteKeys)]);
  }
}

// What follows a NUL: a key of the table, or a pointer event; `used` says how many bytes it took.
InputEvent afterNul(std::string_view rest, size_t& used) {
  const auto pick = static_cast<unsigned char>(rest[0]);
  used = 1;
  if (pick < 128) return namedKeys()[pick % namedKeys().size()].key;
  const auto byteAt = [&](size_t i) {
    return i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0;
  };
  used = std::min<size_t>(3, rest.size());
  const auto action = static_cast<MouseAction>(pick % 4 + 1);
  return InputEvent::ofPointer({action, byteAt(1) % screenRows + 1, byteAt(2) % screenColumns + 1});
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

std::vector<InputEvent> inputsOf(std::string_view bytes) {
  std::vector<InputEvent> inputs;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\0') {
      inputs.push_back(oneByteKey(static_cast<unsigned char>(bytes[at])));
    } else if (at + 1 < bytes.size()) {
      size_t used = 0;
      inputs.push_back(afterNul(bytes.substr(at + 1), used));
      at += used;
    }
  }
  return inputs;
}

std::vector<std::string> keysOf(std::string_view bytes) {
  std::vector<std::string> keys;
  for (const InputEvent& input : inputsOf(bytes)) {
    if (!input.isPointer()) keys.push_back(keyForm(input));
  }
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
