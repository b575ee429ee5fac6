/*
 * Checks the static helpers of TotalExtend and the LinqSwitchCase chain by calling them directly
 * and comparing their results with fixed values. The size, time, colour, JSON and switch tests
 * need no world, while the last two run on a fixture because they use scene objects and saved
 * preferences. Refusals are checked twice, by the value returned and by the warning logged, so a
 * log capture is opened before the failing call. The preference test works on one key throughout,
 * and each of its steps relies on what the step before it stored.
 */
#include "core/util/TotalExtend.h"

#include "core/SavedPrefs.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::TotalExtend;

TEST(TotalExtendSizes, ByteSizesTruncateTowardsZero) {
  struct Case {
    // Needs 64 bits: the 5 * 1024^3 row is 5368709120 bytes, more than a 32-bit integer holds.
    std::int64_t bytes;
    const char* mb;
    float mbFloat;
    const char* kb;
    const char* auto_;
  };
  // AutoConvertB picks its unit at decimal steps, 1000 and 1000000, but divides by 1024 or
  // 1048576. So 999999 is still shown in KB as 999999 / 1024 = 976, while one byte more moves to
  // MB and gives 1000000 / 1048576 = 0.
  const Case cases[] = {
      {1024 * 1024 * 3 / 2, "1 MB", 1.0f, "1536 KB", "1 MB"},
      {1024 * 1024 - 1, "0 MB", 0.0f, "1023 KB", "0 MB"},
      {999, "0 MB", 0.0f, "0 KB", "999 B"},
      {1000, "0 MB", 0.0f, "0 KB", "0 KB"},
      {999999, "0 MB", 0.0f, "976 KB", "976 KB"},
      {1000000, "0 MB", 0.0f, "976 KB", "0 MB"},
      {5LL * 1024 * 1024 * 1024, "5120 MB", 5120.0f, "5242880 KB", "5120 MB"},
      {0, "0 MB", 0.0f, "0 KB", "0 B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(TotalExtend::ToMBString(c.bytes), c.mb);
    // The float form carries the truncated whole number too: one and a half MB gives 1.0f, not
    // 1.5f.
    EXPECT_EQ(TotalExtend::ToMBFloat(c.bytes), c.mbFloat);
    EXPECT_EQ(TotalExtend::ToKB(c.bytes), c.kb);
    EXPECT_EQ(TotalExtend::AutoConvertB(c.bytes), c.auto_);
  }
}

TEST(TotalExtendTimes, ThreePartTimesOnly) {
  // Minutes, seconds and milliseconds: 1 * 60000 + 2 * 1000 + 3 = 62003, and in whole seconds 60 +
  // 2 = 62 with the last part dropped. A list of another length has no such reading and gives -1.
  const std::vector<int> time = {1, 2, 3}, two = {1, 2}, four = {1, 2, 3, 4};
  EXPECT_EQ(TotalExtend::ToMS(time), 62003);
  EXPECT_EQ(TotalExtend::ToS(time), 62);
  EXPECT_EQ(TotalExtend::ToMS(two), -1);
  EXPECT_EQ(TotalExtend::ToS(two), -1);
  EXPECT_EQ(TotalExtend::ToMS(four), -1);
}

TEST(TotalExtendColours, HexTextRoundTripsWithHalfToEvenRounding) {
  EXPECT_EQ(TotalExtend::ToHex({1.0f, 0.5f, 0.0f, 1.0f}), "#FF8000");  // 127.5 rounds to 128
  EXPECT_EQ(TotalExtend::ToHex({0.0f, 0.0f, 1.0f, 0.0f}), "#0000FF");  // alpha is not written
  EXPECT_EQ(TotalExtend::ToHex({0.0f, 0.5f / 255.0f, 1.5f / 255.0f, 1.0f}), "#000002");  // 0.5 to 0, 1.5 to 2

  struct Case {
    const char* hex;
    bool ok;
    engine::Color color;
  };
  // The prefix may be #, 0x or absent, and six or eight digits must follow. Six digits leave alpha
  // at 1; in the first row the last pair, 80, is 128, so alpha is 128 / 255.
  const Case cases[] = {
      {"#FF000080", true, {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
      {"00ff00", true, {0.0f, 1.0f, 0.0f, 1.0f}},
      {"0x0000FF", true, {0.0f, 0.0f, 1.0f, 1.0f}},
      {"#12345", false, {}},
      {"", false, {}},
      {"#GG0000", false, {}},
      {"#1234567", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    // Starts from 0.25 because no expected channel has that value, so a channel left unwritten on
    // success shows up.
    engine::Color color{0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(TotalExtend::HexToColor(c.hex, color), c.ok);
    if (c.ok) {
      EXPECT_FLOAT_EQ(color.r, c.color.r);
      EXPECT_FLOAT_EQ(color.g, c.color.g);
      EXPECT_FLOAT_EQ(color.b, c.color.b);
      EXPECT_FLOAT_EQ(color.a, c.color.a);
    }
  }
  engine::log::Capture capture(engine::log::Level::Warn);
  // The one-argument form cannot report failure through its result, so it falls back to white and
  // names the bad text in a warning.
  EXPECT_EQ(TotalExtend::HexToColor("nonsense"), engine::Color::white());
  EXPECT_TRUE(capture.contains("nonsense"));
  EXPECT_EQ(TotalExtend::Color_White_alpha_0(), (engine::Color{1, 1, 1, 0}));
}

TEST(TotalExtendColours, CarPaintDecalCopiesTheLiveryFinish) {
  engine::render::Material paint;
  // The livery values must be on the material before the call, because the decal's finish is read
  // from there and not passed in.
  paint.setFloat("_LiveryMetalic", 0.7f);
  paint.setFloat("_LiverySmoothness", 0.2f);
  TotalExtend::SetCarPaintDecal(paint, {}, {0.1f, 0.2f, 0.3f, 1.0f});
  EXPECT_FLOAT_EQ(paint.getFloat("_DecalUsage"), 1.0f);
  EXPECT_FLOAT_EQ(paint.getFloat("_DecalMetalic"), 0.7f);
  EXPECT_FLOAT_EQ(paint.getFloat("_DecalSmoothness"), 0.2f);
  EXPECT_EQ(paint.getColor("_DecalColor"), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
  // Present after the call even though the second argument was empty.
  EXPECT_TRUE(paint.hasProperty("_DecalMap"));
}

struct Record {
  std::string name;
  int level = 0;
  bool operator==(const Record&) const = default;
};
// Has to stand in the same namespace as Record, as the JSON library finds the generated functions
// by argument-dependent lookup. This form of the macro requires every listed key when reading.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, level)

TEST(TotalExtendJson, ObjectsRoundTripAndBadTextIsRefused) {
  const std::string text = TotalExtend::ToCorlenJson(Record{"US001", 3});
  EXPECT_EQ(TotalExtend::FromCorlenJson<Record>(text), (Record{"US001", 3}));
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_FALSE(TotalExtend::FromCorlenJson<Record>("{not json"));
  // Well-formed JSON this time, but a number cannot be read into the string member, so the failure
  // comes from the conversion and not from the parser.
  EXPECT_FALSE(TotalExtend::FromCorlenJson<Record>(R"({"name": 5})"));
  // One warning for each refused text.
  EXPECT_EQ(capture.lines().size(), 2u);
}

TEST(TotalExtendSwitch, FirstHitOnlyUnlessGoingThrough) {
  std::vector<std::string> ran;
  // Builds a new chain for each run. The value 7 meets the first two cases and misses the third,
  // which tells a stop at the first hit from a run through all of them.
  auto build = [&ran] {
    return Vantor::LinqSwitchCase<int>(7)
        .Case([](const int& v) { return v > 5; }, [&ran](const int&) { ran.push_back("big"); })
        .Case(7, [&ran](const int&) { ran.push_back("seven"); })
        .Case(8, [&ran](const int&) { ran.push_back("eight"); });
  };
  const auto fallback = [&ran](const int&) { ran.push_back("default"); };
  build().Execute(fallback);
  EXPECT_EQ(ran, (std::vector<std::string>{"big"}));
  ran.clear();
  // When going through, the fallback runs after the hits as well; it is not kept for the case
  // where nothing matched.
  build().Execute(fallback, true);
  EXPECT_EQ(ran, (std::vector<std::string>{"big", "seven", "default"}));
  ran.clear();
  // Same request with the arguments the other way round, and the same result.
  build().Execute(true, fallback);
  EXPECT_EQ(ran, (std::vector<std::string>{"big", "seven", "default"}));
  ran.clear();
  Vantor::LinqSwitchCase<int>(1).Case(8, [&ran](const int&) { ran.push_back("eight"); }).Execute(fallback);
  EXPECT_EQ(ran, (std::vector<std::string>{"default"}));
  ran.clear();

  TotalExtend::SwitchCase<std::string>("a", std::string("a"), [&ran](const std::string& v) { ran.push_back(v); })
      .Execute();
  // An empty test function counts as no match instead of being called, so the action is skipped
  // and the fallback runs.
  TotalExtend::SwitchCase<std::string>("b", Vantor::LinqSwitchCase<std::string>::TSwitch{}, [&ran](const std::string& v) { ran.push_back(v); })
      .Execute([&ran](const std::string&) { ran.push_back("no test given"); });
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "no test given"}));
}

class TotalExtendObjectsTest : public CoreFixture {};

TEST_F(TotalExtendObjectsTest, LayersChildrenAndGroups) {
  engine::SceneObject& root = world().createObject("root");
  engine::SceneObject& a = world().createObject("a", &root);
  engine::SceneObject& b = world().createObject("b", &root);
  // A grandchild of root, there to show which calls go below the direct children.
  engine::SceneObject& deep = world().createObject("deep", &a);
  TotalExtend::SetLayer(root, 3, false);
  EXPECT_EQ(root.layer(), 3);
  EXPECT_EQ(a.layer(), 0);
  TotalExtend::SetLayer(root, 4, true);
  EXPECT_EQ(deep.layer(), 4);
  EXPECT_EQ(b.layer(), 4);

  // The number is an upper limit on the children returned, in the order they were made. A limit
  // above the child count gives them all, and so does a negative one; the grandchild is not listed
  // in either case.
  EXPECT_EQ(TotalExtend::GetChildList(root, 1), (std::vector<engine::SceneObject*>{&a}));
  EXPECT_EQ(TotalExtend::GetChildList(root, 5), (std::vector<engine::SceneObject*>{&a, &b}));
  EXPECT_EQ(TotalExtend::GetChildList(root, -1), (std::vector<engine::SceneObject*>{&a, &b}));
  EXPECT_TRUE(TotalExtend::GetChildList(deep, -1).empty());

  auto& group = a.addComponent<engine::ui::CanvasGroup>();
  TotalExtend::SetEnable(group, false);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(group.blocksRaycasts);
  EXPECT_FALSE(group.interactable);
  TotalExtend::SetEnable(group, true);
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_TRUE(group.interactable);

  std::vector<int> list;
  // Compares addresses, since the helper must hand back the caller's own list for calls to be
  // chained.
  EXPECT_EQ(&TotalExtend::LinqAdd(list, 4), &list);
  EXPECT_EQ(list, (std::vector<int>{4}));
  EXPECT_TRUE(TotalExtend::LinqClear(list).empty());
}

TEST_F(TotalExtendObjectsTest, EncipheredJsonPreferencesRoundTrip) {
  const Record fallback{"none", -1};
  EXPECT_EQ(TotalExtend::GetEncryptedJson("award_state", fallback), fallback) << "absent";
  TotalExtend::SetEncryptedJson("award_state", Record{"US002", 4});
  EXPECT_EQ(TotalExtend::GetEncryptedJson("award_state", fallback), (Record{"US002", 4}));
  // The overload with the value first writes to the same key, replacing what the previous call
  // stored.
  TotalExtend::SetEncryptedJson(Record{"US003", 5}, "award_state");
  EXPECT_EQ(TotalExtend::GetEncryptedJson("award_state", fallback), (Record{"US003", 5}));

  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  EXPECT_FALSE(prefs.store().has("award_state")) << "kept only under the enciphered key";
  EXPECT_TRUE(prefs.hasEnc("award_state"));
  // The keys come out in alphabetical order, not in the order of the members, because
  // nlohmann::json keeps an object's keys sorted.
  EXPECT_EQ(prefs.getEncString("award_state", ""), R"({"level":5,"name":"US003"})");

  // Deciphers and parses without trouble but is an array, so it cannot become a Record and the
  // fallback is returned with a warning.
  prefs.setEncString("award_state", "[1, 2]");
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_EQ(TotalExtend::GetEncryptedJson("award_state", fallback), fallback);
  EXPECT_FALSE(capture.lines().empty());
}

}  // namespace
}  // namespace core_testing
