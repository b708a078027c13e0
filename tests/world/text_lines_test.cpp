#include "world/text_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn {
namespace {

using Lines = std::vector<std::string_view>;

TEST(TextLines, EndAtEitherLineEndAndKeepALastLineWithoutOne) {
  EXPECT_EQ(textLines(""), Lines{});
  EXPECT_EQ(textLines("one\n"), Lines{"one"});
  EXPECT_EQ(textLines("one\r\ntwo\nthree"), (Lines{"one", "two", "three"}));
  EXPECT_EQ(textLines("\n\n"), (Lines{"", ""}));
  // A carriage return inside a line is the line's own.
  EXPECT_EQ(textLines("a\rb\r\n"), Lines{"a\rb"});
}

}  // namespace
}  // namespace tarn
