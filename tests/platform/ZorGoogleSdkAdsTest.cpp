/*
 * Drives the channel's advertisements from both ends: shows go in through the static facade, and
 * the host's events come back as JSON messages that name an advertisement type and what happened
 * to it. Callbacks write their names into a journal, so a test can compare exactly which ran and
 * in what order. A show's callbacks stay pending until an event of the matching type settles them,
 * and are then used up. The remaining tests cover click reports, availability flags and the
 * payload that places a patch advertisement.
 */
#include "QuenorSdkFixture.h"

#include "platform/ADResultHandler.h"
#include "platform/ZorGoogleSdk.h"

#include <functional>

namespace platform_testing {
namespace {

using namespace Quenor;

struct Journal {
  std::vector<std::string> calls;
  // The returned action holds a pointer to this journal and a copy of the name, so the journal
  // must stay where it is for as long as the SDK may run the action.
  Action action(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
};

class ZorGoogleSdkAdsTest : public SdkFixture {
 protected:
  void SetUp() override { start(); }

  // "reward:onAdShow" is the host's {"eventType":"onAdShow","adType":"reward","adId":"scene"};
  // "MALFORMED" a text that is not JSON.
  void post(const std::vector<std::string>& messages) {
    // The messages are posted one after another before a single frame runs, so a case also covers
    // several events that arrive together.
    for (const std::string& message : messages) {
      if (message == "MALFORMED") {
        host().postMalformed("OnAdResult");
        continue;
      }
      // In "reward:onAdShow" the colon is at index 6: the six characters before it are the type,
      // and the text from index 7 on is the event. The special word above has no colon and so is
      // handled first.
      const size_t colon = message.find(':');
      // The ordered variant keeps the keys in the order written here, where plain nlohmann::json
      // would sort them.
      const nlohmann::ordered_json event = {
          {"eventType", message.substr(colon + 1)}, {"adType", message.substr(0, colon)}, {"adId", "scene"}};
      host().postMessage("OnAdResult", event.dump());
    }
    frame();
  }
  Journal journal;
};

TEST_F(ZorGoogleSdkAdsTest, EachShowSettlesItsCallbacksOnce) {
  using Show = std::function<void(Journal&)>;
  // The shows take the journal as a parameter and capture nothing, so the table can be built once
  // and each entry run after a restart.
  const Show video = [](Journal& j) { QuenorSdk::ShowVideo("v", j.action("success"), j.action("fail")); };
  const Show rewardInters = [](Journal& j) { QuenorSdk::ShowRewardInters("ri", j.action("success"), j.action("fail")); };
  const Show inters = [](Journal& j) { QuenorSdk::ShowInters("i", j.action("onClose")); };
  const Show interstitial = [](Journal& j) { QuenorSdk::ShowInterstitial("i", j.action("onShow"), j.action("onClose")); };
  const Show native = [](Journal& j) { QuenorSdk::ShowNativeAd("inout", j.action("onClose")); };
  struct Case {
    std::string name;
    Show show;
    // What the host posts after the show, in the short form that post() expands.
    std::vector<std::string> messages;
    // The journal expected afterwards, with both the order and the number of entries; an empty
    // list means that no callback ran.
    std::vector<std::string> calls;
  };
  // For a paid show the reward settles success, and the close after it must not add a failure. A
  // close without a reward settles failure. Failing to show, being ready and being clicked settle
  // nothing. Events of another type are ignored, so a rewardInters reward followed by a reward
  // close still counts as unpaid for a video.
  const std::vector<Case> cases = {
      {"video paid", video, {"reward:onAdShow", "reward:onAdReward", "reward:onAdClose"}, {"success"}},
      {"video closed unpaid", video, {"reward:onAdShow", "reward:onAdClose"}, {"fail"}},
      {"repeated reward and close", video,
       {"reward:onAdShow", "reward:onAdReward", "reward:onAdReward", "reward:onAdClose", "reward:onAdClose"}, {"success"}},
      {"repeated close", video, {"reward:onAdShow", "reward:onAdClose", "reward:onAdClose"}, {"fail"}},
      {"failed to show", video, {"reward:onAdFailed"}, {}},
      {"ready and clicked only", video, {"reward:onAdReady", "reward:onAdClick"}, {}},
      {"unparsable, then shown and closed", video, {"MALFORMED", "reward:onAdShow", "reward:onAdClose"}, {"fail"}},
      {"another kind's reward pays nothing", video, {"rewardInters:onAdReward", "reward:onAdClose"}, {"fail"}},
      {"reward interstitial ignores a video's events", rewardInters,
       {"reward:onAdShow", "reward:onAdReward", "reward:onAdClose"}, {}},
      {"reward interstitial paid", rewardInters,
       {"rewardInters:onAdShow", "rewardInters:onAdReward", "rewardInters:onAdClose", "rewardInters:onAdReward"}, {"success"}},
      {"reward interstitial closed unpaid", rewardInters,
       {"rewardInters:onAdShow", "rewardInters:onAdClose", "rewardInters:onAdClose"}, {"fail"}},
      {"interstitial closed twice", inters, {"inters:onAdShow", "inters:onAdClose", "inters:onAdClose"}, {"onClose"}},
      {"interstitial with a show callback", interstitial,
       {"inters:onAdShow", "inters:onAdShow", "inters:onAdClose"}, {"onShow", "onClose"}},
      {"interstitial untouched by other kinds", inters, {"reward:onAdClose", "native:onAdClose", "banner:onAdClose"}, {}},
      {"interstitial failed", inters, {"inters:onAdFailed"}, {}},
      {"native closed twice", native, {"native:onAdShow", "native:onAdClose", "native:onAdClose"}, {"onClose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases end with callbacks still pending, for example when the advertisement failed to
    // show. A fresh SDK keeps a later case's events from running them. The journal belongs to the
    // fixture and outlives the restart, so it is cleared separately.
    restart();
    start();
    journal.calls.clear();
    c.show(journal);
    post(c.messages);
    EXPECT_EQ(journal.calls, c.calls);
  }
}

TEST_F(ZorGoogleSdkAdsTest, ACallbackMayShowTheNextAd) {
  // The failure callback runs while the first close is being handled and registers new callbacks
  // from inside it. Those must survive the end of that handling. The absent success callback is
  // accepted because this show is never paid.
  QuenorSdk::ShowVideo("first", nullptr, [this] {
    journal.calls.push_back("fail");
    QuenorSdk::ShowVideo("second", journal.action("success2"), journal.action("fail2"));
  });
  post({"reward:onAdShow", "reward:onAdClose"});
  // Only the first show has been settled: its close must not also count as the close of the
  // second.
  EXPECT_EQ(journal.calls, std::vector<std::string>{"fail"});
  // The second show now goes through its own events, and the reward reaches the callback
  // registered during the first one's close.
  post({"reward:onAdShow", "reward:onAdReward", "reward:onAdClose"});
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"fail", "success2"}));
  EXPECT_EQ(host().countOf("showRewardAd"), 2u);
}

TEST_F(ZorGoogleSdkAdsTest, NativeShowsWithAndWithoutACloseCallback) {
  // The log lines checked below are looked for with the log switch turned on.
  QuenorSdk::LOG_MODE = true;
  QuenorSdk::ShowNativeAd("run", journal.action("onClose"));
  QuenorSdk::ShowNativeAd("inout", nullptr);
  EXPECT_EQ(linesWith("[ZorGoogleSdk] ShowNative scene:run, onClose=Action").size(), 1u);
  EXPECT_EQ(linesWith("[ZorGoogleSdk] ShowNative scene:inout").size(), 1u);
  // The show without a callback must leave out the onClose part altogether instead of printing an
  // empty one.
  EXPECT_TRUE(linesWith("ShowNative scene:inout, onClose").empty());
  // The earlier show had not closed: its callback is still the pending one.
  post({"native:onAdShow", "native:onAdClose"});
  EXPECT_EQ(journal.calls, std::vector<std::string>{"onClose"});
  // The logged flag tells whether a callback was missing: False for this close, which had one to
  // run, and True for the next, which finds none left.
  EXPECT_EQ(linesWith("原生关闭回调False").size(), 1u);
  post({"native:onAdClose"});
  EXPECT_EQ(linesWith("原生关闭回调True").size(), 1u);

  const auto shows = host().callsOf("showNativeAd");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[1].target, engine::HostTarget::AdBridge);
  EXPECT_EQ(shows[1].describe(), "adBridge.showNativeAd(inout)");
  QuenorSdk::ShowBigNative();
  // A show without a scene still passes a name to the bridge, namely "unknown".
  EXPECT_EQ(host().callsOf("showNativeAd").back().describe(), "adBridge.showNativeAd(unknown)");
}

TEST_F(ZorGoogleSdkAdsTest, ClicksAreReportedForInterstitialsAndVideosOnly) {
  struct Case {
    std::string type;
    // The handlers are shared by reference and not made for this test, so whatever is added to
    // them has to be removed again.
    IADResultHandler* handler;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"banner", &QuenorADListener::BannerHandler(), false},
      {"native", &QuenorADListener::BigNativeHandler(), false},
      {"inters", &QuenorADListener::InterHandler(), true},
      {"reward", &QuenorADListener::VideoHandler(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    int clicks = 0, shows = 0;
    // The value returned by each Add call is what identifies the callback when it is removed.
    const auto click = c.handler->AddOnAdClicked([&] { ++clicks; });
    const auto show = c.handler->AddOnShowSuccess([&] { ++shows; });
    post({c.type + ":onAdShow", c.type + ":onAdClick"});
    // Both callbacks refer to counters that live for one pass of the loop, so they must be gone
    // before the pass ends.
    c.handler->RemoveOnAdClicked(click);
    c.handler->RemoveOnShowSuccess(show);
    EXPECT_EQ(clicks, c.reported ? 1 : 0);
    // The show is reported for all four types. A click count of zero therefore means that the
    // click was held back, not that the messages failed to arrive.
    EXPECT_EQ(shows, 1);
  }
}

TEST_F(ZorGoogleSdkAdsTest, FlagsComeFromTheAdBridge) {
  host().answer("isRewardFlag", true);
  host().answer("isIntersFlag", false);
  host().answer("isNativeFlag", true);
  EXPECT_TRUE(QuenorSdk::GetVideoFlag());
  EXPECT_FALSE(QuenorSdk::GetIntersFlag());
  EXPECT_TRUE(QuenorSdk::GetNativeFlag());
  // No separate answer was set for the large format; it is expected to agree with isNativeFlag.
  EXPECT_TRUE(QuenorSdk::GetBigNativeFlag());
  // GetVideoFlag has been used by now without a deprecation notice. The two HasVideo calls that
  // follow give the same answer and log the notice once per call.
  EXPECT_TRUE(linesWith("HasVideo 已过时").empty());
  EXPECT_TRUE(QuenorSdk::HasVideo());
  EXPECT_TRUE(QuenorSdk::HasVideo());
  EXPECT_EQ(linesWith("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag").size(), 2u);
  // A failing bridge call is logged and reads as false.
  host().failOn("isRewardFlag", "bridge down");
  EXPECT_FALSE(QuenorSdk::GetVideoFlag());
  EXPECT_FALSE(linesWith("isRewardFlag failed: bridge down").empty());
}

TEST_F(ZorGoogleSdkAdsTest, PatchAdPosition) {
  struct Case {
    // Position and size as fractions, which the payload turns into percentages.
    float x, y, width, height;
    std::string payload;
  };
  // The vertical position is flipped and allows for the height: y 0.5 with height 0.25 gives 1 -
  // 0.5 - 0.25 = 0.25, so posy is 25. Positions are kept within 0 and 100: the second row's 1 -
  // 0.75 - 0.5 = -0.25 becomes 0, and the third row's 1.375 becomes 100. Sizes are not limited, so
  // a width of 1.25 stays 125. The inputs have exact binary forms, which lets the text be compared
  // literally.
  const std::vector<Case> cases = {
      {0.25f, 0.5f, 0.5f, 0.25f, R"({"sceneId":"p","type":2,"width":50,"height":25,"posx":25,"posy":25})"},
      {-0.5f, 0.75f, 0.5f, 0.5f, R"({"sceneId":"p","type":2,"width":50,"height":50,"posx":0,"posy":0})"},
      {1.5f, -0.5f, 1.25f, 0.125f, R"({"sceneId":"p","type":2,"width":125,"height":12.5,"posx":100,"posy":100})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZorGoogleSdk::PatchAdPayload("p", PatchAdType::Custom, c.x, c.y, c.width, c.height), c.payload);
  }
  // The same numbers through the facade must reach the host as the same text.
  QuenorSdk::ShowPatchAd("p", PatchAdType::Custom, 0.25f, 0.5f, 0.5f, 0.25f);
  ASSERT_EQ(host().countOf("showPatchAd"), 1u);
  EXPECT_EQ(engine::hostArgText(host().callsOf("showPatchAd")[0].args.at(0)), cases[0].payload);
}

}  // namespace
}  // namespace platform_testing
