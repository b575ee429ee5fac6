#pragma once
// The random numbers of level generation and rule draws. Callers take a RandomSource& so
// tests can hand in a seeded generator or a scripted sequence; the game seeds one from the
// World's seeds (core/RandomSeeds.h): entropy, or the "random.seed" setting.
#include <cstdint>
#include <string_view>

namespace engine {
class World;
}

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
  // The next generator of the World's stream `stream`.
  [[nodiscard]] static SeededRandom For(engine::World& world, std::string_view stream);

  [[nodiscard]] float Value() override;
  [[nodiscard]] int Range(int minInclusive, int maxExclusive) override;

 private:
  std::uint64_t Next();

  std::uint64_t state_;
};
