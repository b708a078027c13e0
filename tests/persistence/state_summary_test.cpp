// The checksums that a recording's state lines carry: 64-bit FNV-1a of bytes, and a number as its
// eight bytes from the lowest, so that recordings made before read the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "persistence/state_summary.h"

namespace tarn {
namespace {

// Feeds the state checksum with bytes and with numbers and compares the results. The first test
// pins the byte checksum to fixed constants. The number tests then spell out the expected bytes by
// hand and run them through checksumOfBytes, so they rest on that first test. The last test covers
// the written form alone, where leading zeros have to stay.
uint64_t checksumOfBytes(const std::string& bytes) {
  Checksum sum;
  sum.addBytes(bytes);
  return sum.value;
}

TEST(StateChecksum, BytesGiveTheKnownFnv1aValues) {
  EXPECT_EQ(checksumOfBytes(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(checksumOfBytes("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(checksumOfBytes("foobar"), 0x85944171f73967e8ULL);
}

TEST(StateChecksum, ANumberIsItsEightBytesFromTheLowest) {
  struct Case {
    int64_t number;
    std::string bytes;
  };
  // The cases sit where a wrong byte order, width or sign extension would show. For instance
  // 0x1234 gives 34 12 and six zeros, and -32768 gives 00 80 and six ff. Strings that hold a zero
  // byte are built with an explicit length, since a plain literal would end at it.
  const Case cases[] = {
      {0, std::string(8, '\0')},
      {1, std::string("\x01", 1) + std::string(7, '\0')},
      {255, std::string("\xff", 1) + std::string(7, '\0')},
      {256, std::string("\x00\x01", 2) + std::string(6, '\0')},
      {0x1234, std::string("\x34\x12", 2) + std::string(6, '\0')},
      {0x010000, std::string("\x00\x00\x01", 3) + std::string(5, '\0')},
      {-1, std::string(8, '\xff')},
      {std::numeric_limits<int16_t>::min(), std::string("\x00\x80", 2) + std::string(6, '\xff')},
      {std::numeric_limits<int64_t>::max(), std::string(7, '\xff') + "\x7f"},
      {std::numeric_limits<int64_t>::min(), std::string(7, '\0') + "\x80"},
      {0x0100000000000000LL, std::string(7, '\0') + "\x01"},
  };
  for (const Case& c : cases) {
    Checksum number;
    number.add(c.number);
    EXPECT_EQ(number.value, checksumOfBytes(c.bytes)) << c.number;
  }
}

TEST(StateChecksum, NumbersFollowOneAnother) {
  Checksum numbers;
  for (int64_t number : {7, 0, -2}) numbers.add(number);
  // 7, 0 and -2 make 24 bytes in one running sum; nothing separates the numbers.
  const std::string bytes = std::string("\x07", 1) + std::string(7, '\0') + std::string(8, '\0') +
                            "\xfe" + std::string(7, '\xff');
  EXPECT_EQ(numbers.value, checksumOfBytes(bytes));
}

TEST(StateChecksum, IsWrittenAsSixteenLowerCaseHexadecimalDigits) {
  EXPECT_EQ(checksumText(0), "0000000000000000");
  EXPECT_EQ(checksumText(0xaf63dc4c8601ec8cULL), "af63dc4c8601ec8c");
  EXPECT_EQ(checksumText(0x0123456789abcdefULL), "0123456789abcdef");
  EXPECT_EQ(checksumText(~0ULL), "ffffffffffffffff");
}

}  // namespace
}  // namespace tarn
