// A headless launch whose song only the content server has (served in-process on loopback):
// the run gives the download and the decoding the wall time they need, so it enters "Game" on
// the same frame however slow the server is, and a retry on the loading error panel starts new
// transfers instead of waiting on ones that hang.
#include "core/GameContext.h"
#include "core/SavedPrefs.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"
#include "gameplay/Loading.h"
#include "scenes/Scenes.h"
#include "support/PumpUntil.h"
#include "support/TempDir.h"
#include "tools/content_server/ContentServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

namespace {

const std::filesystem::path kServed = std::filesystem::path(LANEBEAT_GENERATED_DIR) / "ContentServer";
constexpr const char* kRemoteSong = "US011";  // not built in

// One launch with its own data folder and content server.
class RemoteLaunch {
 public:
  RemoteLaunch() { EXPECT_TRUE(server.start()); }
  ~RemoteLaunch() {
    app.reset();
    context.reset();
  }

  // A returning player whose next song is the remote one, launched headless; `http` replaces
  // the game's HTTP client options.
  void launch(const nlohmann::json& headless = nlohmann::json::object(),
              std::optional<engine::HttpClient::Options> http = std::nullopt) {
    {
      engine::World world;
      world.setDataDir(dir.path());
      core::SavedPrefs& prefs = core::SavedPrefs::of(world);
      prefs.setBool("isNewPlayer", false);
      prefs.setEncString("old_win_id", kRemoteSong);
    }
    std::ofstream(dir.path() / "settings.json")
        << nlohmann::json{{"content", {{"serverBaseUrl", server.baseUrl()}}}, {"headless", headless}}.dump();
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    app.emplace(options);
    if (http) app->world().addService<engine::HttpClient>(app->world().mainThread(), *http);
    context.emplace(app->world());
    scenes::registerAll(app->world());
    app->world().loadScene("Gameroot");
  }

  engine::World& world() { return app->world(); }
  bool inScene(const std::string& name) { return world().activeSceneName() == name && !world().isLoadPending(); }
  // Steps as a headless run does until `done`, at most `frames` frames; the frames it took.
  template <class Done>
  std::optional<int> stepUntil(Done done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return i;
      app->step();
    }
    return std::nullopt;
  }

  testing_support::TempDir dir;
  content_server::ContentServer server{content_server::Options{.root = kServed}};
  std::optional<engine::Application> app;
  std::optional<core::GameContext::Scope> context;
};

// Frames from the start of "LoadGame" to "Game" with the server answering after `delay`.
std::optional<int> framesToGame(std::chrono::milliseconds delay) {
  RemoteLaunch run;
  run.server.setDelay(delay);
  run.launch();
  if (!run.stepUntil([&] { return run.inScene("LoadGame"); }, 3000)) return std::nullopt;
  return run.stepUntil([&] { return run.inScene("Game"); }, 3000);
}

TEST(RemoteSongTest, TheLoadingSceneTakesAsManyFramesHoweverSlowTheServerIs) {
  const std::optional<int> quick = framesToGame(std::chrono::milliseconds(0));
  // Racing frames, three answers of 1.5 s each would run far past the 10 s time-out.
  const std::optional<int> slow = framesToGame(std::chrono::milliseconds(1500));
  ASSERT_TRUE(quick) << "the remote song reaches Game";
  ASSERT_TRUE(slow) << "a slow server only takes wall time";
  EXPECT_EQ(*quick, *slow);
  EXPECT_LT(*quick, 60) << "the bar fills in 0.3 s once the song is in";
}

TEST(RemoteSongTest, ARetryStartsNewTransfersInsteadOfWaitingOnHangingOnes) {
  RemoteLaunch run;
  auto& server = run.server;
  const auto inScene = [&](const char* name) { return run.inScene(name); };
  const auto stepUntil = [&](auto done, int frames) { return run.stepUntil(done, frames); };
  server.setHang(true);
  engine::HttpClient::Options patient;
  patient.lowSpeedTime = std::chrono::seconds(600);  // only the retry can end the hanging transfers
  run.launch({{"waitSeconds", 0.5}}, patient);        // the scene's wait gives up on them quickly
  ASSERT_TRUE(stepUntil([&] { return inScene("LoadGame"); }, 3000));
  Loading* loading = Loading::Instance();
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(stepUntil([&] { return loading->is_net_fail; }, 1200)) << "the time-out opens the error panel";
  const size_t hanging = server.requestCount();

  server.setHang(false);
  engine::log::Capture capture(engine::log::Level::Info);
  loading->OnRetry();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(stepUntil([&] { return inScene("Game"); }, 3000)) << "the retry loads the song";
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
      << "not held up by the transfers that hang";
  EXPECT_GE(server.requestCount(), hanging + 2) << "the audio and the chart are asked for again";
  EXPECT_TRUE(capture.contains("the download is given up"));
  engine::HttpClient& http = *run.world().service<engine::HttpClient>();
  EXPECT_TRUE(testing_support::pumpUntil([] {}, [&] { return http.transfers() == 0; }))
      << "the earlier attempt's transfers are ended, not left to hang";
}

}  // namespace
