// `lanebeat --headless --autoplay --scene Hall`: the boot and the loading go on to the hall,
// where the autopilot taps a song row's play button; the run of that song starts in "Game".
#include "engine/core/Log.h"
#include "scenes/Game.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HallAutopilotTest, FromTheHallARowsPlayButtonStartsTheRunOfThatSong) {
  testing_support::TempDir dir;
  engine::LaunchOptions options;
  options.headless = true;
  options.autoplay = true;
  options.scene = "Hall";
  options.frames = 900;
  options.dataDir = dir.path();
  engine::log::Capture capture(engine::log::Level::Info);
  EXPECT_EQ(scenes::runGame(options), 0);

  std::string played;
  std::string laidOut;
  std::vector<std::string> scenesSeen;
  for (const auto& line : capture.lines()) {
    const std::string& text = line.message;
    if (text.starts_with("scene ")) scenesSeen.push_back(text.substr(6));
    if (text.starts_with("hall: play ")) played = text.substr(11);
    if (text.starts_with("level of '")) laidOut = text.substr(10, text.find('\'', 10) - 10);
  }
  EXPECT_EQ(scenesSeen, (std::vector<std::string>{"Gameroot", "LoadHall", "Hall", "LoadGame", "Game"}));
  EXPECT_FALSE(played.empty()) << "the autopilot chose a row";
  EXPECT_EQ(laidOut, played) << "the run is the song of the row";
}

}  // namespace
