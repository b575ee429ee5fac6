/*
 * Runs whole launches through runGame() for a fixed number of frames and checks what they leave
 * behind: log lines, a saved counter and the loaded tables. Each launch gets its input through
 * files in a temporary data folder, so settings must be written before it and saved values read
 * after it.
 */
#include "GameFixture.h"
#include "core/AllTables.h"
#include "core/SavedPrefs.h"
#include "core/TableHelper.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "scenes/Game.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// The saved counter as the game reads it back (enciphered under the built-in key).
int savedEncInt(const std::filesystem::path& dataDir, std::string_view key) {
  // A new World on the same folder sees only what the finished launch has stored. The default of
  // -1 tells a missing key from a counter of 0.
  engine::World world;
  world.setDataDir(dataDir);
  return core::SavedPrefs::of(world).getEncInt(key, -1);
}

TEST(HeadlessBootTest, BootsThroughTheLoadingSceneAndKeepsItsCountersAcrossLaunches) {
  testing_support::TempDir dir;
  for (int launch = 1; launch <= 2; ++launch) {
    // Made anew for each launch, so that lines logged by the first cannot satisfy the checks of
    // the second.
    engine::log::Capture capture(engine::log::Level::Info);
    ASSERT_EQ(scenes::runGame(scenes_testing::headlessLaunch(dir.path(), 1200)), 0);
    EXPECT_TRUE(capture.contains("scene Gameroot")) << "launch " << launch;
    EXPECT_TRUE(capture.contains("scene LoadHall")) << "launch " << launch;
    EXPECT_TRUE(capture.contains("scene LoadGame")) << "launch " << launch;
    EXPECT_EQ(savedEncInt(dir.path(), "game_start_num"), launch);
  }
}

// The tables come from the folders of "resources.roots", like every other built-in resource.
TEST(HeadlessBootTest, TheTablesFollowTheResourceRootsSetting) {
  testing_support::TempDir dir;
  const std::filesystem::path override = dir.path() / "override";
  std::filesystem::create_directories(override / "TableTool");
  std::ifstream in(std::filesystem::path(LANEBEAT_GENERATED_DIR) / "Resources/TableTool/allInOne.json");
  nlohmann::json tables = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(tables.is_object());
  tables["AAKey"]["Data"][0]["DefOrder"] = "US_override,US002,US003";
  std::ofstream(override / "TableTool/allInOne.json") << tables.dump();

  // The override folder goes first so that its table file is found before the built-in one; the
  // default roots stay for everything it does not hold.
  nlohmann::json roots = nlohmann::json::array({override.string()});
  for (const auto& root : engine::defaultResourceRoots()) roots.push_back(root.string());
  std::ofstream(dir.path() / "settings.json") << nlohmann::json{{"resources", {{"roots", roots}}}}.dump();

  // The tables are reached statically and outlast a launch, so they are dropped here to make this
  // launch load them, and again at the end to keep the override from later tests.
  Corvane::TableTool::TableHelper::Reset();
  ASSERT_EQ(scenes::runGame(scenes_testing::headlessLaunch(dir.path(), 3)), 0);
  const auto& aaKey = Corvane::TableTool::TableHelper::AllTables().AAKey;
  ASSERT_TRUE(aaKey);
  EXPECT_EQ(aaKey->Data.at(0).DefOrder, "US_override,US002,US003");
  Corvane::TableTool::TableHelper::Reset();
}

}  // namespace
