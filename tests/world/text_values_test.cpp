/*
 * Fixes how values are laid out in text and how they are read back. ValueWriter ends each write
 * with CR LF; ValueReader moves one position through the text, and its operations for numbers,
 * quoted text, trimmed lines and whole lines can be mixed freely on it. A number that does not
 * convert returns false and leaves the caller's variable as it was. The last test runs the same
 * mix of reads over a text in memory and over a file, and expects equal results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "world/text_values.h"

namespace tarn {
namespace {

using test::TempDir;
using test::writeFile;

// The first column belongs to the sign, blank from zero upwards, and a blank follows the last
// digit.
TEST(NumberText, BlankOrMinusDigitsAndATrailingBlank) {
  EXPECT_EQ(numberText(0), " 0 ");
  EXPECT_EQ(numberText(100), " 100 ");
  EXPECT_EQ(numberText(-1), "-1 ");
  EXPECT_EQ(numberText(-32768), "-32768 ");
  EXPECT_EQ(realText(1.71f), " 1.71 ");
  EXPECT_EQ(realText(2.0f), " 2 ");
}

TEST(ValueWriter, EachWriteEndsItsLineWithCrLf) {
  ValueWriter out;
  out.writeNumbers({250, 1, 0});
  out.writeText("a, \"b\"");
  out.writeReal(1.71f);
  // The two blanks between 250 and 1 are the one that ends 250 and the sign column of 1. Text goes
  // out as it is, with its quotes and comma neither wrapped nor escaped.
  EXPECT_EQ(out.content(), " 250  1  0 \r\na, \"b\"\r\n 1.71 \r\n");
}

TEST(ValueReader, NumbersShareLinesAndEmptyFieldsAreZero) {
  ValueReader in(" 250  1  0 \r\n7,,9\r\n\r\n-3");
  // Starts at -9 so that a 0 read from an empty field differs from a value never set.
  int16_t v[7] = {-9, -9, -9, -9, -9, -9, -9};
  for (int16_t& value : v) in.readNumber(value);
  EXPECT_EQ(v[0], 250);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], 7);
  EXPECT_EQ(v[4], 0) << "empty field between two commas";
  EXPECT_EQ(v[5], 9);
  EXPECT_EQ(v[6], 0) << "an empty line reads as 0";
  int16_t last = 5;
  EXPECT_TRUE(in.readNumber(last));
  EXPECT_EQ(last, -3);
  EXPECT_FALSE(in.readNumber(last)) << "past the end";
  EXPECT_EQ(last, -3);
}

TEST(ValueReader, BadNumbersKeepTheOldValue) {
  for (const char* text : {"abc\r\n", "40000\r\n", "-99999\r\n", "1e10\r\n", "12x\r\n"}) {
    ValueReader in(text);
    int16_t value = 77;
    EXPECT_FALSE(in.readNumber(value)) << text;
    EXPECT_EQ(value, 77) << text;
  }
}

TEST(ValueReader, NumbersRoundHalfAwayFromZeroAndOnlyIntoTheRange) {
  struct Case {
    const char* text;
    bool read;
    int16_t value;
  };
  // Rounding comes before the range check: 32767.4 rounds to 32767 and fits, while 32767.5 would
  // become 32768 and is refused. The length of the text does not decide, as -000032768 is read.
  // Where read is false, value is the 77 set beforehand.
  const Case cases[] = {
      {"2.5", true, 3},
      {"-2.5", true, -3},
      {"2.49", true, 2},
      {"-0.4", true, 0},
      {"32767.4", true, 32767},
      {"32767.5", false, 77},
      {"-32768.49", true, -32768},
      {"-32768.5", false, 77},
      {"1e4", true, 10000},
      {"+7", true, 7},
      {"-0", true, 0},
      {"0012", true, 12},
      {"32767", true, 32767},
      {"32768", false, 77},
      {"-32768", true, -32768},
      {"1234567890", false, 77},
      {"-", false, 77},
      {"+", false, 77},
      {"+-3", false, 77},
      {"1-2", false, 77},
      {"-000032768", true, -32768},
      {"0000000012", true, 12},
      {"\t12\t", true, 12},
      {"12,", true, 12},
      {"999999", false, 77},
      {"-32769", false, 77},
      {"7.", true, 7},
      {"7e", false, 77},
  };
  for (const Case& c : cases) {
    ValueReader in(std::string(c.text) + "\r\n");
    int16_t value = 77;
    EXPECT_EQ(in.readNumber(value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ValueReader, TextValuesFollowTheQuoteRules) {
  // Inside quotes a comma and a line end are part of the value; the blank and comma after the
  // closing quote only separate it from the next.
  ValueReader in(
      "  plain text  ,second\r\n\"quoted, with comma\r\nand line\" ,next\r\n\r\n\"a\"b\r\n");
  std::string v;
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "plain text");
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "second");
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "quoted, with comma\r\nand line");
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "next");
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "") << "an empty line";
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "a");
  ASSERT_TRUE(in.readText(v));
  EXPECT_EQ(v, "b") << "text after a closing quote is the next value";
}

TEST(ValueReader, BoardTextIsTheWholeLineTrimmed) {
  // Unlike readText, commas and quotes mean nothing here: only the blanks and tabs at both ends
  // go.
  ValueReader in(" \t  say \"hi\", friend   \r\n\"quoted\"\r\n");
  std::string v;
  ASSERT_TRUE(in.readBoardText(v));
  EXPECT_EQ(v, "say \"hi\", friend");
  ASSERT_TRUE(in.readBoardText(v));
  EXPECT_EQ(v, "\"quoted\"");
  EXPECT_FALSE(in.readBoardText(v));
}

TEST(ValueReader, WholeLinesAndLoneLineFeeds) {
  ValueReader in("a, b \r\nc\nd");
  std::string v;
  ASSERT_TRUE(in.readWholeLine(v));
  EXPECT_EQ(v, "a, b ");
  ASSERT_TRUE(in.readWholeLine(v));
  EXPECT_EQ(v, "c");
  ASSERT_TRUE(in.readWholeLine(v));
  EXPECT_EQ(v, "d");
  EXPECT_FALSE(in.readWholeLine(v));
}

// The values of a text, read by each reading operation in turn until the end.
std::vector<std::string> everyValue(ValueReader in) {
  std::vector<std::string> values;
  for (int n = 0;; ++n) {
    std::string text;
    int16_t number = -7;
    bool read = false;
    switch (n % 4) {
      case 0:
        read = in.readText(text);
        break;
      case 1:
        read = in.readNumber(number);
        text = std::to_string(number);
        break;
      case 2:
        read = in.readBoardText(text);
        break;
      default:
        read = in.readWholeLine(text);
    }
    // A false result alone is not the end, since a bad number gives one too; that is recorded as
    // "(failed)" and reading goes on. A bad number that is the very last value is left out.
    if (!read && in.atEnd()) return values;
    values.push_back(read ? text : "(failed)");
  }
}

TEST(ValueReader, LongValuesKeepTheirFirst256Characters) {
  const std::string kept(maxValueLength, 'k');
  struct Case {
    std::string line;
    std::string value;
  };
  // Leading blanks do not count towards the 256, and trimming follows the cut: 246 letters and 100
  // blanks are cut to 246 letters and 10 blanks, so the value is the 246 letters.
  const Case cases[] = {
      {kept, kept},
      {kept + "cut off", kept},
      {"   " + kept + "x", kept},
      {kept.substr(10) + std::string(100, ' ') + "end", kept.substr(10)},
  };
  for (const Case& c : cases) {
    ValueReader in(c.line + "\r\nnext\r\n");
    std::string value;
    ASSERT_TRUE(in.readBoardText(value));
    EXPECT_EQ(value.size(), c.value.size());
    EXPECT_TRUE(value == c.value);
    ASSERT_TRUE(in.readBoardText(value)) << "the rest of the long line is passed over";
    EXPECT_EQ(value, "next");
  }
  // The first value is cut within its quotes, yet the reader must still go on to the closing
  // quote, past a line end and a comma, to find "after".
  ValueReader in("\"" + kept + "\r\n, quoted \" ,after\r\n" + kept + "+," + kept + "\r\nlast");
  std::string value;
  ASSERT_TRUE(in.readText(value));
  EXPECT_EQ(value, kept);
  ASSERT_TRUE(in.readText(value));
  EXPECT_EQ(value, "after");
  ASSERT_TRUE(in.readText(value));
  EXPECT_EQ(value, kept);
  ASSERT_TRUE(in.readWholeLine(value));
  EXPECT_EQ(value, kept);
  ASSERT_TRUE(in.readWholeLine(value));
  EXPECT_EQ(value, "last");
}

TEST(ValueReader, ANumberTooLongToKeepDoesNotConvert) {
  const std::string zeros(maxValueLength, '0');
  // 255 zeros and a 7 make 256 characters and read as 7. With one more zero the cut would drop the
  // 7 and leave a false 0, so the number is refused instead.
  ValueReader in(zeros.substr(1) + "7," + zeros + "7,12\r\n");
  int16_t value = 77;
  ASSERT_TRUE(in.readNumber(value));
  EXPECT_EQ(value, 7) << "256 characters are still a number";
  EXPECT_FALSE(in.readNumber(value));
  EXPECT_EQ(value, 7);
  ASSERT_TRUE(in.readNumber(value)) << "the reader is still in step";
  EXPECT_EQ(value, 12);
}

// A file is read in blocks: values that straddle the blocks, long lines and line ends split
// between two blocks read the same as from the text in memory, whatever the block's size.
TEST(ValueReader, AFileReadsLikeTheSameTextInMemory) {
  TempDir dir;
  std::string text;
  for (int n = 0; text.size() < 300'000; ++n) {
    // Runs grow to 8806 letters at n = 238, longer than a block of 4096 and far past the 256 that
    // are kept.
    text += n % 7 == 0 ? std::string(n * 37 % 9000, static_cast<char>('a' + n % 26)) : "";
    text += n % 3 == 0 ? "\"q,\r\nq\", " : std::string(" ").append(std::to_string(n)) + " ,";
    text += n % 5 == 0 ? "\n" : "\r\n";
  }
  writeFile(dir.file("values.txt"), text);
  const std::vector<std::string> fromText = everyValue(ValueReader(text));
  // Guards against two empty lists passing as equal.
  EXPECT_GT(fromText.size(), 500u);
  // Blocks of one byte split every CR LF and every quoted value; the largest holds many lines at
  // once.
  for (size_t block : {1, 2, 7, 4096, 64 * 1024}) {
    EXPECT_EQ(
        everyValue(ValueReader::fromFile(dir.file("values.txt"), largestBoardFile, nullptr, block)),
        fromText)
        << "blocks of " << block;
  }
  // A file that cannot be read acts as an empty text: the first read fails at the end, so no value
  // is listed.
  EXPECT_TRUE(everyValue(ValueReader::fromFile(dir.file("missing.txt"), largestBoardFile)).empty());
  EXPECT_TRUE(everyValue(ValueReader::fromFile(dir.path().string(), largestBoardFile)).empty())
      << "a folder";
}

}  // namespace
}  // namespace tarn
