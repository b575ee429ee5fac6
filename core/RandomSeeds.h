#pragma once
// Seeds for every random draw of the game. With the setting "random.seed" (a whole number) they
// follow from it, so a seeded headless run lays out and plays the same on every launch; without
// it (the default) they come from the system's entropy. Each user names its stream, so one
// user drawing more or earlier does not shift the seeds of another.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

class RandomSeeds {
 public:
  static constexpr std::string_view kSeedKey = "random.seed";

  explicit RandomSeeds(std::optional<std::uint64_t> seed);

  // The World's, made from its settings on first use (a bad "random.seed" is logged and ignored).
  static RandomSeeds& of(engine::World& world);
  // The next seed of the stream `name`.
  static std::uint64_t Next(engine::World& world, std::string_view name) { return of(world).Next(name); }

  [[nodiscard]] std::uint64_t Next(std::string_view name);
  [[nodiscard]] bool seeded() const { return seed_.has_value(); }

 private:
  std::optional<std::uint64_t> seed_;
  std::map<std::string, std::uint64_t, std::less<>> drawn_;
};
