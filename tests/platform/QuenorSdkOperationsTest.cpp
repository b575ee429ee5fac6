/*
 * Calls the facade's static operations on a started channel and checks their results, callbacks
 * and log lines. Calls that go out are counted on the scripted host, whose answers are either set
 * up beforehand or posted back as messages. Time-outs and timers follow game time, which moves as
 * the tests run frames, so nothing here waits on the real clock. SetUp starts the facade, and a
 * test that calls restart() has to start it again.
 */
#include "QuenorSdkFixture.h"

#include "platform/DemoSdk.h"
#include "platform/SdkRedact.h"

#include "engine/scene/World.h"

namespace platform_testing {
namespace {

using namespace Quenor;

class QuenorSdkOperationsTest : public SdkFixture {
 protected:
  void SetUp() override { start(); }
  // Posts the host's answer and runs a frame to give it its turn, so callers can look at the
  // callback's effect right away. The frame also moves game time on by one step.
  void answerRemote(const std::string& text) {
    host().postMessage("OnRemoteResult", text);
    frame();
  }
};

TEST_F(QuenorSdkOperationsTest, RemoteConfigurationCompletesExactlyOnce) {
  struct Case {
    std::string name;
    double answerAfter;  // < 0: never
    int answers;         // how many times the host answers
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"answered in time", 1.0, 1, R"({"rc_musiclist_142":"a|b"})"},
      {"answered twice", 1.0, 2, R"({"rc_musiclist_142":"a|b"})"},
      {"answered late", 3.5, 1, ""},
      {"never answered", -1.0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the World that SetUp started, so the facade is started again and host() now means
    // the new host.
    restart();
    start();
    // Collects every call rather than the last text, so a second completion shows up as an extra
    // entry.
    std::vector<std::string> got;
    QuenorSdk::RequestRemoteConfig([&](const std::string& text) { got.push_back(text); }, 3);
    // The request reaches the host at once, before a frame has run.
    EXPECT_EQ(host().countOf("reqRemoteConfig"), 1u);
    if (c.answerAfter >= 0) {
      runFor(c.answerAfter);
      for (int i = 0; i < c.answers; ++i) answerRemote(R"({"rc_musiclist_142":"a|b"})");
    }
    // Runs past the 3 s time-out even for rows answered at 1.0 s, so a time-out that was still
    // pending would show as a second completion.
    runFor(4.0);
    if (c.answerAfter < 0) answerRemote("{}");  // an answer after the time-out changes nothing
    EXPECT_EQ(got, std::vector<std::string>{c.expected});
  }
}

TEST_F(QuenorSdkOperationsTest, TheTimeOutEndsTheWaitOnTime) {
  std::vector<std::string> got;
  QuenorSdk::RequestRemoteConfig([&](const std::string& text) { got.push_back(text); }, 3);
  // Looks just before and just after the limit: at about 2.9 s nothing has come, at about 3.1 s
  // the wait is over.
  runFor(2.9);
  EXPECT_TRUE(got.empty());
  runFor(0.2);
  EXPECT_EQ(got, std::vector<std::string>{""});
}

TEST_F(QuenorSdkOperationsTest, OverlappingRequestsEachCompleteOnce) {
  std::vector<std::string> first, second;
  QuenorSdk::RequestRemoteConfig([&](const std::string& text) { first.push_back(text); }, 3);
  runFor(1.0);
  QuenorSdk::RequestRemoteConfig([&](const std::string& text) { second.push_back(text); }, 3);
  // The channel keeps one pending callback: the answer reaches the later request.
  answerRemote("{\"x\":1}");
  // Long enough for both time-outs to pass: the first request ends by its own, and the second,
  // already answered, must not complete again.
  runFor(5.0);
  EXPECT_EQ(first, std::vector<std::string>{""});
  EXPECT_EQ(second, std::vector<std::string>{"{\"x\":1}"});
}

TEST_F(QuenorSdkOperationsTest, TimersRunOnGameTimeAcrossSceneLoads) {
  world().registerScene("Other", [](engine::World& w, engine::Scene&) { w.createObject("other"); });
  int fired = 0;
  QuenorSdk::WaitTo(0.5, [&] { ++fired; });
  // The amounts tell the timers apart: fired is 1 after about 0.55 s and 11 after about 1.05 s.
  // Both timers start before the scene load and have to survive it.
  QuenorSdk::StartDelayedCallback(1.0, [&] { fired += 10; });
  world().loadScene("Other");
  runFor(0.45);
  EXPECT_EQ(fired, 0);
  runFor(0.1);
  EXPECT_EQ(fired, 1);
  runFor(0.5);
  EXPECT_EQ(fired, 11);

  // Needed because the facade's debug lines are written while this switch is on.
  QuenorSdk::LOG_MODE = true;
  QuenorSdk::StartDelayedCallback(0.1, nullptr);
  // No frame has run since the call: a null callback is reported at once, not after the 0.1 s.
  EXPECT_EQ(linesWith("[QUENOR_TAMREL] Callback is null. No action will be executed.").size(), 1u);
}

TEST_F(QuenorSdkOperationsTest, UserIdsFallBackToTheDevice) {
  EXPECT_EQ(QuenorSdk::GetSDKUserID(), "device-7");  // no one has signed in
  EXPECT_EQ(QuenorSdk::GetSdkUID(), "device-7");
  EXPECT_EQ(QuenorSdk::GetDeviceUniqueID(), "device-7");
  EXPECT_EQ(QuenorSdk::GetSDKUserPicUrl(), std::nullopt);
  EXPECT_EQ(QuenorSdk::GetNetWorkCountryIso(), "unknown");
  // The channel asks the host for the device; its advertising id stands for both ids.
  EXPECT_EQ(QuenorSdk::GetDeviceInfo(), std::nullopt);  // the host said nothing
  // The same call now succeeds, so the earlier empty answer was not kept.
  host().answer("getDeviceInfo", std::string(R"({"gaid":"ad-7"})"));
  const auto info = QuenorSdk::GetDeviceInfo();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->GAID, "ad-7");
  EXPECT_EQ(info->gaid, "ad-7");
  EXPECT_TRUE(QuenorSdk::IsSeaApp());
  EXPECT_FALSE(QuenorSdk::HasMoreGame());  // the more-games button stays hidden
}

TEST_F(QuenorSdkOperationsTest, VideoAndInterstitialCallbacksThroughTheFacade) {
  // For channels that report back through the facade.
  int success = 0, fail = 0, closed = 0, events = 0;
  QuenorSdk::OnVideoRewardSuccessEvent.Add([&] { ++events; });
  QuenorSdk::ShowVideo("v", [&] { ++success; }, [&] { ++fail; });
  // The three reports all use the callbacks of one ShowVideo(), which stay in place after the
  // first. True counts one success; false and InvokeVideoFail() count two failures. The event is
  // raised for the success alone.
  QuenorSdk::OnRewardVideoCallBack(true);
  QuenorSdk::OnRewardVideoCallBack(false);
  QuenorSdk::InvokeVideoFail();
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 2);
  EXPECT_EQ(events, 1);
  QuenorSdk::ShowInters("i", [&] { ++closed; });
  QuenorSdk::OnExtraCallBack(1, "");
  EXPECT_EQ(closed, 0);
  QuenorSdk::OnExtraCallBack(static_cast<int>(CallBackCode::IntersOnClose), "");
  EXPECT_EQ(closed, 1);
}

TEST_F(QuenorSdkOperationsTest, TheLocalCloudArchiveServesTheArchiveOperations) {
  ASSERT_TRUE(QuenorSdk::UseLocalHostCloudArchiveServer());
  int initialised = 0;
  QuenorSdk::CloudArchive_Initialize([&] { ++initialised; }, nullptr);
  // The archive calls run their callbacks before they return, so no frame is needed in this test.
  EXPECT_EQ(initialised, 1);
  QuenorSdk::CloudArchive_SetData("slot", 3, "{\"coins\":5}");
  std::optional<CloudArchiveGetDateResult> data, missing;
  QuenorSdk::CloudArchive_GetData("slot", [&](const CloudArchiveGetDateResult& r) { data = r; }, nullptr);
  QuenorSdk::CloudArchive_GetData("none", [&](const CloudArchiveGetDateResult& r) { missing = r; }, nullptr);
  ASSERT_TRUE(data && missing);
  EXPECT_EQ(*data, (CloudArchiveGetDateResult{"slot", 3, "{\"coins\":5}"}));
  // An unknown key is no failure: the success callback gets the key back with version 0.
  EXPECT_EQ(*missing, (CloudArchiveGetDateResult{"none", 0, ""}));
  std::optional<CloudArchiveGetKeysResult> keys;
  QuenorSdk::CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
  ASSERT_TRUE(keys);
  // Asking for "none" did not create it, so the list holds just the key that was set.
  EXPECT_EQ(keys->KeyVersion, (std::vector<ArchiveKeyInfo>{{"slot", 3}}));
  EXPECT_NO_THROW(QuenorSdk::CloudArchive_UploadSync());
}

TEST_F(QuenorSdkOperationsTest, SecretsStayOutOfTheLog) {
  QuenorSdk::LOG_MODE = true;
  // The confidential values share one marker, so a single search finds any of them in the log.
  const HttpHeaderMap header = {{"Authorization", "Bearer SECRET-A"}, {"X-Api-Key", "SECRET-K"}, {"Accept", "text/plain"}};
  // Nothing listens on port 9: the request fails later, which this test does not wait for.
  QuenorSdk::HttpPost("http://127.0.0.1:9/save", "password=SECRET-B", nullptr, nullptr, header, 1);
  QuenorSdk::HttpGet("http://127.0.0.1:9/load", nullptr, nullptr, header, 1);
  EXPECT_TRUE(linesWith("SECRET").empty());
  // The body is logged as its size alone: password=SECRET-B is 17 bytes. Two headers are masked
  // while Accept stays readable.
  EXPECT_EQ(linesWith("[BaseSdk] HttpPost url:http://127.0.0.1:9/save data:<17 bytes>  header:{\"Accept\":\"text/plain\","
                      "\"Authorization\":\"***\",\"X-Api-Key\":\"***\"}")
                .size(),
            1u);
  EXPECT_EQ(linesWith("[BaseSdk] HttpGet url:http://127.0.0.1:9/load header:").size(), 1u);
  EXPECT_EQ(SdkRedact::JsonField(R"({"token":"t","userId":"u"})", "token"), R"({"token":"***","userId":"u"})");
  // Text that is not JSON has no field to mask, so its length stands for the whole of it.
  EXPECT_EQ(SdkRedact::JsonField("token=t", "token"), "<7 bytes>");
}

TEST_F(QuenorSdkOperationsTest, OnlyWebAddressesReachTheHostsBrowser) {
  QuenorSdk::OpenURL("https://lanebeat.example.org/terms");
  ASSERT_EQ(host().countOf("openURL"), 1u);
  EXPECT_EQ(host().calls().back().describe(), "activity.openURL(https://lanebeat.example.org/terms)");

  // The last entry has the right scheme but contains a space, so a check of the prefix alone would
  // let it through.
  for (const std::string bad : {"file:///etc/passwd", "intent://scan#Intent;end", "", "https://a.example/x y"}) {
    QuenorSdk::OpenURL(bad);
  }
  EXPECT_EQ(host().countOf("openURL"), 1u) << "nothing but http and https goes out";
  EXPECT_EQ(linesWith("is not an http or https address").size(), 4u);

  host().failOn("openURL", "no activity");
  // A failure on the host's side is logged and does not reach the caller as an exception.
  EXPECT_NO_THROW(QuenorSdk::OpenURL("http://lanebeat.example.org/privacy"));
  EXPECT_EQ(linesWith("OpenURL failed: no activity").size(), 1u);
}

}  // namespace
}  // namespace platform_testing
