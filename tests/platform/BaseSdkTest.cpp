/*
 * Checks what a channel does when it overrides nothing but the required methods: each default call
 * has to give a fixed answer, run a fixed set of callbacks and write fixed debug lines. One large
 * table drives most of this, run once with the debug log on and once with it off, where only the
 * lines may change. The other tests take the defaults that depend on the settings or the host,
 * such as quitting, reachability, the address and the packaged bundles, then the demo channel and
 * the ad reporters. The fixture supplies the world, the scripted host and the captured log, while
 * the journal records callbacks in the order they run.
 */
#include "QuenorSdkFixture.h"

#include "platform/ADResultHandler.h"
#include "platform/BaseSdk.h"
#include "platform/DemoSdk.h"

#include <functional>

namespace platform_testing {
namespace {

using namespace Quenor;

// A channel that overrides nothing it need not.
class BareChannel : public BaseSdk {
 public:
  void OnCreate() override {}
  // Reports success at once and ignores the failure callback; a null success callback is allowed.
  void InitSdk(Action success, Action) override {
    if (success) success();
  }
};

// Writes each callback's call into one journal, so the order shows.
struct Journal {
  // Shared by all callbacks made here, so the order across different callbacks can be compared
  // too.
  std::vector<std::string> calls;
  // The callback keeps a pointer to this journal, so the journal must outlive it. The name is
  // copied, since the parameter is gone by the time the callback runs.
  Action action(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  // Joins name and message with a colon, so an empty message still leaves a trace: "complete"
  // called with no text is written as "complete:".
  FailText text(std::string name) {
    return [this, name](const std::string& message) { calls.push_back(name + ":" + message); };
  }
};

std::string yes(bool flag) { return flag ? "true" : "false"; }

class BaseSdkTest : public SdkFixture {
 protected:
  // GoogleTest builds a new fixture for each test, so neither the channel nor the journal carries
  // anything over. Within the table test the rows do share them.
  BareChannel channel;
  Journal journal;
};

// Each row makes one call and states its answer, its callbacks and its debug lines. A change to a
// default's wording, its callback order or its result breaks exactly the row with its name.
TEST_F(BaseSdkTest, DefaultsAnswerLogAndCallBack) {
  struct Case {
    std::string name;
    // Calls without a result return an empty string, so that all rows fit one signature and one
    // comparison.
    std::function<std::string(BareChannel&, Journal&)> run;  // the answer, as text
    std::string answer;
    // Names from the journal in calling order; an empty list means that no callback may run.
    std::vector<std::string> calls;
    // The debug lines for the log switched on. They are compared in full, so spaces and full-width
    // punctuation count.
    std::vector<std::string> lines;
  };
  // The Track row captures this by copy. Its expected line shows the items as JSON in the order
  // they were put, with the number unquoted.
  KVItems items;
  items.Put("a", 1).Put("b", "x");
  // Where a call takes both a success and a failure callback, most rows expect the failure one, so
  // a game waiting for the result gets an answer. CloudArchive_Initialize is a row that expects
  // success, and LoginGoogle one that expects neither. Enum answers are compared as numbers or
  // names, for example -1 for the unknown channel.
  const std::vector<Case> cases = {
      {"ShowVideo", [](auto& c, auto& j) { c.ShowVideo("s1", j.action("success"), j.action("fail")); return std::string(); },
       "", {"fail"}, {"[BaseSdk] ShowVideo 空实现！sceneName：s1 触发失败回调"}},
      {"ShowInters", [](auto& c, auto& j) { c.ShowInters("s2", j.action("onClose")); return std::string(); },
       "", {"onClose"}, {"[BaseSdk] ShowInters  空实现！ sceneName：s2", "[BaseSdk] ShowInters  触发onclose"}},
      {"ShowInterstitial",
       [](auto& c, auto& j) { c.ShowInterstitial("s3", j.action("onShow"), j.action("onClose")); return std::string(); },
       "", {"onShow", "onClose"},
       {"[BaseSdk] ShowInterstitial 空实现！sceneName：s3", "[BaseSdk] ShowInterstitial  onShow",
        "[BaseSdk] ShowInterstitial  onClose"}},
      {"HasVideo", [](auto& c, auto&) { return yes(c.HasVideo()); }, "false", {}, {"[BaseSdk] HasVideo 默认返回:false"}},
      {"HasExit", [](auto& c, auto&) { return yes(c.HasExit()); }, "true", {}, {"[BaseSdk] HasExit 默认返回：true"}},
      {"GetChannelName", [](auto& c, auto&) { return std::to_string(static_cast<int>(c.GetChannelName())); }, "-1", {},
       {"[BaseSdk] GetChannelName 未实现！  默认返回:Unknown"}},
      {"ShowBanner", [](auto& c, auto&) { c.ShowBanner(BannerType::Top); return std::string(); }, "", {},
       {"[BaseSdk] ShowBanner  空实现！ bannerType：Top"}},
      {"ShowNativeAd with a close", [](auto& c, auto& j) { c.ShowNativeAd("inout", j.action("onClose")); return std::string(); },
       "", {"onClose"}, {"[BaseSdk] showNative 空实现！ scene：inout onClose=Action"}},
      {"ShowPatchAd",
       [](auto& c, auto&) { c.ShowPatchAd("p", PatchAdType::Custom, 0.25f, 0.5f, 0.5f, 0.25f); return std::string(); }, "", {},
       {"[BaseSdk] ShowPatchAd 空实现！ scene：p type：Custom xNormalize：0.25 yNormalize：0.5 widthNormalize：0.5 "
        "heightNormalize：0.25"}},
      {"ShowNativeIcon2", [](auto& c, auto&) { c.ShowNativeIcon2("i", 1.5f, 2); return std::string(); }, "", {},
       {"[BaseSdk] ShowNativeIcon2 空实现！scene:i spx:1.5  spy:2"}},
      {"RequestRemoteConfig", [](auto& c, auto& j) { c.RequestRemoteConfig(j.text("complete")); return std::string(); }, "",
       {"complete:"}, {"[BaseSdk] RequestRemoteConfig  不支持！ 返回空"}},
      {"Share",
       [](auto& c, auto& j) {
         // This failure callback takes a code as well as a text, which Journal::text does not fit,
         // so the lambda writes both: "fail:-1:" and the message.
         c.Share(BaseSdk::StringMap{{"k", "v"}}, j.action("success"),
                 [&j](int code, const std::string& message) { j.calls.push_back("fail:" + std::to_string(code) + ":" + message); });
         return std::string();
       },
       "", {"fail:-1:不支持分享"}, {"[BaseSdk] Share  不支持！ dictionary：{\"k\":\"v\"}"}},
      {"UploadShareTask",
       [](auto& c, auto& j) { c.UploadShareTask("t1", "u1", std::nullopt, j.action("success"), j.text("fail")); return std::string(); },
       "", {"fail:not support"}, {"[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:t1 fromUid:u1,ext: "}},
      {"GetShareTaskDetail", [](auto& c, auto& j) { c.GetShareTaskDetail("t2", nullptr, j.text("fail")); return std::string(); },
       "", {"fail:not support"}, {"[BaseSdk] GetShareTaskDetail,taskId:t2  不支持！ 默认触发失败回调"}},
      {"ShareRecord",
       [](auto& c, auto& j) { c.ShareRecord(j.action("success"), j.text("fail"), j.action("cancel"), "T", {"a", "b"}); return std::string(); },
       "", {"fail:no support"}, {"[BaseSdk] ShareRecord 不支持！触发失败回调，title：T  topics：[\"a\",\"b\"]"}},
      {"LoginGooglePlayGame",
       [](auto& c, auto& j) {
         // One callback receives the whole result here, success or not; the number of its code and
         // its message are written together.
         c.LoginGooglePlayGame([&j](const LoginGooglePlayGameResult& r) {
           j.calls.push_back(std::to_string(static_cast<int>(r.code)) + ":" + r.failMsg);
         });
         return std::string();
       },
       "", {"2000:login no pass"}, {"[BaseSdk] LoginGooglePlayGame 空实现 触发失败回调"}},
      {"SetImRankData",
       [](auto& c, auto& j) {
         // One callback serves both outcomes, so the flag is journalled with the message to show
         // that it was a refusal.
         c.SetImRankData({}, [&j](bool ok, const std::string& message) { j.calls.push_back(yes(ok) + ":" + message); });
         return std::string();
       },
       "", {"false:SetImRankData 空实现!"}, {"[BaseSdk] SetImRankData 空实现!"}},
      {"RequestAssetDelivery",
       [](auto& c, auto& j) {
         // The bar keeps the two texts apart. Both are expected empty, which leaves "action:|" and
         // proves that the callback ran.
         c.RequestAssetDelivery("pack", [&j](const std::string& code, const std::string& data) {
           j.calls.push_back("action:" + code + "|" + data);
         });
         return std::string();
       },
       "", {"action:|"}, {"[BaseSdk] RequestAssetDelivery 空实现!"}},
      {"DotEvent with a float", [](auto& c, auto&) { c.DotEvent("e", "f", 2.5f, EventLevel::Level_10); return std::string(); },
       "", {}, {"[BaseSdk] DotEvent  未实现！  eventName：e  field:f value:2.5 level:Level_10"}},
      {"DoEventMultipleWithLevel without an array",
       [](auto& c, auto&) { c.DoEventMultipleWithLevel("e", EventLevel::Level_3, nullptr); return std::string(); }, "", {},
       {"[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：e  level:Level_3 keyValues:null"}},
      {"Track", [items](auto& c, auto&) { c.Track("e", items, EventLevel::Level_10); return std::string(); }, "", {},
       {"[BaseSdk] Track  未实现！ eventName：e items：{\"a\":1,\"b\":\"x\"} level：Level_10"}},
      {"GetNetWorkCountryIso", [](auto& c, auto&) { return c.GetNetWorkCountryIso().value_or("null"); }, "unknown", {},
       {"[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown"}},
      {"GetSDKUserID", [](auto& c, auto&) { return c.GetSDKUserID().value_or("null"); }, "device-7", {},
       {"[BaseSdk] GetSDKUserID=device-7"}},
      {"GetDeviceInfo",
       [](auto& c, auto&) {
         // Both spellings of the id are filled from the device identifier and the country stays
         // empty, hence the bar at the end of "device-7|device-7|".
         const auto info = c.GetDeviceInfo();
         return info ? info->GAID + "|" + info->gaid + "|" + info->country : std::string("null");
       },
       "device-7|device-7|", {}, {"[BaseSdk] GetDeviceInfo GAID默认取SdkDevice.UniqueIdentifier:device-7"}},
      {"GetDeviceType on the desktop", [](auto& c, auto&) { return std::string(EnumName(c.GetDeviceType())); }, "UnKnown", {},
       {"[BaseSdk] GetDeviceType result：UnKnown"}},
      {"CloudArchive_Initialize",
       [](auto& c, auto& j) { c.CloudArchive_Initialize(j.action("success"), j.text("fail")); return std::string(); }, "",
       {"success"}, {"[BaseSdk] CloudArchive_Initialize  默认初始化成功！"}},
      {"CloudArchive_GetData", [](auto& c, auto& j) { c.CloudArchive_GetData("k", nullptr, j.text("fail")); return std::string(); },
       "", {"fail:no support"}, {"[BaseSdk] CloudArchive_GetData 不支持！ key:k 触发失败回调"}},
      {"LoginGoogle calls nothing",
       [](auto& c, auto& j) {
         // Both callbacks are given, yet the row expects an empty journal: this default only
         // writes its line.
         c.LoginGoogle([&j](const std::string&, const std::string&) { j.calls.push_back("success"); }, j.action("fail"));
         return std::string();
       },
       "", {}, {"[BaseSdk] LoginGoogle 空实现！"}},
      {"ShowRewardInters", [](auto& c, auto& j) { c.ShowRewardInters("r", j.action("success"), j.action("fail")); return std::string(); },
       "", {"fail"}, {"[BaseSdk] ShowRewardInters 空实现！sceneName：r 触发失败回调"}},
      {"GetSafeArea", [](auto& c, auto&) { return std::to_string(static_cast<int>(c.GetSafeArea().height)); }, "960", {},
       {"[BaseSdk] GetSafeArea=(x:0.00, y:0.00, width:540.00, height:960.00)"}},
      {"CreateWXGameClubButton",
       [](auto& c, auto&) {
         auto button = c.CreateWXGameClubButton(1, 2, 3, 4, "u");
         button->Show();
         button->Hide();
         button->Destroy();
         return yes(dynamic_cast<SimpleWXGameClubBtn*>(button.get()) != nullptr);
       },
       "true", {}, {"[BaseSdk] CreateWXGameClubButton  不支持！返回模拟按钮 left：1 top：2 width:3 height：4 imageUrl：u"}},
  };

  // Answers and callbacks are compared in both passes, because the switch may silence the lines
  // but must not change what a call does.
  for (const bool on : {true, false}) {
    QuenorSdk::LOG_MODE = on;
    for (const Case& c : cases) {
      // Names the row and the state of the switch in a failure message, as all rows share the same
      // checks.
      SCOPED_TRACE(c.name + (on ? "" : " (switch off)"));
      // Log and journal are shared by all rows, so what an earlier row left behind would be
      // counted as this row's.
      log_.clear();
      journal.calls.clear();
      // The call happens here, so this check has to come before the two that read the journal and
      // the log.
      EXPECT_EQ(c.run(channel, journal), c.answer);
      EXPECT_EQ(journal.calls, c.calls);
      EXPECT_EQ(debugLines(), on ? c.lines : std::vector<std::string>{});
    }
  }
}

TEST_F(BaseSdkTest, ExitQuitsTheApplication) {
  // Exit only asks the world to quit, so the test can go on and read the request.
  channel.Exit();
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(BaseSdkTest, NetworkTypeFollowsReachability) {
  QuenorSdk::LOG_MODE = true;
  // The reachability comes from the settings and is read at each call: the second setSettings
  // below changes the answer of the same channel.
  setSettings({{"network", {{"reachability", "unreachable"}}}});
  EXPECT_EQ(channel.GetNetworkType(), NetworkType::NO);
  // Without a network the answer is given without a line, so the single line expected at the end
  // belongs to the second call.
  EXPECT_TRUE(debugLines().empty());
  setSettings({{"network", {{"reachability", "reachable"}}}});
  EXPECT_EQ(channel.GetNetworkType(), NetworkType::UnKnown);
  EXPECT_EQ(debugLines(), std::vector<std::string>{"[BaseSdk] GetNetworkType result：UnKnown"});
}

TEST_F(BaseSdkTest, AnEmptyAddressReachesTheCallerAsLoopback) {
  // An overseas build (this channel) looks no address up: the answer is empty.
  std::optional<std::string> address;
  // The callback runs before GetIp returns, as no frame is run before the check. HttpApi itself
  // answers an overseas build with an empty text, so the loopback address is put in on the
  // channel's side.
  channel.GetIp([&](const std::string& ip) { address = ip; }, nullptr);
  EXPECT_EQ(address, "127.0.0.1");
}

TEST_F(BaseSdkTest, PackagedBundlesOnAndroidOnly) {
  // The list mixes the cases that matter. "a.bundle" and "sub/a.bundle" share a file name and must
  // appear once, "sub\\c.bundle" has a backslash as its separator, and the text and JSON files are
  // not bundles. The result is "a.bundle" and "c.bundle".
  host().setPackagedAssets("aa/Android", {"a.bundle", "sub/a.bundle", "notes.txt", "sub\\c.bundle", "catalog.json"});
  // The assets are already there, so the empty result comes from the platform and not from an
  // empty folder.
  EXPECT_TRUE(channel.GetAAAndroidBundleFiles().empty());
  setSettings({{"sdk", {{"platform", "android"}}}});
  EXPECT_EQ(channel.GetAAAndroidBundleFiles(), (std::vector<std::string>{"a.bundle", "c.bundle"}));
  EXPECT_EQ(channel.GetDeviceType(), DeviceType::Android);
}

TEST_F(BaseSdkTest, DemoChannelSignsInAtOnce) {
  QuenorSdk::LOG_MODE = true;
  DemoSdk demo;
  std::vector<std::string> got;
  // Answers before it returns, as the check on the next line relies on. The failure callback may
  // be null because this path succeeds.
  demo.LoginGoogle([&](const std::string& id, const std::string& name) { got = {id, name}; }, nullptr);
  EXPECT_EQ(got, (std::vector<std::string>{"12345353w4", "sufjbsjf"}));
  demo.Login(journal.action("login"), journal.action("fail"));
  demo.InitSdk(journal.action("init"), journal.action("fail"));
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"login", "init"}));
  // Three calls, three lines: LoginGoogle and Login write the same text, so it appears twice
  // before the InitSdk line. The journal holds only two names because LoginGoogle reported into
  // got.
  EXPECT_EQ(debugLines(), (std::vector<std::string>{"[DEMO_SDK] Login 直接成功", "[DEMO_SDK] Login 直接成功",
                                                    "[DEMO_SDK] InitSdk 直接成功"}));
}

TEST_F(BaseSdkTest, AdReportersLogTheirNameAndRaiseOncePerSubscriber) {
  QuenorSdk::LOG_MODE = true;
  auto& handler = QuenorADListener::VideoHandler();
  int closed = 0;
  // The ids are kept so that both can be removed again. The handler is reached through a static
  // accessor, and the callbacks refer to a local variable that ends with this test.
  const auto first = handler.AddOnAdClosed([&] { ++closed; });
  const auto second = handler.AddOnAdClosed([&] { ++closed; });
  // Subscribing and raising are separate interfaces of the same object. The cast to a reference
  // throws if the handler does not offer the raising one.
  dynamic_cast<IADResultHandlerInvoker&>(handler).InvokeOnAdClosed();
  handler.RemoveOnAdClosed(first);
  handler.RemoveOnAdClosed(second);
  // Both subscribers ran, but the single line below shows that the report is logged once per event
  // and not once per subscriber.
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(debugLines(), std::vector<std::string>{"VideoHandler OnAdClosed"});
}

}  // namespace
}  // namespace platform_testing
