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

nlohmann::json autoplay(const std::filesystem::path& dataDir, const std::filesystem::path& settingsFile = {},
                        int expectedCode = 0) {
  if (!std::filesystem::exists(dataDir / "settings.json")) {
    std::ofstream(dataDir / "settings.json") << nlohmann::json{{"random", {{"seed", kSeed}}}}.dump();
  }
  engine::LaunchOptions options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = dataDir;
  options.settingsFile = settingsFile;
  ::testing::internal::CaptureStdout();
  const int code = scenes::runGame(options);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, expectedCode);
  std::istringstream lines(out);
  std::string line;
  nlohmann::json summary;
  int summaries = 0;
  while (std::getline(lines, line)) {
    if (line.empty() || line.front() != '{') continue;
    summary = nlohmann::json::parse(line, nullptr, false);
    ++summaries;
  }
  EXPECT_EQ(summaries, 1) << out;
  for (const char* key : {"song", "result", "score", "hits", "hitMax", "stars", "coins", "frames"}) {
    EXPECT_TRUE(summary.contains(key)) << key << " in " << out;
  }
  return summary;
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

  // The win cleared the new-player flag; the best score is the result screen's to keep (a
  // stand-in yet), so the first listed song without one comes next: the whole of US001.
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
