/*
 * Tests the scene roots: how loading time is cut to tenths, what a boot leaves behind for a
 * returning player, what the Game root does in its first frames, and when a focus change pauses
 * the run. The Game tests register a small scene of their own under the name "Game", load it, run
 * frames, and then read the singletons, the recorded host calls or the HUD. Host calls add up
 * within a test, so they are compared with a count taken beforehand.
 */
#include "GameFixture.h"

#include "content/FreeMidiInfo.h"
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "core/assets/MyAAManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/GameUIManager.h"
#include "scenes/roots/GameScene.h"
#include "scenes/roots/LoadHallScene.h"

namespace scenes_testing {
namespace {

TEST(LoadingSecondsTest, CutsToWholeTenths) {
  struct Case {
    double start, end;
    float seconds;
  };
  // The cut goes down, not to the nearest tenth: 3.46 gives 3.4 and 0.09 gives 0. The three 0.7
  // cases guard the opposite edge, where a tiny error in the subtraction or division must not turn
  // 0.7 into 0.6.
  for (const Case& c : {Case{0.0, 3.46, 3.4f}, Case{0.0, 0.7, 0.7f}, Case{1.25, 1.95, 0.7f}, Case{2.0, 2.09, 0.0f},
                        Case{0.0, 42.0 / 60.0, 0.7f}, Case{5.0, 17.99, 12.9f}}) {
    EXPECT_FLOAT_EQ(Vantor::LoadHallScene::LoadingSeconds(c.start, c.end), c.seconds) << c.start << " -> " << c.end;
  }
}

TEST_F(GameFixture, AReturningPlayerGetsASongFromTheOrderAndStartsTheContentUpdate) {
  core::SavedPrefs::of(world()).setBool("isNewPlayer", false);
  boot();
  ASSERT_TRUE(runUntilScene("LoadGame", 15.0));
  const MusicCenter& music = *MusicCenter::Instance();
  ASSERT_TRUE(music.musicItem);
  EXPECT_FALSE(music.SongIDs.empty());
  EXPECT_NE(std::find(music.SongIDs.begin(), music.SongIDs.end(), music.musicItem->musicId), music.SongIDs.end());
  bool madeAddressManager = false;
  engine::Scene& kept = world().persistentScene();
  for (size_t i = 0; i < kept.rootCount(); ++i) madeAddressManager |= kept.root(i)->name() == "Vantor.MyAAManager";
  EXPECT_TRUE(madeAddressManager);
}

// The Game root's first frame: the level number (0 for a new player or a song off the list, else
// the song's place in the list from 1), the pormel level page view, and the banner hidden.
TEST_F(GameFixture, TheGameRootNumbersTheLevelSendsItsEventAndHidesTheBanner) {
  world().registerScene("Game", [](engine::World& w, engine::Scene&) {
    w.createObject("GameScene").addComponent<Vantor::GameScene>();
  });
  struct Case {
    bool newPlayer;
    std::string song;
    int level;
  };
  // US003 is third in the list, hence 3, but a new player gets 0 for the same song.
  for (const Case& c : {Case{false, "US003", 3}, Case{true, "US003", 0}, Case{false, "ZZ999", 0}, Case{false, "US001", 1}}) {
    SCOPED_TRACE(c.song + (c.newPlayer ? " new" : ""));
    MusicCenter& music = *MusicCenter::Instance();
    music.SongIDs = {"US001", "US002", "US003"};
    music.musicItem = std::make_shared<MusicItem>();
    music.musicItem->musicId = c.song;
    // No case expects -1, so a level the root failed to write cannot pass as a correct 0.
    music.music_level_id = -1;
    ConfigCenter::Instance()->IsNewPlayer(c.newPlayer);
    const size_t views = hostCallsWith("关卡").size();
    const size_t hides = hostCallsWith("hideBannerAd").size();
    ASSERT_TRUE(world().loadScene("Game"));
    frame();
    frame();
    EXPECT_EQ(music.music_level_id, c.level);
    EXPECT_EQ(hostCallsWith("关卡").size(), views + 1) << "the level page view";
    EXPECT_EQ(hostCallsWith("hideBannerAd").size(), hides + 1);
  }
}

// The Game root pauses the run on a focus change only with the HUD open and no native ad ready.
class GameFocusTest : public GameFixture {
 protected:
  // The ad setting goes in through the base constructor, so it is in place before the body
  // registers and loads the scene.
  explicit GameFocusTest(bool nativeReady = false)
      : GameFixture(nativeReady ? R"({"host": {"ads": {"native": true}}})" : R"({"host": {"ads": {"native": false}}})") {
    world().registerScene("Game", [this](engine::World& w, engine::Scene&) {
      w.createObject("GameScene").addComponent<Vantor::GameScene>();
      engine::SceneObject& hub = w.createObject("GameScriptNodeManager");
      auto& nodes = hub.addComponent<GameScriptNodeManager>();
      // The scene owns these components; the raw pointers hold only while this Game scene stays
      // loaded.
      views = &hub.addComponent<GameUIManager>();
      hud = &w.createObject("GameUI", &hub).addComponent<GameUI>();
      nodes.gameUiManager = views;
      nodes.gameUI = hud;
    });
    world().loadScene("Game");
    frame();
    frame();
  }

  // Forces the open view, sends one focus loss and one gain, and returns how many pauses they
  // added. With the HUD open the answer is 1, not 2, because the first pause switches the view to
  // PauseUI.
  int pausesAfterFocusChanges(ViewCode open) {
    views->currentOpenView = open;
    const int before = hud->pauseCount();
    world().sendApplicationFocus(false);
    world().sendApplicationFocus(true);
    return hud->pauseCount() - before;
  }

  GameUIManager* views = nullptr;
  GameUI* hud = nullptr;
};

TEST_F(GameFocusTest, PausesOnEitherChangeOnlyWithTheHudOpen) {
  EXPECT_EQ(pausesAfterFocusChanges(ViewCode::GameUI), 1) << "the pause page is open after the first change";
  // Has to come before the next call, which overwrites currentOpenView.
  EXPECT_EQ(views->currentOpenView, ViewCode::PauseUI);
  EXPECT_EQ(pausesAfterFocusChanges(ViewCode::StartUI), 0);
  EXPECT_EQ(pausesAfterFocusChanges(ViewCode::PauseUI), 0);
}

class GameFocusWithNativeAdTest : public GameFocusTest {
 protected:
  GameFocusWithNativeAdTest() : GameFocusTest(true) {}
};

TEST_F(GameFocusWithNativeAdTest, ANativeAdReadyLeavesTheRunAlone) {
  EXPECT_EQ(pausesAfterFocusChanges(ViewCode::GameUI), 0);
}

}  // namespace
}  // namespace scenes_testing
