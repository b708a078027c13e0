/*
 * Seeds and steps the generator and maps its draws onto integer ranges; every draw moves the
 * state, so the order of calls is part of the result.
 */
#include "game_random.h"

namespace tarn {

namespace {

constexpr uint64_t multiplier = 6364136223846793005ULL;

}  // namespace

void seedRandom(GameRandom& random, uint64_t seed) {
  seedRandom(random, seed, seed);
}

void seedRandom(GameRandom& random, uint64_t seed, uint64_t stream) {
  random.state = 0;
  random.increment = (stream << 1) | 1;
  nextRandom(random);
  random.state += seed;
  nextRandom(random);
}

uint32_t nextRandom(GameRandom& random) {
  const uint64_t old = random.state;
  random.state = old * multiplier + (random.increment | 1);
  const auto shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rotation = static_cast<uint32_t>(old >> 59);
  // With rotation 0 the mask turns a shift by 32, undefined for this type, into 0.
  return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

// Draws below the largest multiple of the range's size are kept, the rest drawn again.
int randomBetween(GameRandom& random, int low, int high) {
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  // For 1..6 the span is 6 and the limit 4294967292, so the top four draws are repeated.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw = nextRandom(random);
  while (draw >= limit) draw = nextRandom(random);
  return static_cast<int>(low + static_cast<int64_t>(draw % span));
}

}  // namespace tarn
