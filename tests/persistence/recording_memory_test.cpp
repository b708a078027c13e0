// A recording of any length is read one line at a time: two million keys, or a line of 100 MB,
// cost the reader no more than its block.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "persistence/recording_file.h"
#include "tests/support/heap_count.h"
#include "tests/support/huge_files.h"
#include "tests/support/test_support.h"

namespace tarn::test {
namespace {

constexpr size_t littleMemory = 1 << 20;
constexpr int manyKeys = 2'000'000;

const std::string header =
    "tarnwick recording 1\nrandom 0000000000000007 000000000000000f\nsettings 0 0 0\n";

// Every key on tick 0, so that no state line is due: the file is written piece by piece.
void writeManyKeys(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs(header.c_str(), file);
  for (int i = 0; i < manyKeys; ++i) std::fputs("key 0 right\n", file);
  std::fputs("end 0", file);
  for (const std::string& name : stateFieldNames()) std::fprintf(file, " %s=0", name.c_str());
  std::fputs("\n", file);
  std::fclose(file);
}

template <typename Read>
size_t heldWhile(Read read) {
  heap::startCount();
  const size_t before = heap::liveBytes();
  read();
  return heap::peakBytes() - before;
}

TEST(RecordingMemory, TwoMillionKeysAreReadInLittleMemory) {
  InTempDir here;
  writeManyKeys("many.rec");
  int keys = 0;
  std::string error = "not read";
  const size_t held = heldWhile([&] {
    RecordingReader reader("many.rec");
    RecordingStart start;
    ASSERT_TRUE(reader.readStart(start));
    for (RecordedEvent event; reader.next(event);) keys += event.kind == RecordedEvent::Kind::Key;
    error = reader.error();
  });
  EXPECT_EQ(error, "");
  EXPECT_EQ(keys, manyKeys);
  EXPECT_LT(held, littleMemory);
}

TEST(RecordingMemory, ALineOf100MegabytesIsRefusedInLittleMemory) {
  InTempDir here;
  writeHugeFile("huge.rec", header + hugeLineMark + "\n", "key 0 ", 'x');
  std::string error;
  const size_t held = heldWhile([&] {
    RecordingReader reader("huge.rec");
    RecordingStart start;
    ASSERT_TRUE(reader.readStart(start));
    RecordedEvent event;
    EXPECT_FALSE(reader.next(event));
    error = reader.error();
  });
  EXPECT_EQ(error, "huge.rec, line 4: the line is too long");
  EXPECT_LT(held, littleMemory);
}

}  // namespace
}  // namespace tarn::test
