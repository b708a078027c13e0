// The game's one source of chance: a small generator with its own integer distribution, so that
// the same seed gives the same game with every compiler and standard library, in the browser too.
#pragma once

#include <cstdint>

namespace tarn {

// A permuted congruential generator (32-bit output, 64-bit state). Its whole state is the two
// fields, which a saved game or a recording may keep and put back.
struct GameRandom {
  uint64_t state = 0;
  uint64_t increment = 1;  // always odd
  bool operator==(const GameRandom&) const = default;
};

// The seed picks both the start and the stream; the stream may also be given apart.
void seedRandom(GameRandom& random, uint64_t seed);
void seedRandom(GameRandom& random, uint64_t seed, uint64_t stream);
uint32_t nextRandom(GameRandom& random);
// Uniform in low..high (low <= high), without the bias of a plain remainder.
int randomBetween(GameRandom& random, int low, int high);

}  // namespace tarn
