/*
 * Follows analytics events from the facade's calls down to the JSON text that the host receives.
 * Each test starts the SDK, drops the calls made while starting, uses the one facade instance and
 * compares the recorded texts whole, so key order, number format and level are all checked. The
 * cases cover single pairs, flat key and value lists, user properties with their own switch, and
 * the second naming scheme.
 */
#include "platform/DiVudAdedure.h"

#include "QuenorSdkFixture.h"

#include "engine/host/HostBridge.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform_testing {
namespace {

using Vantor::DiVudAdedure;
using Vantor::DotType;
using Vantor::EnumDotData;
using Vantor::EnumDotEvent;
using Vantor::EnumDotItem;
using Vantor::EnumUserData;

// The analytics facade over the started SDK (channel ZorGoogle, scripted host): what reaches
// the host is the JSON text of each "track" and "trackUserSet" call.
class DiVudAdedureTest : public SdkFixture {
 protected:
  void SetUp() override {
    start();
    // Starting the SDK may itself call the host; from here on the record holds only the test's own
    // calls.
    host().clearCalls();
  }

  // Uses EXPECT for the null check because ASSERT is allowed only in functions that return void.
  DiVudAdedure& dot() {
    DiVudAdedure* made = DiVudAdedure::Instance();
    EXPECT_NE(made, nullptr);
    return *made;
  }

  // Returns the JSON texts in calling order. Each call must carry exactly one argument; one
  // without any is reported and then left out, so the list also comes out shorter.
  std::vector<std::string> sent(std::string_view method) {
    std::vector<std::string> texts;
    for (const auto& call : host().callsOf(method)) {
      EXPECT_EQ(call.args.size(), 1u);
      if (!call.args.empty()) texts.push_back(engine::hostArgText(call.args[0]));
    }
    return texts;
  }
};

TEST_F(DiVudAdedureTest, StartsWithThePormelScheme) {
  DiVudAdedure& facade = dot();
  EXPECT_EQ(facade.dotType, DotType::pormel);
  EXPECT_EQ(facade.DotT(), DotType::pormel);
  EXPECT_FALSE(facade.showDebug);
  EXPECT_EQ(facade.object().name(), "Vantor.DiVudAdedure");
  // A second request gives back the same object, so settings such as dotType hold for all callers.
  EXPECT_EQ(DiVudAdedure::Instance(), &facade);
}

TEST_F(DiVudAdedureTest, OnePairEventsKeepTheValuesKind) {
  DiVudAdedure& facade = dot();
  facade.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::首页);
  facade.DotEvent(EnumDotEvent::startAPP_loading, EnumDotItem::view_state,
                  std::string(EnumName(EnumDotData::加载错误)) + ":无网络");
  // Event and key may be plain texts as well as enumerators, and an integer goes out without
  // quotes.
  facade.DotEvent("obtain", "num", 120);
  // 1.3f is not exact in binary and widened to double would print as about 1.2999999523. The
  // expected 1.3 shows that the float is written in its own short form.
  facade.DotEvent(EnumDotEvent::startAPP_loading, EnumDotItem::loading_time, 1.3f);
  facade.DotEvent(EnumDotEvent::level, EnumDotItem::level_fps, 59.75f);
  EXPECT_EQ(sent("track"), (std::vector<std::string>{
                               R"({"eventName":"ue","data":{"view_show":"首页"},"level":10})",
                               R"({"eventName":"startAPP_loading","data":{"view_state":"加载错误:无网络"},"level":10})",
                               R"({"eventName":"obtain","data":{"num":120},"level":10})",
                               R"({"eventName":"startAPP_loading","data":{"loading_time":1.3},"level":10})",
                               R"({"eventName":"level","data":{"level_fps":59.75},"level":10})",
                           }));
}

TEST_F(DiVudAdedureTest, FlatListsPairUpInOrderAndDropTheOddOneOut) {
  DiVudAdedure& facade = dot();
  const struct {
    const char* what;
    // Keys and values alternate. Five objects make two pairs and the fifth is dropped. A null or
    // empty key drops its pair, so only num stays of the three pairs in that row, while a null
    // value is sent as 1. A bool becomes the text "True", and 5,000,000,000 needs more than 32
    // bits.
    std::vector<Vantor::DotObject> keyValues;
    const char* data;
  } cases[] = {
      {"five objects: two pairs", {EnumDotItem::level_id, 7, EnumDotItem::level_name, "US001", EnumDotItem::level_status},
       R"({"level_id":7,"level_name":"US001"})"},
      {"kinds", {"b", true, "f", 2.5f, "d", 0.1, "e", EnumDotData::胜利, "big", std::int64_t{5'000'000'000}, "none", nullptr},
       R"({"b":"True","f":2.5,"d":0.1,"e":"胜利","big":5000000000,"none":1})"},
      {"insertion order, not sorted", {"z", 1, "a", 2, "m", 3}, R"({"z":1,"a":2,"m":3})"},
      {"nothing or an empty text is no key", {nullptr, 1, "", 2, EnumDotItem::num, 3}, R"({"num":3})"},
      {"an empty list", {}, R"({})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the record would still hold the events of earlier rows and the list of one
    // text would not match.
    host().clearCalls();
    facade.DoEventMultiple(EnumDotEvent::game_result, c.keyValues);
    EXPECT_EQ(sent("track"),
              (std::vector<std::string>{std::string(R"({"eventName":"game_result","data":)") + c.data + R"(,"level":10})"}));
  }
  host().clearCalls();
  // Enumerators as values go out by name, just as the keys do, including names that are not ASCII.
  facade.DoEventMultiple(EnumDotEvent::ue, {EnumDotItem::button, EnumDotData::开始游戏, EnumDotItem::view_show, EnumDotData::胜利});
  EXPECT_EQ(sent("track"),
            (std::vector<std::string>{R"({"eventName":"ue","data":{"button":"开始游戏","view_show":"胜利"},"level":10})"}));
}

TEST_F(DiVudAdedureTest, UserPropertiesFollowTheSdkSwitchWhileEventsStillGo) {
  DiVudAdedure& facade = dot();
  facade.SetUserProperty({EnumDotItem::level_expend, 3, EnumUserData::fps_scope, EnumUserData::fps_50_60});
  EXPECT_EQ(sent("trackUserSet"), (std::vector<std::string>{R"({"level_expend":3,"fps_scope":"fps_50_60"})"}));

  host().clearCalls();
  // The switch stops user properties only: the set call below leaves nothing with the host, while
  // the event after it still arrives.
  Quenor::QuenorSdk::UserPropertyIsEnable = false;
  facade.SetUserProperty({EnumDotItem::rc_musiclist, "rc_musiclist_142"});
  facade.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::关卡);
  EXPECT_TRUE(sent("trackUserSet").empty());
  EXPECT_EQ(sent("track").size(), 1u);
}

TEST_F(DiVudAdedureTest, TheShushuSchemeSendsSwitchStatesByName) {
  DiVudAdedure& facade = dot();
  // Set on the shared instance before the events are sent; DotT() must report the new scheme.
  facade.dotType = DotType::shushu;
  ASSERT_EQ(facade.DotT(), DotType::shushu);
  // The states are sent as the texts "on" and "off" taken from the enumerators, unlike a bool,
  // which would be sent as "True".
  for (const bool on : {true, false}) {
    facade.DoEventMultiple(EnumDotEvent::install, {EnumDotItem::vibrate_switch, on ? EnumDotData::on : EnumDotData::off});
  }
  EXPECT_EQ(sent("track"), (std::vector<std::string>{
                               R"({"eventName":"install","data":{"vibrate_switch":"on"},"level":10})",
                               R"({"eventName":"install","data":{"vibrate_switch":"off"},"level":10})",
                           }));
}

}  // namespace
}  // namespace platform_testing
