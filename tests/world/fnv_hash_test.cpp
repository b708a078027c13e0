#include "world/fnv_hash.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// The published values: the records written with them before must still be recognised.
TEST(FnvHash, GivesTheKnownValues) {
  EXPECT_EQ(fnv1aHash(""), 0xcbf29ce484222325u);
  EXPECT_EQ(fnv1aHash("a"), 0xaf63dc4c8601ec8cu);
  EXPECT_EQ(fnv1aHash("foobar"), 0x85944171f73967e8u);
}

TEST(FnvHash, ReadsBytesAboveSevenBitsAsUnsigned) {
  EXPECT_EQ(fnv1aHash("\xff"), 0xaf64724c8602eb6eu);
  EXPECT_EQ(fnv1aHash(std::string_view("\0", 1)), 0xaf63bd4c8601b7dfu);
}

}  // namespace
}  // namespace tarn
