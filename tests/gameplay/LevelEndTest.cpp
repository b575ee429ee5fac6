/*
 * Checks the two steps that fix where a level ends. OnAudio turns the clip length, or a new
 * player's cut, into a distance Zlast and an end time in milliseconds; LevelEndLen then gives the
 * finish distance, from Zlast for a new player and from the last note for a returning one. Clip
 * lengths are in seconds, while cuts and note times are in milliseconds. The last test runs both
 * steps over the generated songs and roads.
 */
#include "GameplayFixtures.h"
#include "engine/core/Log.h"
#include "gameplay/LevelEnd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gameplay_testing {
namespace {

TEST(LevelEnd, NewPlayerEndsWithTheStarterCut) {
  // 50 x (0.2 + 1 + 30) + 20
  const AudioEnd audio = LevelEnd::OnAudio(true, 30000, 88.999f, 50);
  EXPECT_FLOAT_EQ(audio.Zlast, 1580);
  EXPECT_FLOAT_EQ(audio.posEndTime, 30000);
  // Zlast + 120, however long the chart runs.
  EXPECT_FLOAT_EQ(LevelEnd::LevelEndLen(true, audio.Zlast, 50, 80800, straightRoad(9000)), 1700);
}

// A cut of 0 means no cut, so the clip's 88.999 s count in full.
TEST(LevelEnd, ANewPlayerWithoutACutHearsTheWholeClip) {
  const AudioEnd audio = LevelEnd::OnAudio(true, 0, 88.999f, 50);
  EXPECT_FLOAT_EQ(audio.Zlast, 4529.95f);
  EXPECT_FLOAT_EQ(audio.posEndTime, 88999);
}

// The 30000 cut is passed but has no effect for a returning player.
TEST(LevelEnd, ReturningPlayerEndsWithTheAudioAndTheLastNote) {
  // A clip of 88.999 s: 50 x (0.2 + 88.999 + 1) + 20.
  const AudioEnd audio = LevelEnd::OnAudio(false, 30000, 88.999f, 50);
  EXPECT_FLOAT_EQ(audio.Zlast, 4529.95f);
  EXPECT_FLOAT_EQ(audio.posEndTime, 88999);
  // 50 x (200 + 1000 + 80800) / 1000 + 120.
  EXPECT_FLOAT_EQ(LevelEnd::LevelEndLen(false, audio.Zlast, 50, 80800, straightRoad(9000)), 4220);
  // The speed scales both.
  EXPECT_FLOAT_EQ(LevelEnd::OnAudio(false, 0, 10, 40).Zlast, 40 * 11.2f + 20);
  // 40 x (200 + 1000 + 10000) / 1000 + 120 = 568; the Zlast of 0 plays no part.
  EXPECT_FLOAT_EQ(LevelEnd::LevelEndLen(false, 0, 40, 10000, straightRoad(9000)), 40 * 11.2f + 120);
}

// A finish exactly at the road's end, 4220, logs nothing. On a 4000 road the error is logged, yet
// the finish stays 4220 and is not shortened to fit.
TEST(LevelEnd, AFinishBeyondTheRoadIsAnError) {
  engine::log::Capture capture(engine::log::Level::Error);
  EXPECT_FLOAT_EQ(LevelEnd::LevelEndLen(false, 0, 50, 80800, straightRoad(4220)), 4220);
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_FLOAT_EQ(LevelEnd::LevelEndLen(false, 0, 50, 80800, straightRoad(4000)), 4220);
  EXPECT_TRUE(capture.contains("beyond its road", "level"));
}

// The generated roads are long enough for the longest song the game ships.
TEST(LevelEnd, EverySongFinishesOnEveryGeneratedRoad) {
  const nlohmann::json manifest = nlohmann::json::parse(readText(kGenerated / "content_manifest.json"));
  const auto roads = realRoads();
  ASSERT_FALSE(roads.empty());
  engine::log::Capture capture(engine::log::Level::Error);
  for (const auto& song : manifest["songs"]) {
    const float clip = song["durationMs"].get<float>() / 1000;
    const AudioEnd audio = LevelEnd::OnAudio(false, 0, clip, 50);
    for (const auto& road : roads) {
      const float end = LevelEnd::LevelEndLen(false, audio.Zlast, 50, song["lastNoteMs"].get<float>(), road.spline);
      EXPECT_LT(end, road.spline.length()) << song["id"] << " on " << road.name;
    }
  }
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace gameplay_testing
