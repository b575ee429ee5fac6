#include "GameFixture.h"
#include "core/SavedPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "scenes/Game.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The saved counter as the game reads it back (enciphered under the built-in key).
int savedEncInt(const std::filesystem::path& dataDir, std::string_view key) {
  engine::World world;
  world.setDataDir(dataDir);
  return core::SavedPrefs::of(world).getEncInt(key, -1);
}

TEST(HeadlessBootTest, BootsThroughTheLoadingSceneAndKeepsItsCountersAcrossLaunches) {
  testing_support::TempDir dir;
  for (int launch = 1; launch <= 2; ++launch) {
    engine::log::Capture capture(engine::log::Level::Info);
    ASSERT_EQ(scenes::runGame(scenes_testing::headlessLaunch(dir.path(), 1200)), 0);
    EXPECT_TRUE(capture.contains("scene Gameroot")) << "launch " << launch;
    EXPECT_TRUE(capture.contains("scene LoadHall")) << "launch " << launch;
    EXPECT_TRUE(capture.contains("scene LoadGame")) << "launch " << launch;
    EXPECT_EQ(savedEncInt(dir.path(), "game_start_num"), launch);
  }
}

}  // namespace
