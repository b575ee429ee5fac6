// The channel's game services, queries and asset delivery against the desktop stand-in, set up
// through host.* settings as a player of the desktop build would.
#include "QuenorSdkFixture.h"

#include "platform/ZorGoogleSdk.h"

#include "engine/host/SimulatedHost.h"

#include <chrono>
#include <thread>

namespace platform_testing {
namespace {

using namespace Quenor;

class SimulatedPlayServicesSdkTest : public SdkFixture {
 protected:
  // A fresh World with these host settings, the simulated host and a started SDK.
  void boot(const nlohmann::json& hostSettings = nlohmann::json::object()) {
    restart();
    setSettings({{"host", hostSettings}});
    auto& service = world().addService<engine::HostService>(std::make_unique<engine::SimulatedHost>(world()));
    simulated_ = service.as<engine::SimulatedHost>();
    start();
  }
  // Casting to a reference throws std::bad_cast if the running channel is of another type, so a
  // wrong channel fails the test at once.
  ZorGoogleSdk& channel() { return dynamic_cast<ZorGoogleSdk&>(*QuenorSdk::Instance()->ChannelObject()); }
  // Game time for the host's delayed answers, plus real time for the file-task thread.
  void settle(double seconds = 0.5) {
    runFor(seconds);
    for (int i = 0; i < 200 && !done_; ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  engine::SimulatedHost* simulated_ = nullptr;
  // True means there is nothing to wait for, so settle() skips its real-time loop. A test that
  // expects a file copy clears it before the request and sets it from the callback.
  bool done_ = true;
};

TEST_F(SimulatedPlayServicesSdkTest, SignInFollowsTheConfiguredAnswer) {
  struct Case {
    std::string mode;
    std::string expected;  // "code|playerId|playerName" or "none"
  };
  // A refused and a malformed answer both reach the callback as code 2000 with empty id and name,
  // which the joined form shows as "2000||". With "garbled" and "none" the callback is never run.
  const std::vector<Case> cases = {
      {"pass", "2001|desktop-player|Desktop Player"},
      {"fail", "2000||"},
      {"malformed", "2000||"},
      {"garbled", "none"},
      {"none", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    boot({{"play", {{"login", c.mode}}}});
    std::vector<LoginGooglePlayGameResult> heard;
    QuenorSdk::LoginGooglePlayGame([&](const LoginGooglePlayGameResult& r) { heard.push_back(r); });
    EXPECT_TRUE(heard.empty());  // the answer comes later, as a message
    settle();
    // Without an answer there is no first element to inspect, so the case ends here after checking
    // that settling brought nothing.
    if (c.expected == "none") {
      EXPECT_TRUE(heard.empty());
      continue;
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(std::to_string(static_cast<int>(heard[0].code)) + "|" + heard[0].playerId + "|" + heard[0].playerName,
              c.expected);
    // A failure message must be present exactly when sign-in did not pass.
    EXPECT_EQ(heard[0].failMsg.empty(), c.mode == "pass");
  }
}

TEST_F(SimulatedPlayServicesSdkTest, SavedGamesAndScoresAreKeptByTheHost) {
  // The delay of 0.05 s is well inside the 0.5 s that settle() runs by default, so each request
  // below is answered before the next one is made.
  boot({{"play", {{"delaySeconds", 0.05}}}});
  std::vector<std::string> heard;
  QuenorSdk::LoadSnapshot([&](const LoadSnapshotResult& r) { heard.push_back(std::to_string(static_cast<int>(r.code)) + ":" + r.data); });
  settle();
  QuenorSdk::SaveSnapshot("{\"coins\":7}", [&](const SaveSnapshotResult& r) { heard.push_back(std::to_string(static_cast<int>(r.code))); });
  settle();
  QuenorSdk::LoadSnapshot([&](const LoadSnapshotResult& r) { heard.push_back(std::to_string(static_cast<int>(r.code)) + ":" + r.data); });
  settle();
  // The first load finds nothing saved and gives 1003 with empty data. The save gives 8001, and
  // the second load gives 8000 with the very text that was saved.
  EXPECT_EQ(heard, (std::vector<std::string>{"1003:", "8001", "8000:{\"coins\":7}"}));

  // The best score comes in the middle, so the 70 expected below can be neither the first nor the
  // latest submission.
  for (const std::int64_t score : {50, 70, 60}) QuenorSdk::SubmitScore("lb", score);
  // Both strings are filled by reference from the callbacks, so they are empty until settle() has
  // run.
  std::string current, top;
  QuenorSdk::LoadCurrentPlayerLeaderboardScore("lb", LeaderboardTimeSpan::Weekly, LeaderboardCollection::Public,
                                               [&](const CurrentPlayerLeaderboardScoreLoadResult& r) {
                                                 // The answer carries the time span that was asked
                                                 // for, so the expected text ends in "Weekly".
                                                 current = std::to_string(static_cast<int>(r.code)) + ":" +
                                                           r.info.rawScore + ":" + std::string(EnumName(r.span));
                                               });
  QuenorSdk::LoadTopScores("lb", LeaderboardTimeSpan::AllTime, LeaderboardCollection::Friends, 5, false,
                           [&](const TopScoresLoadResult& r) {
                             // The check for an empty list keeps a failed answer from indexing a
                             // missing entry; it would show as a wrong text instead. One holder is
                             // expected although up to five were requested, since the three scores
                             // belong to one player.
                             top = std::to_string(static_cast<int>(r.code)) + ":" + std::to_string(r.infos.size()) +
                                   ":" + (r.infos.empty() ? "" : r.infos[0].scoreHolderDisplayName);
                           });
  settle();
  EXPECT_EQ(current, "8004:70:Weekly");
  EXPECT_EQ(top, "8005:1:Desktop Player");
}

TEST_F(SimulatedPlayServicesSdkTest, FailureSettingsReachTheFailureCallbacks) {
  // The three settings fail in different ways: saved games answer with a failure, scores answer
  // with malformed data, and the calls named in failCalls fail as they are made.
  boot({{"play", {{"snapshot", "fail"}, {"scores", "malformed"}, {"failCalls", {"loginGooglePlayGame", "getDeviceInfo"}}}}});
  std::vector<std::string> heard;
  // Generic over the result type, because sign-in, saved games and scores each report a struct of
  // their own with a code in it.
  const auto note = [&](const auto& r) { heard.push_back(std::to_string(static_cast<int>(r.code))); };
  QuenorSdk::LoginGooglePlayGame(note);
  EXPECT_EQ(heard, std::vector<std::string>{"2000"});  // the failing call answers at once
  QuenorSdk::SaveSnapshot("x", note);
  QuenorSdk::LoadSnapshot(note);
  QuenorSdk::LoadCurrentPlayerLeaderboardScore("lb", LeaderboardTimeSpan::Daily, LeaderboardCollection::Public, note);
  QuenorSdk::LoadTopScores("lb", LeaderboardTimeSpan::Daily, LeaderboardCollection::Public, 3, true, note);
  settle();
  // The codes arrive in the order of the requests. The sign-in failure comes first because it was
  // noted before settle() ran; saving gives 1005, loading 1002, the player's score 1007 and the
  // top scores 1008.
  EXPECT_EQ(heard, (std::vector<std::string>{"2000", "1005", "1002", "1007", "1008"}));
  EXPECT_EQ(QuenorSdk::GetDeviceInfo(), std::nullopt);
  // The failed call is still counted, and a count of one shows that it was made once and not
  // repeated.
  EXPECT_EQ(simulated_->countOf("getDeviceInfo"), 1u);
}

TEST_F(SimulatedPlayServicesSdkTest, QueriesAnswerFromTheSettings) {
  // The same entry is listed three times below, so asking for two must cut the list and not merely
  // return what is there.
  const nlohmann::json entry = {{"game_type", "race"}, {"game_name", "N"}, {"game_package", "com.x"}, {"game_pic", ""},
                                {"game_text", ""},     {"game_install", 1}, {"game_weight", 2}};
  boot({{"pushPermission", true},
        {"euRegion", true},
        {"updateInfo", "2.0"},
        {"rewardMessages", {{"daily", "100 coins"}}},
        {"crossList", {entry, entry, entry}},
        {"deviceInfo", {{"country", "JP"}, {"gaid", "g-1"}}}});
  EXPECT_TRUE(QuenorSdk::IsRequirePushPermission());
  EXPECT_TRUE(channel().IsEURegion());
  EXPECT_TRUE(channel().IsAvailableNewVersion());
  EXPECT_EQ(channel().GetPushRewardMessage("daily"), "100 coins");
  // A key without a configured message reads as empty text.
  EXPECT_EQ(channel().GetCrossRewardMessage("other"), "");
  EXPECT_EQ(channel().GetCrossList("race", 2).size(), 2u);
  const auto info = channel().GetDeviceInfo();
  // Stops the test here if there is no value, because the next lines dereference it.
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->country, "JP");
  EXPECT_EQ(info->GAID, "g-1");
  // The package is not among the settings given above, so this checks a value that is filled in
  // without them.
  EXPECT_EQ(info->gamePackage, "com.lanebeat");

  // Lists and device information that cannot be parsed give an empty list and no value instead of
  // an exception. The second boot also leaves out the version and region settings, and both then
  // read as false.
  boot({{"crossList", "[{not json"}, {"deviceInfo", "not json"}});
  EXPECT_TRUE(channel().GetCrossList("race", 2).empty());
  EXPECT_EQ(channel().GetDeviceInfo(), std::nullopt);
  EXPECT_FALSE(channel().IsAvailableNewVersion());
  EXPECT_FALSE(channel().IsEURegion());
}

TEST_F(SimulatedPlayServicesSdkTest, ADeliveredPackLandsInTheDataDirectory) {
  testing_support::TempDir packs;
  // The pack's files sit below an "assets" folder. Delivery drops that level, so
  // assets/songs/s.mp3 is looked for as pad_assets/songs/s.mp3 in the data directory.
  ASSERT_TRUE(engine::files::writeAtomic(packs.path() / "music" / "assets" / "songs" / "s.mp3", "mp3"));
  struct Case {
    std::string mode;
    std::string pack;
    std::vector<std::string> codes;
    bool copied;
  };
  // The pack is requested as "Music" while the host's settings name it "pad_music". A delivery
  // reports "2" and then "4"; an unknown pack and a refusal both report "5"; a malformed or absent
  // answer reports nothing.
  const std::vector<Case> cases = {
      {"ok", "Music", {"2", "4"}, true},
      {"ok", "Drums", {"5"}, false},  // not a pack the host has
      {"fail", "Music", {"5"}, false},
      {"malformed", "Music", {}, false},
      {"none", "Music", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " " + c.pack);
    boot({{"assetDelivery", c.mode}, {"assetPacks", {{"pad_music", (packs.path() / "music").string()}}}});
    std::vector<std::string> codes;
    // Waiting in real time makes sense only where a copy is expected. In the other cases nothing
    // would set the flag, and settle() would run through all its extra rounds.
    done_ = c.copied ? false : true;
    QuenorSdk::RequestAssetDelivery(c.pack, [&](const std::string& code, const std::string&) {
      codes.push_back(code);
      // Code "4" marks the end of a successful delivery, so settle() may stop and the copied file
      // can be looked for.
      if (code == "4") done_ = true;
    });
    settle();
    EXPECT_EQ(codes, c.codes);
    // Also requires the file to be absent in the failing cases. These run after the first case has
    // copied it, so the check relies on each boot starting with a data directory that does not
    // hold it.
    EXPECT_EQ(engine::files::readText(dataDir() / "pad_assets" / "songs" / "s.mp3").has_value(), c.copied);
  }
}

}  // namespace
}  // namespace platform_testing
