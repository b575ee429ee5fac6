#pragma once
// The random numbers of level generation and rule draws. Callers take a RandomSource& so
// tests can hand in a seeded generator or a scripted sequence; the game seeds one from the
// system's entropy, so every load lays out a new level.
#include <cstdint>

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Uniform in [0, 1], both ends included.
  [[nodiscard]] virtual float Value() = 0;
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  [[nodiscard]] virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// A small generator (splitmix64) with its own mapping to floats and ranges, so a seed gives
// the same numbers with every compiler and standard library.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  [[nodiscard]] static SeededRandom FromEntropy();

  [[nodiscard]] float Value() override;
  [[nodiscard]] int Range(int minInclusive, int maxExclusive) override;

 private:
  std::uint64_t Next();

  std::uint64_t state_;
};
