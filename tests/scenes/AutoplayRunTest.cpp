// `lanebeat --headless --autoplay`: the autopilot plays the starter song through the real
// scenes (LoadHall, LoadGame, Game, to the finish or a death) and prints one JSON summary line.
// The level's bombs and hammers are laid out at random, and the autopilot does not yet time
// the hammers, so a run may end in a loss; a win must reach the result scene after the 30 s.
#include "scenes/Game.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(AutoplayRunTest, TheStarterSongIsPlayedToItsEndAndSummarised) {
  testing_support::TempDir dir;
  engine::LaunchOptions options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = dir.path();
  ::testing::internal::CaptureStdout();
  const int code = scenes::runGame(options);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);

  std::istringstream lines(out);
  std::string line;
  nlohmann::json summary;
  int summaries = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line.front() != '{') continue;
    summary = nlohmann::json::parse(line, nullptr, false);
    ++summaries;
  }
  ASSERT_EQ(summaries, 1) << out;
  EXPECT_EQ(summary.value("song", ""), "US001") << "a new player's starter song";
  const std::string result = summary.value("result", "");
  EXPECT_TRUE(result == "win" || result == "lose") << out;
  EXPECT_GT(summary.value("hits", 0), 10) << "the autopilot steers into blocks";
  EXPECT_GT(summary.value("score", 0), 0);
  if (result == "win") {
    EXPECT_GT(summary.value("frames", 0), 60 * 30) << "the 30 s starter run and its finish";
  }
  for (const char* key : {"stars", "coins", "hitMax"}) EXPECT_TRUE(summary.contains(key)) << key;
}

}  // namespace
