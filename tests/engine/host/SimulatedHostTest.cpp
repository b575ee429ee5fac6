#include "engine/host/SimulatedHost.h"

#include "HostTestSupport.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

namespace engine {
namespace {

using host_test::Heard;
using nlohmann::json;

// Gives the host a temporary data folder and one listener on the callback object, whose messages
// gather in heard_.
class SimulatedHostTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    world.setDataDir(dir_.path() / "data");
    host_test::makeCallbackObject(world, heard_);
  }

  // Settings go into the world before the host is built. They are merged, not replaced, so a test
  // that builds several hosts resets world.settings() between them where old keys would linger.
  // The returned reference ends with the next call, which replaces the host.
  SimulatedHost& host(const json& settings = json::object(), bool openBrowser = false) {
    world.settings().merge({{"host", settings}});
    host_ = std::make_unique<SimulatedHost>(world, openBrowser);
    return *host_;
  }

  // Frames until `done` holds; file appends finish in real time.
  template <class Condition>
  bool waitFrames(Condition done) {
    // The deadline is in real time because the file work is; a condition that never holds gives
    // false after 10 seconds instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Turns what was heard into short "event/type/placement" strings, in order of arrival, so a
  // whole ad run compares as one list.
  std::vector<std::string> adEvents() const {
    std::vector<std::string> events;
    for (const Heard& h : heard_) events.push_back(host_test::adEvent(h));
    return events;
  }

  // Declared first and so destroyed last, after the host that writes into it.
  testing_support::TempDir dir_;
  std::vector<Heard> heard_;
  std::unique_ptr<SimulatedHost> host_;
};

TEST_F(SimulatedHostTest, RewardAdShowsThenRewardsAndClosesAfterTheConfiguredTime) {
  SimulatedHost& h = host({{"ads", {{"showSeconds", 0.5}}}});
  ASSERT_TRUE(h.callBool(HostTarget::AdBridge, "isRewardFlag"));
  h.call(HostTarget::AdBridge, "showRewardAd", {std::string("inout")});
  EXPECT_TRUE(heard_.empty()) << "nothing inside the call";
  frame();
  EXPECT_EQ(adEvents(), (std::vector<std::string>{"onAdShow/reward/inout"}));
  ASSERT_TRUE(h.openAd());
  EXPECT_EQ(h.openAd()->placement, "inout");

  // Brings the world to about frame 28, two frames short of the end of the ad.
  runFor(0.45);
  EXPECT_EQ(heard_.size(), 1u) << "not before the time is up";
  runFor(0.1);
  EXPECT_EQ(adEvents(), (std::vector<std::string>{"onAdShow/reward/inout", "onAdReward/reward/inout",
                                                  "onAdClose/reward/inout"}));
  // Reward and close share one frame, with the reward first, so a game learns of the reward before
  // the ad is gone.
  EXPECT_EQ(heard_[1].frame, heard_[2].frame);
  EXPECT_EQ(heard_[1].frame, 30u) << "0.5 s of 1/60 s frames";
  EXPECT_FALSE(h.openAd());
  EXPECT_EQ(heard_[0].text, R"({"eventType":"onAdShow","adType":"reward","adId":"inout"})");
}

TEST_F(SimulatedHostTest, AdKindsAndReadiness) {
  struct Case {
    const char* why;
    json settings;
    const char* method;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"interstitial", json::object(), "showInterstitialAd", {"onAdShow/inters/p", "onAdClose/inters/p"}},
      {"native", json::object(), "showNativeAd", {"onAdShow/native/p", "onAdClose/native/p"}},
      {"banner stays", json::object(), "showBannerAd", {"onAdShow/banner/"}},
      {"reward interstitial off by default", json::object(), "showRewardInterstitialAd", {"onAdFailed/rewardInters/p"}},
      {"reward interstitial on", {{"ads", {{"rewardInters", true}}}}, "showRewardInterstitialAd",
       {"onAdShow/rewardInters/p", "onAdReward/rewardInters/p", "onAdClose/rewardInters/p"}},
      {"no reward ad", {{"ads", {{"reward", false}}}}, "showRewardAd", {"onAdFailed/reward/p"}},
      {"no ad, silent", {{"ads", {{"inters", false}, {"failWhenNotReady", false}}}}, "showInterstitialAd", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    heard_.clear();
    json settings = c.settings;
    // Creates "ads" where a case has none and adds to it where it has: {"reward": false} becomes
    // {"reward": false, "showSeconds": 0.1}.
    settings["ads"]["showSeconds"] = 0.1;
    SimulatedHost& h = host(settings);
    // A banner is called without a placement, which is why its event ends in an empty id.
    if (std::string_view(c.method) == "showBannerAd") {
      h.call(HostTarget::AdBridge, c.method);
    } else {
      h.call(HostTarget::AdBridge, c.method, {std::string("p")});
    }
    // Five times the showing time, so ads that close by themselves have done so and a banner that
    // is still open shows up as a missing close.
    runFor(0.5);
    EXPECT_EQ(adEvents(), c.events);
    // Without the reset the next merge would keep this case's switches, such as "reward" being
    // off.
    world.settings() = Settings{};
  }
}

TEST_F(SimulatedHostTest, FlagsFollowTheSettings) {
  // Two switches are turned away from their defaults; the other answers show the defaults, with
  // reward and native on, patch and reward interstitial off.
  SimulatedHost& h = host({{"ads", {{"inters", false}, {"template", true}}}});
  EXPECT_FALSE(h.callBool(HostTarget::AdBridge, "isIntersFlag"));
  EXPECT_TRUE(h.callBool(HostTarget::AdBridge, "isRewardFlag"));
  EXPECT_TRUE(h.callBool(HostTarget::AdBridge, "isNativeFlag"));
  EXPECT_TRUE(h.callBool(HostTarget::AdBridge, "isTemplateFlag"));
  EXPECT_FALSE(h.callBool(HostTarget::AdBridge, "getPatchFlag"));
  EXPECT_FALSE(h.callBool(HostTarget::AdBridge, "isRewardIntersFlag"));
}

TEST_F(SimulatedHostTest, OverlayClosesAnAdThatDoesNotCloseItself) {
  SimulatedHost& h = host({{"ads", {{"autoClose", false}}}});
  h.call(HostTarget::AdBridge, "showRewardAd", {std::string("double")});
  // Far longer than an ad would stay by itself, yet the show event remains the only one.
  runFor(5.0);
  EXPECT_EQ(heard_.size(), 1u);
  ASSERT_TRUE(h.openAd());
  EXPECT_EQ(h.openAd()->type, "reward");
  h.closeAd(false);  // skipped before the end: no reward
  EXPECT_FALSE(h.openAd());
  frame();
  EXPECT_EQ(adEvents(), (std::vector<std::string>{"onAdShow/reward/double", "onAdClose/reward/double"}));

  heard_.clear();
  h.call(HostTarget::AdBridge, "showRewardAd", {std::string("again")});
  // Closed before any frame has run, so the show event is still waiting. The one frame that
  // follows must deliver show, reward and close in that order.
  h.closeAd(true);
  frame();
  EXPECT_EQ(adEvents(), (std::vector<std::string>{"onAdShow/reward/again", "onAdReward/reward/again",
                                                  "onAdClose/reward/again"}));
}

TEST_F(SimulatedHostTest, ClosingEarlyCancelsTheTimedEvents) {
  SimulatedHost& h = host({{"ads", {{"showSeconds", 0.5}}}});
  h.call(HostTarget::AdBridge, "showInterstitialAd", {std::string("a")});
  frame();
  h.closeAd();
  // Runs past the 0.5 s at which the ad would have closed by itself; a timer left running would
  // add a second close event.
  runFor(1.0);
  EXPECT_EQ(adEvents(), (std::vector<std::string>{"onAdShow/inters/a", "onAdClose/inters/a"}));
}

TEST_F(SimulatedHostTest, RemoteConfigurationDelayedNeverOrTwice) {
  const auto file = dir_.path() / "remote.json";
  ASSERT_TRUE(files::writeAtomic(file, std::string_view(R"({"rc_musiclist_en": "US"})")));
  struct Case {
    const char* mode;
    size_t answers;
  };
  for (const Case& c : {Case{"delayed", 1}, Case{"never", 0}, Case{"twice", 2}}) {
    SCOPED_TRACE(c.mode);
    heard_.clear();
    SimulatedHost& h = host({{"remoteConfig", {{"file", file.string()}, {"mode", c.mode}, {"delaySeconds", 0.25}}}});
    h.call(HostTarget::Activity, "reqRemoteConfig");
    // 0.2 s stays below the delay of 0.25 s. The further 1.0 s leaves time for a second answer, so
    // "twice" can show both and "never" can show that none comes.
    runFor(0.2);
    EXPECT_TRUE(heard_.empty()) << "not before the delay";
    runFor(1.0);
    ASSERT_EQ(heard_.size(), c.answers);
    for (const Heard& each : heard_) {
      EXPECT_EQ(each.method, "OnRemoteResult");
      // The file's text arrives unchanged, down to the space after the colon, rather than written
      // anew from parsed JSON.
      EXPECT_EQ(each.text, R"({"rc_musiclist_en": "US"})");
    }
    world.settings() = Settings{};
  }
}

TEST_F(SimulatedHostTest, UnreadableRemoteConfigurationAnswersAnEmptyObject) {
  const auto file = dir_.path() / "remote.json";
  ASSERT_TRUE(files::writeAtomic(file, std::string_view("{ not json")));
  // One path holds broken JSON and the other does not exist. Both must still answer, so a game
  // waiting for its configuration is not left hanging.
  for (const std::string& path : {file.string(), (dir_.path() / "missing.json").string()}) {
    heard_.clear();
    log::Capture capture(log::Level::Warn);
    // Each pass sets the same two keys, so the merge overwrites the previous path and no reset is
    // needed.
    SimulatedHost& h = host({{"remoteConfig", {{"file", path}, {"delaySeconds", 0.0}}}});
    h.call(HostTarget::Activity, "reqRemoteConfig");
    frame();
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].text, "{}");
    EXPECT_TRUE(capture.contains("remote configuration"));
  }
}

TEST_F(SimulatedHostTest, AnalyticsAppendsOneJsonLinePerCall) {
  SimulatedHost& h = host();
  h.call(HostTarget::Activity, "track", {std::string(R"({"eventName":"game_start","data":{"id":1},"level":10})")});
  h.call(HostTarget::Activity, "trackUserSet", {std::string(R"({"vip":"True"})")});
  log::Capture capture(log::Level::Warn);
  // Text that is no JSON is kept as a string value. Its line break is escaped in the log, so the
  // entry still takes one line and the line count below comes to 3.
  h.call(HostTarget::Activity, "track", {std::string("not json\n{")});
  // Appends run in the background; reading the file before none are pending could miss lines.
  ASSERT_TRUE(waitFrames([&] { return h.analyticsPending() == 0; }));

  const auto text = files::readText(h.analyticsFile());
  ASSERT_TRUE(text);
  std::istringstream lines(*text);
  std::vector<json> parsed;
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(json::accept(line)) << line;
    parsed.push_back(json::parse(line));
  }
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0]["method"], "track");
  EXPECT_EQ(parsed[0]["data"]["eventName"], "game_start");
  EXPECT_EQ(parsed[0]["data"]["level"], 10);
  EXPECT_EQ(parsed[1]["method"], "trackUserSet");
  EXPECT_EQ(parsed[1]["data"]["vip"], "True");
  EXPECT_EQ(parsed[2]["data"], "not json\n{");
  EXPECT_TRUE(capture.contains("not JSON"));
  EXPECT_EQ(h.analyticsFile(), dir_.path() / "data" / "analytics.jsonl");
}

TEST_F(SimulatedHostTest, TheAnalyticsLogRollsOverAtItsSizeKeepingTheFileBefore) {
  SimulatedHost& h = host();
  // Ten bytes below the limit, so the next entry no longer fits and forces the roll-over.
  const std::string full(SimulatedHost::kAnalyticsMaxBytes - 10, 'x');
  ASSERT_TRUE(files::writeAtomic(h.analyticsFile(), full));
  // An older ".1" file is already there, to show that the roll-over replaces it instead of failing
  // or keeping both.
  ASSERT_TRUE(files::writeAtomic(h.analyticsFile().string() + ".1", std::string_view("the launch before last")));
  h.call(HostTarget::Activity, "track", {std::string(R"({"eventName":"game_start"})")});
  ASSERT_TRUE(waitFrames([&] { return h.analyticsPending() == 0; }));
  EXPECT_EQ(files::readText(h.analyticsFile().string() + ".1"), full) << "the older file gives way";
  const auto text = files::readText(h.analyticsFile());
  ASSERT_TRUE(text);
  // The new file holds only the entry that caused the roll-over; nothing of the full one is copied
  // across.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 1) << *text;

  h.call(HostTarget::Activity, "track", {std::string(R"({"eventName":"game_end"})")});
  ASSERT_TRUE(waitFrames([&] { return h.analyticsPending() == 0; }));
  const std::string after = files::readText(h.analyticsFile()).value_or("");
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2) << "below the size lines are appended";
}

TEST_F(SimulatedHostTest, AnswersRecordsAndAppReturn) {
  SimulatedHost& h = host({{"networkType", "4g"},
                           {"appReturnText", "back"},
                           {"packagedAssets", {{"aa/Android", {"a.bundle", "b.bundle"}}}}});
  EXPECT_EQ(h.callString(HostTarget::Activity, "getNetworkType"), "4g");
  EXPECT_EQ(h.listPackagedAssets("aa/Android"), (std::vector<std::string>{"a.bundle", "b.bundle"}));
  EXPECT_TRUE(h.listPackagedAssets("other").empty());
  EXPECT_FALSE(h.callBool(HostTarget::Activity, "isEURegion"));
  EXPECT_TRUE(json::parse(h.callString(HostTarget::Activity, "getDeviceInfo")).contains("gaid"));

  h.call(HostTarget::Activity, "showReviewAlert");
  h.call(HostTarget::Activity, "startAppStore", {std::string("com.example.game")});
  h.call(HostTarget::Activity, "phoneVibrate", {std::string("light")});
  h.call(HostTarget::Activity, "openWifiSettings");
  EXPECT_EQ(h.countOf("showReviewAlert"), 1u);
  EXPECT_EQ(h.countOf("openWifiSettings"), 1u);
  const auto& calls = h.calls();
  // Looked up by method name, as other calls surround it in the record.
  const auto store = std::find_if(calls.begin(), calls.end(), [](const HostCall& c) { return c.method == "startAppStore"; });
  ASSERT_NE(store, calls.end());
  EXPECT_EQ(store->describe(), "activity.startAppStore(com.example.game)");
  EXPECT_TRUE(heard_.empty()) << "recorded calls answer nothing";

  // The first focus is the start of the app: nothing to return from, and nothing posted.
  h.onFocusRegained();
  frame();
  EXPECT_TRUE(heard_.empty());
  h.onFocusRegained();  // after a loss
  // The return text is posted like any other host message, so it waits for the next frame.
  EXPECT_TRUE(heard_.empty());
  frame();
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].method, "OnInOutResult");
  EXPECT_EQ(heard_[0].text, "back");
}

// The scheme is matched without regard to case and must start the address, a host must follow it,
// and spaces or line breaks are refused.
TEST(WebUrlTest, OnlyHttpAndHttpsAddressesWithAHostPass) {
  struct Case {
    std::string_view url;
    bool web;
  };
  const Case cases[] = {
      {"https://lanebeat.example.org/terms", true},
      {"HTTP://lanebeat.example.org", true},
      {"https://a.example/$(id);rm", true},  // odd but harmless: it never meets a shell
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://lanebeat.example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://lanebeat.example.org/a b", false},
      {"https://lanebeat.example.org/\n--new-tab", false},
      {"-https://lanebeat.example.org", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebUrl(c.url), c.web) << c.url;
  // 18 characters plus 3000 make 3018, which is past the accepted length although the form is
  // right.
  EXPECT_FALSE(isWebUrl("https://a.example/" + std::string(3000, 'x'))) << "no endless addresses";
}

TEST_F(SimulatedHostTest, HeadlessLinksAreRecordedAndOthersNeverReachTheHost) {
  SimulatedHost& h = host();
  h.openUrl("https://lanebeat.example.org/privacy");
  ASSERT_EQ(h.countOf("openURL"), 1u);
  EXPECT_EQ(h.calls().back().describe(), "activity.openURL(https://lanebeat.example.org/privacy)");
  // The address is refused by an exception before it is recorded, so the count stays at 1.
  EXPECT_THROW(h.openUrl("file:///etc/passwd"), HostCallError);
  EXPECT_EQ(h.countOf("openURL"), 1u) << "a refused address is not a host call";
}

// A stand-in xdg-open on PATH that writes its arguments, one a line, to a file.
class FakeBrowser {
 public:
  explicit FakeBrowser(const std::filesystem::path& dir) : out_(dir / "opened.txt") {
    const std::filesystem::path bin = dir / "bin";
    std::filesystem::create_directories(bin);
    // The script prints one line per argument, so an address split in two would show as two lines.
    // It writes to a ".part" file and renames that at the end.
    const std::filesystem::path script = bin / "xdg-open";
    (void)files::writeAtomic(script, std::string( "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out_.string() + ".part\"\nmv \"" +
                                 out_.string() + ".part\" \"" + out_.string() + "\"\n"));
    // A file found on PATH must be executable to be started.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // Put in front, so this script is found before an installed one; the old entries stay because
    // the script itself needs mv.
    setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeBrowser() { setenv("PATH", oldPath_.c_str(), 1); }
  // A copy would put PATH back a second time, possibly while the other object still relies on it.
  FakeBrowser(const FakeBrowser&) = delete;
  FakeBrowser& operator=(const FakeBrowser&) = delete;

  [[nodiscard]] std::optional<std::string> opened() const {
    // No file yet means that the script has not finished.
    if (!std::filesystem::exists(out_)) return std::nullopt;
    return files::readText(out_);  // whole: the script renames it into place
  }

 private:
  std::filesystem::path out_;
  std::string oldPath_;
};

TEST_F(SimulatedHostTest, AWindowHandsTheLinkToTheBrowserAsOneArgument) {
  // Created before the link is opened, so the changed PATH is in place when the browser is looked
  // up.
  FakeBrowser browser(dir_.path());
  SimulatedHost& h = host(json::object(), /*openBrowser=*/true);
  // Full of characters a shell would act on: $(...) and backquotes run commands, & and ; end them.
  // If a shell read the address, touch would leave a file named "pwned".
  const std::string url = "https://a.example/p?q=$(touch${IFS}pwned)&r=`id`;x";
  h.openUrl(url);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The browser is a process of its own, so this waits in real time and steps no frames.
  while (!browser.opened() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(browser.opened());
  EXPECT_EQ(*browser.opened(), url + "\n") << "the whole address, untouched, as the only argument";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(SimulatedHostTest, BadSettingsFallBackToDefaults) {
  log::Capture capture(log::Level::Warn);
  // Three kinds of bad value: text where a bool belongs, an unknown mode name, and a number where
  // an object belongs. The host must still start, take its defaults, and name the bad mode and the
  // packagedAssets key in the log.
  SimulatedHost& h = host({{"ads", {{"reward", "yes"}}}, {"remoteConfig", {{"mode", "sometimes"}}}, {"packagedAssets", 4}});
  EXPECT_TRUE(h.callBool(HostTarget::AdBridge, "isRewardFlag"));
  EXPECT_TRUE(h.listPackagedAssets("aa/Android").empty());
  EXPECT_TRUE(capture.contains("sometimes"));
  EXPECT_TRUE(capture.contains("host.packagedAssets"));
}

}  // namespace
}  // namespace engine
