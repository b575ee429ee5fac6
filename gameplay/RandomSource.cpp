/*
 * Produces a repeatable number sequence from a 64-bit state. Value and Range each take their
 * number from Next, so the order of calls decides who gets which.
 */
#include "gameplay/RandomSource.h"

#include "core/RandomSeeds.h"

SeededRandom SeededRandom::For(engine::World& world, std::string_view stream) {
  return SeededRandom(RandomSeeds::Next(world, stream));
}

std::uint64_t SeededRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float SeededRandom::Value() {
  // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  constexpr float kSteps = static_cast<float>((1u << 24) - 1);
  return static_cast<float>(Next() >> 40) / kSteps;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
  // An empty range returns its minimum without using up a number.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the difference of two ints can overflow int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // For Range(3, 7) the span is 4, so a draw of 10 gives 3 + 2 = 5.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}
