/*
 * Hands out 64-bit seeds, either from system entropy or computed from the configured seed, the
 * stream's name and how many seeds that stream has drawn.
 */
#include "core/RandomSeeds.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <random>

namespace {

// Each step is reversible, so different inputs give different outputs and a stream does not repeat
// a seed until its counter wraps.
std::uint64_t mix(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t hashOf(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
  // The cast gives the same hash whether char is signed or not.
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return hash;
}

std::optional<std::uint64_t> seedFrom(const engine::Settings& settings) {
  const nlohmann::json* value = settings.find(RandomSeeds::kSeedKey);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number_unsigned()) return value->get<std::uint64_t>();
  // Accepts non-negative values stored as signed integers; -1, 2.5 or "7" reach the warning.
  if (value->is_number_integer() && value->get<std::int64_t>() >= 0) return value->get<std::uint64_t>();
  engine::log::warn("settings", "{} must be a whole number of 0 or more, not {}; draws stay unseeded",
                    RandomSeeds::kSeedKey, value->dump());
  return std::nullopt;
}

}  // namespace

RandomSeeds::RandomSeeds(std::optional<std::uint64_t> seed) : seed_(seed) {}

RandomSeeds& RandomSeeds::of(engine::World& world) {
  // Settings are read only when the service is made; later changes do not reseed it.
  if (RandomSeeds* existing = world.service<RandomSeeds>()) return *existing;
  const auto seed = seedFrom(world.settings());
  if (seed) engine::log::info("settings", "random draws seeded with {}", *seed);
  return world.addService<RandomSeeds>(seed);
}

std::uint64_t RandomSeeds::Next(std::string_view name) {
  if (!seed_) {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  auto it = drawn_.find(name);
  if (it == drawn_.end()) it = drawn_.emplace(std::string(name), 0).first;
  // The first draw uses count 0, the next 1.
  return mix(mix(*seed_ ^ hashOf(name)) + it->second++);
}
