// The game's generator gives the same numbers everywhere: the published first outputs of its
// algorithm, and a uniform spread over small ranges.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/game_random.h"

namespace tarn::test {
namespace {

TEST(GameRandom, GivesThePublishedFirstOutputsForSeed42Stream54) {
  GameRandom random;
  seedRandom(random, 42, 54);
  // Compared in order and exactly, so a change to the seeding, the stream or the output step shows
  // up here.
  const std::array<uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                            0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(nextRandom(random), value);
}

// The game seeds from the time of day with one number, which is both the seed and the stream:
// each seed a game of its own.
TEST(GameRandom, OneNumberSeedsAsSeedAndStreamAndEachGivesOtherDraws) {
  GameRandom one;
  GameRandom both;
  seedRandom(one, 42);
  seedRandom(both, 42, 42);
  EXPECT_EQ(one.state, both.state);
  EXPECT_EQ(one.increment, both.increment);
  std::array<uint32_t, 8> draws{};
  for (uint32_t& draw : draws) draw = nextRandom(one);
  for (const uint64_t seed : {uint64_t{0}, uint64_t{43}, uint64_t{1} << 40}) {
    GameRandom other;
    seedRandom(other, seed);
    std::array<uint32_t, 8> otherDraws{};
    for (uint32_t& draw : otherDraws) draw = nextRandom(other);
    EXPECT_NE(otherDraws, draws) << seed;
  }
}

TEST(GameRandom, TheSameSeedGivesTheSameDrawsAndItsStateCanBePutBack) {
  GameRandom first;
  GameRandom second;
  seedRandom(first, 7);
  seedRandom(second, 7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(randomBetween(first, 1, 4), randomBetween(second, 1, 4));
  // A plain copy holds the whole state: assigning it back makes the next draw repeat.
  const GameRandom kept = first;
  const int next = randomBetween(first, 1, 1000);
  first = kept;
  EXPECT_EQ(randomBetween(first, 1, 1000), next);
}

TEST(GameRandom, DrawsEveryValueOfARangeAboutEquallyOftenAndNoOther) {
  struct Range {
    int low, high;
  };
  for (const Range range : {Range{1, 4}, Range{0, 2}, Range{-3, 3}, Range{5, 5}}) {
    GameRandom random;
    seedRandom(random, 20240611);
    // Seven counters fit the widest range, -3 to 3, where -3 is counted at index 0 and 3 at index
    // 6. The two ASSERTs keep the index inside the array.
    std::array<int, 7> counts{};
    const int span = range.high - range.low + 1;
    // Gives each value an expected 7000 draws, so one tolerance serves every range: 1 to 4 takes
    // 28000 draws. The range 5 to 5 must return 5 each time.
    const int draws = 7000 * span;
    for (int i = 0; i < draws; ++i) {
      const int value = randomBetween(random, range.low, range.high);
      ASSERT_GE(value, range.low);
      ASSERT_LE(value, range.high);
      ++counts[value - range.low];
    }
    for (int i = 0; i < span; ++i) {
      EXPECT_NEAR(counts[i], 7000, 400) << "value " << range.low + i;
    }
  }
}

}  // namespace
}  // namespace tarn::test
