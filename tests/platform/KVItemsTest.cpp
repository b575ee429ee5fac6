/*
 * Pins down how typed values turn into text and JSON, how an ordered key-value collection treats a
 * repeated key, and how callback holders and events behave when a handler calls back into them.
 * The value test walks a table, while the others run a fixed sequence, so their later expectations
 * depend on the calls made before them.
 */
#include "platform/ActionHandler.h"
#include "platform/KVItems.h"
#include "platform/SdkEnums.h"
#include "platform/SdkEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform_testing {
namespace {

using namespace Quenor;

TEST(KVItemsTest, ValuesKeepTheirKinds) {
  struct Case {
    KVValue value;
    std::string text;
    std::string json;
    bool number;
  };
  // Text and JSON differ on purpose in some rows: an empty value is "" as text but null in JSON,
  // and NaN still counts as a number although JSON has no form for it. 0.1f must print as 0.1, not
  // with the extra digits that widening it to double would show.
  const std::vector<Case> cases = {
      {KVValue(), "", "null", false},
      {MakeKVValue(true), "True", "true", false},
      {MakeKVValue(false), "False", "false", false},
      {MakeKVValue(-12), "-12", "-12", true},
      {MakeKVValue(std::uint16_t{7}), "7", "7", true},
      {MakeKVValue(4000000000u), "4000000000", "4000000000", true},
      {MakeKVValue(0.1f), "0.1", "0.1", true},
      {MakeKVValue(2.5), "2.5", "2.5", true},
      {MakeKVValue(1e21), "1e+21", "1e+21", true},
      {MakeKVValue(std::numeric_limits<double>::quiet_NaN()), "NaN", "null", true},
      {MakeKVValue("say \"hi\"\n"), "say \"hi\"\n", R"("say \"hi\"\n")", false},
      {MakeKVValue(std::string("加载错误:无网络")), "加载错误:无网络", "\"加载错误:无网络\"", false},
      {MakeKVValue(std::string("\xff")), "\xff", "\"\xef\xbf\xbd\"", false},  // broken UTF-8 is replaced
      {MakeKVValue(NetworkType::_4G), "_4G", "\"_4G\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(ToText(c.value), c.text);
    EXPECT_EQ(ToJson(c.value), c.json);
    EXPECT_EQ(IsNumber(c.value), c.number);
  }
  EXPECT_TRUE(std::holds_alternative<float>(MakeKVValue(1.0f)));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(MakeKVValue(std::int64_t{1})));
}

TEST(KVItemsTest, KeysKeepTheirFirstPlace) {
  KVItems items;
  // Four puts leave three entries: the second "b" replaces 1 with 2.5 but keeps the first slot, so
  // the JSON still starts with it.
  items.Put("b", 1).Put("a", "x").Put(BannerType::Top, CrossActionType::Click).Put("b", 2.5);
  EXPECT_EQ(items.ToJson(), R"({"b":2.5,"a":"x","Top":"Click"})");
  EXPECT_EQ(items.Count(), 3u);
  ASSERT_NE(items.Find("a"), nullptr);
  EXPECT_EQ(*items.Find("a"), MakeKVValue("x"));
  EXPECT_EQ(items.Find("c"), nullptr);
  EXPECT_EQ(KVItems().ToJson(), "{}");
}

TEST(KVItemsTest, OneShotHoldersDeliverOnceEvenWhenReentered) {
  int runs = 0;
  auto holder = std::make_shared<ActionHandlerOf<std::string>>(nullptr);
  holder->Complete = [&](std::string) {
    ++runs;
    // The callback must count as spent before it runs; if it were dropped only after returning,
    // this call would recurse without end.
    holder->Invoke("again", true);  // a second answer arriving from inside the first
  };
  holder->Invoke("first", true);
  holder->Invoke("late", true);
  EXPECT_EQ(runs, 1);

  ActionHandler kept([&] { ++runs; });
  // With false the handler is kept, so two calls take the count from 1 to 3.
  kept.Invoke(false);
  kept.Invoke(false);
  EXPECT_EQ(runs, 3);
  kept.Clear();
  kept.Invoke(false);
  EXPECT_EQ(runs, 3);
}

TEST(KVItemsTest, EventSubscribersChangedDuringARaiseCountFromTheNext) {
  SdkEvent<int> event;
  std::vector<std::string> calls;
  SdkEvent<int>::Id second = 0;
  event.Add([&](int n) {
    calls.push_back("first " + std::to_string(n));
    // Both changes happen during the raise of 1, yet "second 1" is still delivered and no "added
    // 1" appears.
    event.Remove(second);
    event.Add([&](int m) { calls.push_back("added " + std::to_string(m)); });
  });
  second = event.Add([&](int n) { calls.push_back("second " + std::to_string(n)); });
  EXPECT_EQ(event.Add(nullptr), 0u);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  // Clear also drops the handler added during the first raise.
  event.Clear();
  event.Invoke(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
}  // namespace platform_testing
