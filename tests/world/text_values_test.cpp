#include <gtest/gtest.h>

#include "world/text_values.h"

namespace tarn {
namespace {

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
  EXPECT_EQ(out.content(), " 250  1  0 \r\na, \"b\"\r\n 1.71 \r\n");
}

TEST(ValueReader, NumbersShareLinesAndEmptyFieldsAreZero) {
  ValueReader in(" 250  1  0 \r\n7,,9\r\n\r\n-3");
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

TEST(ValueReader, TextValuesFollowTheQuoteRules) {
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

}  // namespace
}  // namespace tarn
