/*
 * Draws numbers from named random streams in separate worlds, each standing for one launch, and
 * compares the sequences. The random.seed setting makes a stream repeat between worlds, while
 * another stream name or another seed gives other numbers. Where a seed is set, it is merged
 * before the first draw; without a usable one, two worlds draw differently.
 */
#include "core/RandomSeeds.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

std::vector<std::uint64_t> draws(engine::World& world, std::string_view stream, int count) {
  std::vector<std::uint64_t> out;
  for (int i = 0; i < count; ++i) out.push_back(RandomSeeds::Next(world, stream));
  return out;
}

TEST(RandomSeeds, ASeedGivesTheSameStreamsOnEveryLaunch) {
  engine::World first, second;
  first.settings().merge({{"random", {{"seed", 7}}}});
  second.settings().merge({{"random", {{"seed", 7}}}});
  // The other stream drawn first on one launch only: each stream keeps its own seeds.
  (void)draws(second, "songs", 5);
  EXPECT_EQ(draws(first, "level", 4), draws(second, "level", 4));
  EXPECT_NE(draws(first, "level", 1), draws(first, "road", 1));

  engine::World seven, eight;
  seven.settings().merge({{"random", {{"seed", 7}}}});
  eight.settings().merge({{"random", {{"seed", 8}}}});
  EXPECT_NE(draws(seven, "level", 4), draws(eight, "level", 4));
}

TEST(RandomSeeds, WithoutASeedEveryLaunchDiffers) {
  engine::World first, second;
  EXPECT_FALSE(RandomSeeds::of(first).seeded());
  // Two 64-bit draws are compared as a pair, so a chance match between unseeded worlds is
  // practically impossible.
  EXPECT_NE(draws(first, "level", 2), draws(second, "level", 2));
}

TEST(RandomSeeds, ABadSeedIsLoggedAndLeavesTheDrawsUnseeded) {
  for (const nlohmann::json& bad : {nlohmann::json("seven"), nlohmann::json(-3), nlohmann::json(2.5),
                                    nlohmann::json::array({1})}) {
    engine::World world;
    world.settings().merge({{"random", {{"seed", bad}}}});
    // The capture has to be open before the first RandomSeeds::of call on this world, which leads
    // to the warning.
    engine::log::Capture capture(engine::log::Level::Warn);
    EXPECT_FALSE(RandomSeeds::of(world).seeded()) << bad.dump();
    EXPECT_TRUE(capture.contains("random.seed")) << bad.dump();
  }
}

}  // namespace
