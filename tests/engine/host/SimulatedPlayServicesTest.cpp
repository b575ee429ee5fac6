// The texts the simulated host sends for game services and asset delivery, as the phone's host
// would send them, and what its settings change.
#include "engine/host/SimulatedHost.h"

#include "HostTestSupport.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using host_test::Heard;
using nlohmann::json;

// Fixture in which SetUp installs a callback object that records each message in heard_, in
// arrival order. Every test then builds its own host through host(), makes calls on it and lets
// frames run before reading heard_.
class SimulatedPlayServicesTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    world.setDataDir(dir_.path() / "data");
    host_test::makeCallbackObject(world, heard_);
  }
  // Merges the settings into the world first, so they are in place when the host's constructor
  // runs. Calling it again replaces the host, and a reference from an earlier call is then
  // dangling.
  SimulatedHost& host(const json& settings = json::object()) {
    world.settings().merge({{"host", settings}});
    host_ = std::make_unique<SimulatedHost>(world);
    return *host_;
  }
  // Joins method and text into one string per message, so a single comparison covers content,
  // count and order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Heard& h : heard_) out.push_back(h.method + " " + h.text);
    return out;
  }

  testing_support::TempDir dir_;
  std::vector<Heard> heard_;
  // Declared last, so it is destroyed before heard_ and dir_.
  std::unique_ptr<SimulatedHost> host_;
};

TEST_F(SimulatedPlayServicesTest, GameServiceAnswersComeAfterTheDelay) {
  SimulatedHost& h = host({{"play", {{"delaySeconds", 0.5}, {"playerName", "Ann"}}}});
  h.call(HostTarget::Activity, "loginGooglePlayGame");
  // 0.45 s is still short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes
  // it.
  runFor(0.45);
  EXPECT_TRUE(heard_.empty()) << "not before the delay";
  runFor(0.1);
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].method, "OnSnapshotResult");
  const json answer = json::parse(heard_[0].text);
  EXPECT_EQ(answer["type"], "login");
  EXPECT_EQ(answer["code"], "2001");
  // The data field is itself a JSON text inside the answer, so it needs a second parse. Comparing
  // parsed values makes key order irrelevant.
  EXPECT_EQ(json::parse(answer["data"].get<std::string>()),
            json::parse(R"({"player_id":"desktop-player","player_name":"Ann"})"));
}

TEST_F(SimulatedPlayServicesTest, ModesChooseTheAnswer) {
  struct Case {
    std::string mode;
    std::string expected;  // the message, or "" for none
  };
  const std::vector<Case> cases = {
      {"fail", R"(OnSnapshotResult {"type":"save","code":"1005","data":"simulated save failure"})"},
      {"malformed", R"(OnSnapshotResult {"type":"save","code":"not a number","data":"{not json"})"},
      {"garbled", R"(OnSnapshotResult {"type":"save","code":)"},
      {"none", ""},
      {"ok", R"(OnSnapshotResult {"type":"save","code":"8001","data":""})"},
      {"sometimes", R"(OnSnapshotResult {"type":"save","code":"8001","data":""})"},  // unknown: pass, with a warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The fixture lives through all the cases, so messages of the previous mode have to go before
    // the next host answers.
    heard_.clear();
    // A fresh capture for each case keeps the log lines of one mode out of the check of the next.
    log::Capture capture;
    SimulatedHost& h = host({{"play", {{"snapshot", c.mode}, {"delaySeconds", 0}}}});
    h.call(HostTarget::Activity, "saveSnapshot", {std::string("data")});
    // With a delay of 0 a single frame is enough for the answer to arrive.
    frame();
    // An empty expected text means no message at all, so it becomes an empty list and not a list
    // holding one empty string.
    EXPECT_EQ(texts(), c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected});
    EXPECT_EQ(capture.contains("is not pass, fail, malformed, garbled or none"), c.mode == "sometimes");
  }
}

TEST_F(SimulatedPlayServicesTest, AssetDeliveryReportsItsStatuses) {
  // Only pad_music has a configured path. It therefore reports status 2 and later 4, while
  // pad_drums gets a single 5.
  SimulatedHost& h = host({{"play", {{"delaySeconds", 0.1}}}, {"assetPacks", {{"pad_music", "/packs/music"}}}});
  h.call(HostTarget::Activity, "requestAssetDelivery", {std::string("pad_music")});
  h.call(HostTarget::Activity, "requestAssetDelivery", {std::string("pad_drums")});
  // Three times the delay, which leaves room for the second message of pad_music after both first
  // answers.
  runFor(0.3);
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         R"(OnPadResult {"code":"2","data":"{packName=pad_music, status=2}"})",
                         R"(OnPadResult {"code":"5","data":"{packName=pad_drums, status=5}"})",
                         R"(OnPadResult {"code":"4","data":"{packName=pad_music, status=4}"})",
                     }));
  // The configured path comes back for the known pack, and an empty string, not an exception, for
  // the unknown one.
  EXPECT_EQ(h.callString(HostTarget::Activity, "getAssetPath", {std::string("pad_music")}), "/packs/music");
  EXPECT_EQ(h.callString(HostTarget::Activity, "getAssetPath", {std::string("pad_drums")}), "");
}

TEST_F(SimulatedPlayServicesTest, ListedCallsFailAndBadSettingsFallBack) {
  log::Capture capture;
  // Each of these settings feeds one check below: two calls made to fail, one message of the wrong
  // type (b is a number) and a list to be cut.
  SimulatedHost& h = host({{"play", {{"failCalls", {"isEURegion", "openPush"}}}},
                           {"rewardMessages", {{"a", "text"}, {"b", 3}}},
                           {"crossList", json::array({1, 2, 3})}});
  // The cast to void drops the result on purpose, as only the exception matters.
  EXPECT_THROW((void)h.callBool(HostTarget::Activity, "isEURegion"), HostCallError);
  EXPECT_THROW(h.call(HostTarget::Activity, "openPush"), HostCallError);
  EXPECT_EQ(h.countOf("openPush"), 1u) << "a failed call is still recorded";
  EXPECT_EQ(h.callString(HostTarget::Activity, "getRewardMessage", {std::string("a")}), "text");
  EXPECT_EQ(h.callString(HostTarget::Activity, "getRewardMessage", {std::string("b")}), "");
  EXPECT_TRUE(capture.contains("host.rewardMessages.b is not a text"));
  // The last argument limits the number of entries: 2 keeps the first two of [1,2,3], and 0 gives
  // an empty array, which is still valid JSON.
  EXPECT_EQ(h.callString(HostTarget::Activity, "getCrossList", {std::string("t"), 2}), "[1,2]");
  EXPECT_EQ(h.callString(HostTarget::Activity, "getCrossList", {std::string("t"), 0}), "[]");
  // A malformed score is only logged; unlike the listed calls above, this one must not throw.
  h.call(HostTarget::Activity, "submitScore", {std::string("lb"), std::string("12x")});
  EXPECT_TRUE(capture.contains("\"12x\" is not a decimal score"));
}

}  // namespace
}  // namespace engine
