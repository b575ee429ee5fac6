// Headless launches of the real game reach "Game" through "LoadGame" with a laid-out level: a
// new player's first launch plays the starter song, and a returning player's launch (saved
// state written between the launches) the first listed song not yet won.
#include "GameFixture.h"
#include "core/SavedPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "scenes/Game.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct LaunchLog {
  bool reachedGame = false;
  std::string songId;
  int notes = -1;
  bool timedOut = false;
};

LaunchLog launch(const std::filesystem::path& dataDir) {
  engine::log::Capture capture(engine::log::Level::Info);
  EXPECT_EQ(scenes::runGame(scenes_testing::headlessLaunch(dataDir, 1800)), 0);
  LaunchLog seen;
  // "level of 'US001' laid out on road 'road_coast': 104 notes (...)"
  constexpr std::string_view kLevel = "level of '";
  constexpr std::string_view kRoad = "' laid out on road '";
  for (const auto& line : capture.lines()) {
    const std::string& text = line.message;
    if (text == "scene Game") seen.reachedGame = true;
    if (text.starts_with("loading timed out")) seen.timedOut = true;
    const size_t road = text.find(kRoad);
    if (!text.starts_with(kLevel) || road == std::string::npos) continue;
    seen.songId = text.substr(kLevel.size(), road - kLevel.size());
    const size_t count = text.find("': ", road + kRoad.size());
    if (count != std::string::npos) seen.notes = std::atoi(text.c_str() + count + 3);
  }
  return seen;
}

TEST(LoadGameFlowTest, ANewPlayerAndThenAReturningPlayerReachGameWithALaidOutLevel) {
  testing_support::TempDir dir;

  const LaunchLog first = launch(dir.path());
  EXPECT_TRUE(first.reachedGame);
  EXPECT_FALSE(first.timedOut);
  EXPECT_EQ(first.songId, "US001") << "the starter song";
  EXPECT_GT(first.notes, 10);

  {
    // A player who has won the first song.
    engine::World world;
    world.setDataDir(dir.path());
    core::SavedPrefs& prefs = core::SavedPrefs::of(world);
    prefs.setBool("isNewPlayer", false);
    prefs.setEncInt("US001", 1200);
    prefs.setBool("US001win", true);
  }
  const LaunchLog second = launch(dir.path());
  EXPECT_TRUE(second.reachedGame);
  EXPECT_FALSE(second.timedOut);
  EXPECT_EQ(second.songId, "US002") << "the first listed song not yet won";
  EXPECT_GT(second.notes, 10);
}

}  // namespace
