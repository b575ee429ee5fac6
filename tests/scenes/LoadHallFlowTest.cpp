/*
 * Steps the loading scene frame by frame and checks its progress bar, the events it sends to the
 * host, the scene change it ends in, and how it behaves without roads and on a language switch.
 * The tests boot, wait for a scene, then read the loading panel and the simulated host's list of
 * calls. That list grows over the whole launch, so the event counts are totals since the start.
 * Whatever a test changes must be in place before the sequence reaches the step that uses it.
 */
#include "GameFixture.h"

#include "content/FreeMidiInfo.h"
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/LanguageManager.h"
#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/DiVudAdedure.h"

namespace scenes_testing {
namespace {

class LoadHallFlowTest : public GameFixture {
 protected:
  Vantor::LoadHallPanel* panel() { return world().findFirst<Vantor::LoadHallPanel>(); }
  // A missing panel or label reads as "?", so a comparison fails with a message instead of
  // following a null pointer.
  std::string label() { return panel() && panel()->loadValue ? panel()->loadValue->text() : "?"; }
};

TEST_F(LoadHallFlowTest, ANewPlayerGetsTheStarterSongAndLoadGameOneFrameAfterTheBarIsFull) {
  boot();
  ASSERT_TRUE(runUntilScene("LoadHall", 2.0));
  frame();
  frame();
  EXPECT_EQ(label(), "0%");
  EXPECT_EQ(hostCallsWith("startAPP_loading").size(), 1u) << "the first-frame event";
  EXPECT_EQ(hostCallsWith("启动游戏加载").size(), 1u);

  // The frame the bar is full: the loading-time event, the label at 100%, still in LoadHall.
  ASSERT_TRUE(runUntil([&] { return !hostCallsWith("尾帧").empty(); }, 12.0));
  EXPECT_FLOAT_EQ(panel()->slider->value(), 1.0f);
  EXPECT_EQ(label(), "100%");
  EXPECT_EQ(world().activeSceneName(), "LoadHall");
  const auto done = hostCallsWith("尾帧");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_NE(done[0].find("\"loading_time\":"), std::string::npos) << done[0];
  // A single frame is stepped, so the scene change must come in the very next frame after the full
  // bar, neither with it nor later.
  frame();
  EXPECT_EQ(world().activeSceneName(), "LoadGame");

  ASSERT_TRUE(MusicCenter::Instance()->musicItem);
  EXPECT_EQ(MusicCenter::Instance()->musicItem->musicId, FreeMidiInfo::tuijInfo()->musicId);
  EXPECT_TRUE(hostCallsWith("加载错误").empty());
  // A new player plays the built-in starter: no content update, no background download.
  engine::Scene& kept = world().persistentScene();
  // The check goes by object name among the kept roots, where managers put themselves when first
  // used.
  for (size_t i = 0; i < kept.rootCount(); ++i) EXPECT_NE(kept.root(i)->name(), "Vantor.MyAAManager");
}

// The shushu scheme: "fast" on the first frame, "end" with the time when the bar is full.
TEST_F(LoadHallFlowTest, TheShushuSchemeSendsFastThenEndWithTheLoadingTime) {
  boot();
  // Set after boot() but before LoadHall's first frame, which sends the first event and must
  // already find this scheme.
  Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::shushu;
  ASSERT_TRUE(runUntilScene("LoadGame", 15.0));
  const auto events = hostCallsWith("startAPP_loading");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0].find("\"view_state\":\"fast\""), std::string::npos) << events[0];
  EXPECT_NE(events[1].find("\"view_state\":\"end\""), std::string::npos) << events[1];
  EXPECT_NE(events[1].find("\"loading_time\":"), std::string::npos) << events[1];
  EXPECT_TRUE(hostCallsWith("\"ue\"").empty()) << "no pormel page view";
  EXPECT_TRUE(hostCallsWith("尾帧").empty());
}

// Without roads the sequence waits until the watchdog opens the error panel; retry starts over.
TEST_F(LoadHallFlowTest, WithoutRoadsTheWatchdogOpensTheErrorPanelAndRetryStartsAgain) {
  engine::AssetsByAddress::Options options;
  // An empty catalogue offers no roads. It has to be added before boot(), so that the loading
  // sequence meets it from the start.
  world().addService<engine::AssetsByAddress>(world(), engine::AssetCatalogue{}, options, nullptr);
  boot();
  ASSERT_TRUE(runUntilScene("LoadHall", 2.0));
  const double shown = world().time().unscaledTime();
  auto* error = world().findFirst<Vantor::NetErrPanel>();
  EXPECT_EQ(error, nullptr) << "the dialog starts hidden";

  ASSERT_TRUE(runUntil([&] { return world().findFirst<Vantor::NetErrPanel>() != nullptr; }, 13.0));
  // The 13 s limit above leaves a second of slack; this line holds the watchdog to 12 s, give or
  // take 0.1 s or six frames.
  EXPECT_NEAR(world().time().unscaledTime() - shown, 12.0, 0.1);
  EXPECT_EQ(hostCallsWith("加载错误:无网络").size(), 1u);
  ASSERT_TRUE(panel()->isPause);
  const float frozen = panel()->slider->value();
  // The bar has moved during the wait but may not pass 70% while the roads are missing.
  EXPECT_GT(frozen, 0.0f);
  EXPECT_LE(frozen, 0.7f);

  frame();
  error = world().findFirst<Vantor::NetErrPanel>();
  ASSERT_TRUE(error && error->RetryBtn);
  // The condition never holds, so this just steps 0.3 s, about 18 frames, and the false it returns
  // is expected.
  runUntil([] { return false; }, 0.3);
  // Exact equality is meant: a paused bar must not move at all.
  EXPECT_EQ(panel()->slider->value(), frozen);
  error->RetryBtn->onClick.invoke();
  runUntil([] { return false; }, 0.3);
  EXPECT_FALSE(error->object().activeInHierarchy()) << "the panel and its veil are gone";
  EXPECT_FALSE(panel()->isPause);
  // A low value 0.3 s after the retry shows that the bar began again from the start.
  EXPECT_LT(panel()->slider->value(), 0.1f);

  // Another attempt, another twelve seconds.
  ASSERT_TRUE(runUntil([&] { return panel()->isPause; }, 13.0));
  // One call for each attempt, the first one still being in the list.
  EXPECT_EQ(hostCallsWith("加载错误:无网络").size(), 2u);
  EXPECT_EQ(world().activeSceneName(), "LoadHall");
}

// Page labels built from the language table follow a switch at once, without a rebuild.
TEST_F(LoadHallFlowTest, TheLoadingPanelsLabelsReadTheirTextAgainOnALanguageSwitch) {
  boot();
  ASSERT_TRUE(runUntilScene("LoadHall", 2.0));
  ASSERT_TRUE(panel());
  auto text = [&](std::string_view name) {
    const engine::SceneObject* child = panel()->object().findChild(name);
    const auto* label = child ? child->getComponent<engine::ui::Text>() : nullptr;
    return label ? label->text() : std::string("?");
  };
  LanguageManager& language = *LanguageManager::Instance();
  language.LanguageType(EnumLanguageType::English);
  // No frame is stepped between the switch and this check, so the label must have changed within
  // the language call itself.
  EXPECT_EQ(text("Loading"), "Loading");
  language.LanguageType(EnumLanguageType::Chinese);
  EXPECT_EQ(text("Loading"), "加载中");
  EXPECT_EQ(text("Tip"), "左右滑动，控制赛车换道");
  EXPECT_EQ(text("sliderValue"), label()) << "a fixed label is left alone";
}

}  // namespace
}  // namespace scenes_testing
