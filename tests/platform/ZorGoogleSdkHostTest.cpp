/*
 * Checks how the channel and the static facade translate between the game and the host outside
 * advertisements: sign-in, analytics, user properties, network type, store and review calls, and
 * the return from another app. Calls towards the host are recorded and compared as text, and
 * answers are either set beforehand or posted as messages that a following frame delivers. The
 * facade is the boundary for errors: the channel lets a host failure through, while the facade
 * logs it and returns a default. Tests that build a table of cases restart the SDK where pending
 * callbacks or a stored user id could carry over.
 */
#include "QuenorSdkFixture.h"

#include "platform/ZorGoogleSdk.h"

namespace platform_testing {
namespace {

using namespace Quenor;

class ZorGoogleSdkHostTest : public SdkFixture {
 protected:
  void SetUp() override { start(); }
  ZorGoogleSdk& channel() { return dynamic_cast<ZorGoogleSdk&>(*QuenorSdk::Instance()->ChannelObject()); }
  // Gives the first argument of the latest call to the method. A missing call or an empty argument
  // list reads as "(none)", so the comparison fails with a readable text and nothing is indexed
  // out of range.
  std::string lastArg(std::string_view method) {
    const auto calls = host().callsOf(method);
    return calls.empty() || calls.back().args.empty() ? "(none)" : engine::hostArgText(calls.back().args.front());
  }
};

TEST_F(ZorGoogleSdkHostTest, SignInAnswers) {
  struct Case {
    std::string answer;
    std::string google;  // what LoginGoogle reported
    std::string login;   // what Login reported
    // Falls back to the device's id, "device-7", when the answer brings no usable user id.
    std::string userId;  // GetSDKUserID afterwards
  };
  // The two sign-ins judge the same answer differently. LoginGoogle needs a usable id, so a
  // missing one and the texts "null" and "test" fail, while Login is content with any JSON object.
  // Empty text, text that is not JSON and an array fail both. In the second row the name is
  // missing, so the id takes its place: "success:u2:u2".
  const std::vector<Case> cases = {
      {R"({"userId":"u1","username":"n1","token":"SECRET-1","userpic":"p1"})", "success:u1:n1", "success", "u1"},
      {R"({"userId":"u2","token":"SECRET-2"})", "success:u2:u2", "success", "u2"},
      {R"({"userId":"null","username":"n"})", "fail", "success", "device-7"},
      {R"({"userId":"test"})", "fail", "success", "device-7"},
      {R"({"username":"n"})", "fail", "success", "device-7"},
      {"", "fail", "fail", "device-7"},
      {"not json SECRET-3", "fail", "fail", "device-7"},
      {"[1,2]", "fail", "fail", "device-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The user id from one case would otherwise still be there when the next expects the device's
    // id.
    restart();
    start();
    QuenorSdk::LOG_MODE = true;
    std::vector<std::string> google, login;
    QuenorSdk::LoginGoogle([&](const std::string& id, const std::string& name) { google.push_back("success:" + id + ":" + name); },
                           [&] { google.push_back("fail"); });
    QuenorSdk::Login([&] { login.push_back("success"); }, [&] { login.push_back("fail"); });
    // Each request makes its own host call, yet the single answer posted next settles both of
    // them.
    EXPECT_EQ(host().countOf("login"), 2u);
    host().postMessage("OnLoginSuc", c.answer);
    frame();
    EXPECT_EQ(google, std::vector<std::string>{c.google});
    EXPECT_EQ(login, std::vector<std::string>{c.login});
    EXPECT_EQ(QuenorSdk::GetSDKUserID(), c.userId);
    // A second answer finds nobody waiting.
    host().postMessage("OnLoginSuc", c.answer);
    frame();
    // Still one entry each, so the callbacks were dropped once they had been used.
    EXPECT_EQ(google.size() + login.size(), 2u);
    // The token is never logged in the clear, whatever the switch says.
    EXPECT_TRUE(linesWith("SECRET").empty());
    // Guards the check above against passing for lack of any log: the answer was logged, but
    // without its token.
    EXPECT_FALSE(linesWith("OnLoginSuc").empty());
  }
}

TEST_F(ZorGoogleSdkHostTest, TrackKeepsKindsAndOrder) {
  KVItems items;
  // One entry for each kind of value. An absent value goes out as 1, truth values as the texts
  // "True" and "False", and an enumerator as its name. The shift gives 1099511627776, too large
  // for 32 bits, so it shows that wide integers are kept. The float 0.1f must print as 0.1 and not
  // with the extra digits of its double value.
  items.Put("n", nullptr)
      .Put("d", 2.5)
      .Put("b", true)
      .Put("i", 3)
      .Put("l", std::int64_t{1} << 40)
      .Put("f", 0.1f)
      .Put("s", "文本")
      .Put("k", BannerType::Top)
      .Put("u", 7u)
      .Put("z", false);
  QuenorSdk::Track("level", items, EventLevel::Level_10);
  // Compared as text and not as parsed JSON, because the order of the items and the form of the
  // numbers are part of what is checked.
  EXPECT_EQ(lastArg("track"),
            R"({"eventName":"level","data":{"n":1,"d":2.5,"b":"True","i":3,"l":1099511627776,"f":0.1,"s":"文本","k":"Top","u":7,"z":"False"},"level":10})");

  struct Case {
    std::string name;
    // Captures nothing and makes exactly one track call, whose payload lastArg() then picks out of
    // all those recorded so far.
    std::function<void()> send;
    std::string payload;
  };
  const std::vector<Case> cases = {
      {"an absent value", [] { QuenorSdk::Track("ue", "f", KVValue(), EventLevel::Level_10); },
       R"({"eventName":"ue","data":{"f":1},"level":10})"},
      {"a float", [] { QuenorSdk::DotEvent("ue", "loading_time", 1.5f, EventLevel::Level_10); },
       R"({"eventName":"ue","data":{"loading_time":1.5},"level":10})"},
      {"a text", [] { QuenorSdk::Track("ue", "view_show", "首页", EventLevel::Level_10); },
       R"({"eventName":"ue","data":{"view_show":"首页"},"level":10})"},
      {"an int", [] { QuenorSdk::Track("ue", "num", 12, EventLevel::Level_10); },
       R"({"eventName":"ue","data":{"num":12},"level":10})"},
      {"pairs at level 0",
       [] {
         // The list is read two at a time: "a" with 1, then "b" with "x". The last entry has no
         // partner and is left out.
         const std::vector<KVValue> pairs = {MakeKVValue("a"), 1, MakeKVValue("b"), MakeKVValue("x"), MakeKVValue("odd")};
         // The list is passed by pointer, and this form takes no level; the payload then shows
         // level 0.
         QuenorSdk::DoEventMultiple("obtain", &pairs);
       },
       R"({"eventName":"obtain","data":{"a":1,"b":"x"},"level":0})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    EXPECT_EQ(lastArg("track"), c.payload);
  }
}

TEST_F(ZorGoogleSdkHostTest, UserPropertiesAndTheirSwitch) {
  QuenorSdk::LOG_MODE = true;
  KVItems items;
  items.Put("fps_scope", "fps_50_60").Put("level_expend", 4).Put("on", false);
  QuenorSdk::TrackUserProperty(items);
  // Unlike an event, the items stand alone here, with no event name and no level around them.
  EXPECT_EQ(lastArg("trackUserSet"), R"({"fps_scope":"fps_50_60","level_expend":4,"on":"False"})");

  QuenorSdk::UserPropertyIsEnable = false;
  const std::vector<KVValue> pairs = {MakeKVValue("a"), 1};
  // Even with logging on, this form leaves no notice when the switch is off, unlike the two calls
  // after the check.
  QuenorSdk::SetUserProperty(&pairs);  // silently nothing
  EXPECT_TRUE(linesWith("用户属性开关已关闭").empty());
  QuenorSdk::TrackUserProperty(items);
  QuenorSdk::TrackUserProperty("x", 1);
  // The one call counted is from before the switch was turned off, so none of the three later ones
  // reached the host.
  EXPECT_EQ(host().countOf("trackUserSet"), 1u);
  // One notice for each of the two TrackUserProperty calls.
  EXPECT_EQ(linesWith("[QUENOR_TAMREL] [QuenorSdk] 用户属性开关已关闭，略过上报").size(), 2u);
  // Events still go out.
  QuenorSdk::Track("ue", "a", 1, EventLevel::Level_10);
  EXPECT_EQ(host().countOf("track"), 1u);
}

TEST_F(ZorGoogleSdkHostTest, PairsBecomeItems) {
  struct Case {
    std::string name;
    // No value stands for a null pointer passed in place of a list, which is different from an
    // empty list.
    std::optional<std::vector<KVValue>> pairs;
    std::string json;
  };
  // In the first row the pairs are "a" with 1, an absent key with 2, an empty key with 3, and "b"
  // with nothing after it, so one item remains. In the second row the keys 7 and true become "7"
  // and "True". An absent value stays null in this conversion, whereas in a tracked event it is
  // sent as 1.
  const std::vector<Case> cases = {
      {"absent keys, empty keys and a last key without a value are dropped",
       std::vector<KVValue>{MakeKVValue("a"), 1, KVValue(), 2, MakeKVValue(""), 3, MakeKVValue("b")}, R"({"a":1})"},
      {"keys are read as text, values kept as they are",
       std::vector<KVValue>{7, MakeKVValue("seven"), true, 2.5, MakeKVValue("n"), KVValue()}, R"({"7":"seven","True":2.5,"n":null})"},
      {"no array", std::nullopt, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Turns the optional into the pointer the method expects, null when there is no list.
    EXPECT_EQ(QuenorSdk::ObjectsToKvItems(c.pairs ? &*c.pairs : nullptr).ToJson(), c.json);
  }
}

TEST_F(ZorGoogleSdkHostTest, NetworkTypeMapping) {
  struct Case {
    engine::HostResult answer;
    NetworkType expected;
  };
  // Upper and lower case are treated alike, as "WIFI" and "wifi" show. A text without a matching
  // type, an empty text, a null answer and an answer that is not text all give UnKnown.
  const std::vector<Case> cases = {
      {std::string("WIFI"), NetworkType::WIFI}, {std::string("wifi"), NetworkType::WIFI},
      {std::string("5g"), NetworkType::_5G},    {std::string("4G"), NetworkType::_4G},
      {std::string("3g"), NetworkType::_3G},    {std::string("2G"), NetworkType::_2G},
      {std::string("no"), NetworkType::NO},     {std::string("LTE"), NetworkType::UnKnown},
      {std::string("UNKNOWN"), NetworkType::UnKnown}, {std::string(""), NetworkType::UnKnown},
      {std::monostate{}, NetworkType::UnKnown},  // a null answer
      {true, NetworkType::UnKnown},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message. An answer that is not text is shown as 0, because
    // reading a string out of it would throw.
    SCOPED_TRACE(engine::hostArgText(std::holds_alternative<std::string>(c.answer) ? engine::HostArg(std::get<std::string>(c.answer))
                                                                                   : engine::HostArg(0)));
    host().answer("getNetworkType", c.answer);
    EXPECT_EQ(QuenorSdk::GetNetworkType(), c.expected);
  }
}

TEST_F(ZorGoogleSdkHostTest, AFailingHostCallStopsAtTheFacade) {
  // These failures stay in force for the whole test, so the same host calls fail first through the
  // channel and then through the facade.
  host().failOn("getNetworkType", "activity gone");
  host().failOn("showReviewAlert", "activity gone");
  host().failOn("track", "activity gone");
  // The channel itself lets the error through, as the host raised it...
  EXPECT_THROW((void)channel().GetNetworkType(), engine::HostCallError);
  EXPECT_THROW(channel().OpenNativeReview(), engine::HostCallError);
  // ...the facade logs it and answers its default.
  EXPECT_EQ(QuenorSdk::GetNetworkType(), NetworkType::UnKnown);
  // Calls without a result have no default to return, so it is enough that nothing is thrown and
  // that the failure is logged below.
  EXPECT_NO_THROW(QuenorSdk::OpenNativeReview());
  EXPECT_NO_THROW(QuenorSdk::Track("ue", "a", 1, EventLevel::Level_10));
  // The log names the facade's method, not the host's showReviewAlert, and adds the host's own
  // error text.
  EXPECT_EQ(linesWith("[QuenorSdk] OpenNativeReview failed: activity gone").size(), 1u);
  EXPECT_EQ(linesWith("[QuenorSdk] Track failed: activity gone").size(), 1u);
}

TEST_F(ZorGoogleSdkHostTest, ReviewStoreAndAppReturn) {
  QuenorSdk::OpenNativeReview();
  QuenorSdk::OpenReview();
  QuenorSdk::OpenStore("com.example.game");
  EXPECT_EQ(host().countOf("showReviewAlert"), 1u);
  const auto stores = host().callsOf("startAppStore");
  // Stops here on a wrong count, because the next two lines index both calls.
  ASSERT_EQ(stores.size(), 2u);
  // OpenReview goes to the store without an argument, while OpenStore passes on the package it was
  // given.
  EXPECT_EQ(stores[0].describe(), "activity.startAppStore()");
  EXPECT_EQ(stores[1].describe(), "activity.startAppStore(com.example.game)");

  std::vector<std::string> returns;
  // This callback is set once and stays registered, so it hears all three messages, where an
  // advertisement's or a sign-in's callback is used up by its first answer.
  QuenorSdk::SetInOutCallback([&](const std::string& text) {
    returns.push_back(text);
    // The text is recorded before the throw, so "boom" still appears among the returns.
    if (text == "boom") throw std::runtime_error("handler broke");
  });
  QuenorSdk::LOG_MODE = true;
  host().postMessage("OnInOutResult", "back");
  host().postMessage("OnInOutResult", "boom");
  host().postMessage("OnInOutResult", "again");
  // One frame delivers all three messages. The exception from the second is caught and logged on
  // its own, so the third is still delivered.
  frame();
  EXPECT_EQ(returns, (std::vector<std::string>{"back", "boom", "again"}));
  EXPECT_EQ(linesWith("[QUENOR_TAMREL] OnInOutResult error: handler broke").size(), 1u);
  EXPECT_EQ(linesWith("[QUENOR_TAMREL] OnInOutResult ext: back").size(), 1u);
}

TEST_F(ZorGoogleSdkHostTest, AnswerReaders) {
  // Holds a text, a number, a truth value in both forms, a text that only begins like a number,
  // and a null.
  const auto map = nlohmann::json::parse(R"({"s":"x","n":42,"t":"TRUE","b":true,"bad":"4x","nul":null})");
  EXPECT_EQ(ZorGoogleCallback::ParseToString(map, "s"), "x");
  EXPECT_EQ(ZorGoogleCallback::ParseToString(map, "n"), "42");
  EXPECT_EQ(ZorGoogleCallback::ParseToString(map, "missing"), std::nullopt);
  // A key that holds null reads the same as a missing one.
  EXPECT_EQ(ZorGoogleCallback::ParseToString(map, "nul"), std::nullopt);
  EXPECT_EQ(ZorGoogleCallback::ParseToInt(map, "n"), 42);
  // The whole text must be a number: "4x" gives 0 and not 4. A missing key also gives 0, so the
  // result alone does not tell either of them from a real zero.
  EXPECT_EQ(ZorGoogleCallback::ParseToInt(map, "bad"), 0);
  EXPECT_EQ(ZorGoogleCallback::ParseToInt(map, "missing"), 0);
  // The text is compared without regard to case, so "TRUE" counts as true. Any other text, such as
  // "x" below, and a missing key read as false.
  EXPECT_TRUE(ZorGoogleCallback::ParseToBool(map, "t"));
  EXPECT_TRUE(ZorGoogleCallback::ParseToBool(map, "b"));
  EXPECT_FALSE(ZorGoogleCallback::ParseToBool(map, "s"));
  EXPECT_FALSE(ZorGoogleCallback::ParseToBool(map, "missing"));
}

}  // namespace
}  // namespace platform_testing
