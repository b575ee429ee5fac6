// The SDK against the desktop stand-in for the phone's host, as the game runs on Linux.
#include "QuenorSdkFixture.h"

#include "platform/ZorGoogleSdk.h"

#include "engine/app/LaunchOptions.h"
#include "engine/host/SimulatedHost.h"
#include "scenes/Game.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace platform_testing {
namespace {

using namespace Quenor;

// Reads one JSON value per line and skips empty lines. A file that cannot be opened gives an empty
// list, so callers check the size before indexing; a line that is not JSON throws and fails the
// test.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  }
  return lines;
}

class SimulatedHostSdkTest : public SdkFixture {
 protected:
  // Both tests that use this call it before start(), so the SDK starts with the simulated host in
  // place. Ownership moves into the World, and the reference returned is for use during the test.
  // The service is registered under its base type, hence the cast back.
  engine::SimulatedHost& useSimulatedHost() {
    auto& service = world().addService<engine::HostService>(std::make_unique<engine::SimulatedHost>(world()));
    return *service.as<engine::SimulatedHost>();
  }
  // Frames until the simulated host's analytics lines are on disk.
  void flush(engine::SimulatedHost& simulated) {
    // The cap of 500 rounds turns lines that never get written into a failed expectation instead
    // of a hang. Sleeping gives real time to work that does not advance with game frames.
    for (int i = 0; i < 500 && simulated.analyticsPending() > 0; ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frame();
  }
};

TEST_F(SimulatedHostSdkTest, AnalyticsGoToTheDataDirectory) {
  engine::SimulatedHost& simulated = useSimulatedHost();
  start();
  KVItems items;
  items.Put("view_state", "尾帧").Put("loading_time", 1.5f);
  QuenorSdk::Track("startAPP_loading", items, EventLevel::Level_10);
  QuenorSdk::TrackUserProperty({{"fps_scope", MakeKVValue("fps_50_60")}});
  flush(simulated);
  const auto lines = readLines(dataDir() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["method"], "track");
  // Both sides are parsed before they are compared, so the order of keys and the spacing in the
  // file are irrelevant; the value 1.5 has an exact binary form and survives the trip from float.
  EXPECT_EQ(lines[0]["data"], nlohmann::json::parse(R"({"eventName":"startAPP_loading","data":{"view_state":"尾帧","loading_time":1.5},"level":10})"));
  EXPECT_EQ(lines[1]["method"], "trackUserSet");
  EXPECT_EQ(lines[1]["data"], nlohmann::json::parse(R"({"fps_scope":"fps_50_60"})"));
}

TEST_F(SimulatedHostSdkTest, AdsAndRemoteConfigurationAreAnswered) {
  // The 0.2 s configuration delay and the 0.5 s advertisement both fit into the one second that
  // the test runs below.
  setSettings({{"host", {{"ads", {{"showSeconds", 0.5}}}, {"remoteConfig", {{"delaySeconds", 0.2}}}}}});
  useSimulatedHost();
  start();
  int success = 0, fail = 0, closed = 0;
  ASSERT_TRUE(QuenorSdk::GetVideoFlag());
  // The counters are captured by reference and are read after runFor has given the host time to
  // answer.
  QuenorSdk::ShowVideo("revive", [&] { ++success; }, [&] { ++fail; });
  QuenorSdk::ShowInters("inout", [&] { ++closed; });  // replaces the video on screen
  std::vector<std::string> config;
  QuenorSdk::RequestRemoteConfig([&](const std::string& text) { config.push_back(text); }, 3);
  runFor(1.0);
  EXPECT_EQ(config, std::vector<std::string>{"{}"});
  // Together with the next line this leaves success at zero: one outcome in all, and it is the
  // failure.
  EXPECT_EQ(success + fail, 1);  // the replaced video closed unpaid
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(QuenorSdk::GetNetworkType(), NetworkType::WIFI);
}

TEST_F(SimulatedHostSdkTest, AHeadlessBootWritesItsAnalytics) {
  const std::filesystem::path data = dataDir() / "boot";
  quit();  // the game makes its own World
  engine::LaunchOptions options;
  options.dataDir = data;
  options.headless = true;
  // A fixed number of frames makes the run end by itself, so runGame returns and its exit code can
  // be checked.
  options.frames = 240;
  EXPECT_EQ(scenes::runGame(options), 0);
  EXPECT_EQ(linesWith("[QuenorSdk] Channel:ZorGoogle").size(), 1u);
  EXPECT_EQ(linesWith("构建sdk实例 Quenor.ZorGoogleSdk").size(), 1u);
  const auto lines = readLines(data / "analytics.jsonl");
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_TRUE(line["method"] == "track" || line["method"] == "trackUserSet") << line.dump();
    // The level is looked up for track lines only; user property lines are accepted without one.
    if (line["method"] == "track") {
      EXPECT_EQ(line["data"]["level"], 10) << line.dump();
    }
  }
}

}  // namespace
}  // namespace platform_testing
