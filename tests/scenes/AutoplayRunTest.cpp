// `lanebeat --headless --autoplay`: the autopilot plays through the real scenes (LoadHall,
// LoadGame, Game, to the finish) and prints one JSON summary line. It must win the starter
// song, a returning player's next launch, and every built-in song.
#include "core/SavedPrefs.h"
#include "engine/scene/World.h"
#include "scenes/Game.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Seeded, so that a loss can be replayed launch for launch.
constexpr int kSeed = 7;

// The summary lines of one launch of `runs` runs.
std::vector<nlohmann::json> autoplayRuns(const std::filesystem::path& dataDir, int runs,
                                         const std::filesystem::path& settingsFile = {}, int expectedCode = 0) {
  if (!std::filesystem::exists(dataDir / "settings.json")) {
    std::ofstream(dataDir / "settings.json") << nlohmann::json{{"random", {{"seed", kSeed}}}}.dump();
  }
  engine::LaunchOptions options;
  options.headless = true;
  options.autoplay = true;
  options.runs = runs;
  options.dataDir = dataDir;
  options.settingsFile = settingsFile;
  ::testing::internal::CaptureStdout();
  const int code = scenes::runGame(options);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, expectedCode);
  std::istringstream lines(out);
  std::string line;
  std::vector<nlohmann::json> summaries;
  while (std::getline(lines, line)) {
    if (line.empty() || line.front() != '{') continue;
    summaries.push_back(nlohmann::json::parse(line, nullptr, false));
    for (const char* key : {"song", "result", "score", "hits", "hitMax", "stars", "coins", "frames"}) {
      EXPECT_TRUE(summaries.back().contains(key)) << key << " in " << out;
    }
  }
  EXPECT_EQ(summaries.size(), static_cast<size_t>(runs)) << out;
  return summaries;
}

nlohmann::json autoplay(const std::filesystem::path& dataDir, const std::filesystem::path& settingsFile = {},
                        int expectedCode = 0) {
  std::vector<nlohmann::json> summaries = autoplayRuns(dataDir, 1, settingsFile, expectedCode);
  return summaries.empty() ? nlohmann::json::object() : summaries.back();
}

// A returning player's saved state in `dataDir`, filled in by `fill`.
template <class Fill>
void seedReturningPlayer(const std::filesystem::path& dataDir, Fill fill) {
  engine::World world;
  world.setDataDir(dataDir);
  core::SavedPrefs& prefs = core::SavedPrefs::of(world);
  prefs.setBool("isNewPlayer", false);
  fill(prefs);
}

void expectWonCleanly(const nlohmann::json& summary) {
  EXPECT_EQ(summary.value("result", ""), "win") << summary.dump();
  const int hits = summary.value("hits", 0);
  const int hitMax = summary.value("hitMax", 0);
  EXPECT_LE(hits, hitMax) << "no run gives more hits than its level holds: " << summary.dump();
  EXPECT_GE(hits * 10, hitMax * 7) << "the autopilot steers into most blocks: " << summary.dump();
  EXPECT_GT(summary.value("score", 0), 0);
  EXPECT_GE(summary.value("stars", 0), 1);
}

TEST(AutoplayRunTest, TheStarterSongAndThenAReturningPlayersSongAreWon) {
  testing_support::TempDir dir;
  const nlohmann::json first = autoplay(dir.path());
  EXPECT_EQ(first.value("song", ""), "US001") << "a new player's starter song";
  expectWonCleanly(first);
  EXPECT_GT(first.value("frames", 0), 60 * 30) << "the 30 s starter run and its finish";

  // The win cleared the new-player flag but, won as a new player, wrote no song to start with
  // and no win for US001, so the first listed song without a win comes next: the whole of US001.
  const nlohmann::json second = autoplay(dir.path());
  EXPECT_EQ(second.value("song", ""), "US001");
  expectWonCleanly(second);
  EXPECT_GT(second.value("hitMax", 0), first.value("hitMax", 0)) << "the full song, not the 30 s start";
}

TEST(AutoplayRunTest, ASeededRunIsTheSameOnEveryLaunch) {
  testing_support::TempDir first, second;
  const nlohmann::json a = autoplay(first.path());
  const nlohmann::json b = autoplay(second.path());
  EXPECT_EQ(a.dump(), b.dump());
}

TEST(AutoplayRunTest, ACarMadeToDieIsRevivedByTheRevivePageAndTheRunGoesOnToItsResult) {
  testing_support::TempDir dir;
  // With scored runs a death opens the revive page.
  seedReturningPlayer(dir.path(), [](core::SavedPrefs& prefs) { prefs.setEncInt("play_num", 3); });
  const std::filesystem::path settings = dir.path() / "die.json";
  std::ofstream(settings) << R"({"autopilot": {"dieAt": 6}})";
  const nlohmann::json summary = autoplay(dir.path(), settings);
  // Without the revive the dead car would end the run as a loss.
  EXPECT_EQ(summary.value("result", ""), "win") << summary.dump();
  EXPECT_GT(summary.value("score", 0), 0);
}

TEST(AutoplayRunTest, RunsFollowOneAnotherThroughNextAndTheirRecordsStay) {
  testing_support::TempDir dir;
  const std::vector<nlohmann::json> runs = autoplayRuns(dir.path(), 3);
  ASSERT_EQ(runs.size(), 3u);
  for (const nlohmann::json& run : runs) expectWonCleanly(run);
  EXPECT_NE(runs[1].value("song", ""), runs[0].value("song", "")) << "a win moves on to the next song";
  EXPECT_NE(runs[2].value("song", ""), runs[1].value("song", ""));
  EXPECT_GT(runs[2].value("frames", 0), runs[1].value("frames", 0)) << "one launch, frames counted on";

  engine::World world;
  world.setDataDir(dir.path());
  const core::SavedPrefs& prefs = core::SavedPrefs::of(world);
  for (const nlohmann::json& run : runs) {
    EXPECT_GE(prefs.getEncInt(run.value("song", ""), 0), run.value("score", -1)) << "best score of " << run.dump();
  }
  int coins = 200;
  for (const nlohmann::json& run : runs) coins += run.value("coins", 0);
  EXPECT_EQ(prefs.getEncInt("coinNum", 0), coins);
}

std::vector<std::string> builtInSongs() {
  std::ifstream in(std::filesystem::path(LANEBEAT_GENERATED_DIR) / "content_manifest.json");
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> ids;
  if (!manifest.is_object()) return ids;
  for (const nlohmann::json& song : manifest.value("songs", nlohmann::json::array())) {
    if (song.contains("builtIn")) ids.push_back(song.value("id", ""));
  }
  return ids;
}

class EveryBuiltInSong : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBuiltInSong, IsWonByTheAutopilot) {
  testing_support::TempDir dir;
  // Whose last win offered this song.
  seedReturningPlayer(dir.path(), [this](core::SavedPrefs& prefs) { prefs.setEncString("old_win_id", GetParam()); });
  const nlohmann::json summary = autoplay(dir.path());
  EXPECT_EQ(summary.value("song", ""), GetParam());
  expectWonCleanly(summary);
}

INSTANTIATE_TEST_SUITE_P(AutoplayRunTest, EveryBuiltInSong, ::testing::ValuesIn(builtInSongs()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(AutoplayRunTest, ARunThatNeverReachesAResultSaysSoAndFails) {
  testing_support::TempDir dir;
  // Only the content server has it, and none answers.
  seedReturningPlayer(dir.path(), [](core::SavedPrefs& prefs) { prefs.setEncString("old_win_id", "US011"); });
  std::ofstream(dir.path() / "settings.json")
      << R"({"content": {"serverBaseUrl": "http://127.0.0.1:1"}, "headless": {"maxFrames": 1500}})";
  const nlohmann::json summary = autoplay(dir.path(), {}, 1);
  EXPECT_EQ(summary.value("result", ""), "error") << summary.dump();
  EXPECT_EQ(summary.value("song", ""), "US011");
  EXPECT_EQ(summary.value("frames", 0), 1500);
  EXPECT_NE(summary.value("reason", "").find("LoadGame"), std::string::npos) << "where it got stuck: " << summary.dump();
}

TEST(AutoplayRunTest, TheManifestListsTheBuiltInSongs) { EXPECT_GE(builtInSongs().size(), 10u); }

}  // namespace
