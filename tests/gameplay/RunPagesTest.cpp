// The in-run pages of the "Game" scene as the game builds them: the view switcher, the start
// hint's drag, the death hand-off to the revive page or the free revive, the pause page and
// the app return.
#include "core/LanguageManager.h"
#include "core/SavedPrefs.h"
#include "core/ShowFPS.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/Autopilot.h"
#include "gameplay/DeathSteps.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/InoutADManager.h"
#include "gameplay/Role.h"
#include "gameplay/pages/CarDragTip.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/pages/HPPar.h"
#include "gameplay/pages/StartInit.h"
#include "gameplay/pages/sliderBtn.h"
#include "gameplay/pages/TopPar.h"
#include "gameplay/pages/tips.h"
#include "platform/KVItems.h"
#include "scenes/game/GameSceneBuilder.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using gameplay_testing::RunFixture;
using Page = GameUIManager::Page;

// Loads the built "Game" scene on top of the fixture's managers and drives it with scripted
// touches. A test calls loadGame first, since views and car are null until then and hud still
// points at the fixture's own object. Then startRun brings the car into motion, and die and press
// lead on to the other pages.
class RunPagesTest : public RunFixture {
 protected:
  RunPagesTest() { input = &world().addService<engine::input::Input>(); }

  void loadGame(int playNum) {
    // Set before the load, because the pages choose what to show from the play number while the
    // scene starts: the way out, the give-up button and the free revive depend on it.
    config->Play_num(playNum);
    *notes = {note("light", 150), note("light", 400), note("light", 700)};
    world().registerScene("Game", [](engine::World& w, engine::Scene&) { scenes::game::buildGame(w); });
    ASSERT_TRUE(world().loadScene("Game"));
    // Two frames let the new objects start before their instances are read. A test may load
    // several times, and each load fetches views, car and hud anew, as the old ones belonged to
    // the scene before.
    playFor(2.0 / 60);
    views = GameUIManager::Instance();
    ASSERT_NE(views, nullptr);
    car = Role::Instance();
    ASSERT_NE(car, nullptr);
    hud = GameScriptNodeManager::Instance()->gameUI.get();
    ASSERT_NE(hud, nullptr);
    // Set after the scene has started, so that a single lost hit point is a death, which die
    // relies on.
    player->hp = 1;
  }
  // Frames with the physics stage first, as the application runs them; the scripted input
  // feeds each frame.
  void playFor(double seconds) {
    // Unscaled time keeps advancing while the game is paused. Measured in scaled time, this loop
    // would never end at time scale 0. The small deduction absorbs rounding, so that 2.0 / 60
    // gives two frames and not a third.
    const double end = world().time().unscaledTime() + seconds - 1e-9;
    while (world().time().unscaledTime() < end) {
      std::vector<engine::platform::WindowEvent> events = script.next();
      events.insert(events.end(), injected.begin(), injected.end());
      // Emptied before the frame runs, so events that the autopilot hands over during the frame
      // are kept for the next one.
      injected.clear();
      input->beginFrame(events);
      engine::PhysicsSystem::of(world()).step();
      frame();
    }
  }
  // A finger that lands and moves: the start hint's drag.
  void drag() {
    // The finger travels 60 pixels in two moves. The movement matters, because a resting finger
    // does not start the run. The five frames leave room for the four scripted steps.
    script.press({270, 400});
    script.moveTo({300, 400});
    script.moveTo({330, 400});
    script.release({330, 400});
    playFor(5.0 / 60);
  }
  void die() {
    // True means that the last hit point is gone, so this needs a car on one heart. The death
    // steps come after the loss, in the order a lethal touch takes.
    ASSERT_TRUE(death::LoseHitPoint());
    death::RunDeathSteps(false);
  }
  void press(const char* name) {
    engine::SceneObject* obj = world().findObject(name);
    ASSERT_NE(obj, nullptr) << name;
    // The button is pressed directly and not through a scripted touch, so its place on the screen
    // plays no part.
    obj->getComponent<engine::ui::Button>()->press();
  }
  // "Root/child/..." from a named object down.
  [[nodiscard]] engine::SceneObject& named(std::string_view path) {
    // The first name is looked up in the whole world and the rest from that object down, so equal
    // child names such as Btn or Value stay apart. Without a slash the whole path is the name.
    const size_t slash = path.find('/');
    engine::SceneObject* obj = world().findObject(path.substr(0, slash));
    if (obj && slash != std::string_view::npos) obj = obj->find(path.substr(slash + 1));
    if (!obj) ADD_FAILURE() << path << " is missing";
    return *obj;
  }
  [[nodiscard]] float alpha(Page page) const { return views->goups[page]->alpha; }
  [[nodiscard]] bool takesInput(Page page) const { return views->goups[page]->interactable; }
  void startRun() {
    // A drag before the page opens is ignored, so the wait must come first. After the one-second
    // camera move the car has been running for roughly half a second when this returns.
    playFor(0.3);  // the start page opens 0.2 s in
    drag();
    playFor(1.5);  // the camera move, then the car runs
    ASSERT_TRUE(car->isGame);
  }

  engine::input::Input* input = nullptr;
  engine::input::ScriptedInput script;
  // What the autopilot hands the application, for the next frame.
  std::vector<engine::platform::WindowEvent> injected;
  // These two point into the loaded scene and do not own anything. They hold good until the next
  // loadGame.
  GameUIManager* views = nullptr;
  Role* car = nullptr;
};

TEST_F(RunPagesTest, TheSwitcherShowsAtOnceAndHidesAfterAFifthOfASecond) {
  loadGame(1);
  EXPECT_EQ(views->currentOpenView, ViewCode::StartUI) << "as it starts";
  // Open and close are stored as functions so that the four pages go through the same steps:
  // closed, reopened while the old hide timer is still running, then closed for good.
  struct Case {
    std::function<void(GameUIManager&)> open;
    std::function<void(GameUIManager&)> close;
    Page page;
    ViewCode view;
  };
  const Case cases[] = {
      {[](GameUIManager& v) { v.OpenGameUI(); }, [](GameUIManager& v) { v.CloseGameUI(); }, Page::Hud,
       ViewCode::GameUI},
      {[](GameUIManager& v) { v.OpenPause(); }, [](GameUIManager& v) { v.ClosePause(); }, Page::Pause,
       ViewCode::PauseUI},
      {[](GameUIManager& v) { v.OpenRemake(); }, [](GameUIManager& v) { v.CloseRemake(); }, Page::Revive,
       ViewCode::ReviveUI},
      {[](GameUIManager& v) { v.OpenStartInit(); }, [](GameUIManager& v) { v.CloseStartInit(); }, Page::Start,
       ViewCode::StartUI},
  };
  for (const Case& c : cases) {
    c.open(*views);
    EXPECT_EQ(views->currentOpenView, c.view);
    EXPECT_EQ(alpha(c.page), 1.0f);
    EXPECT_TRUE(takesInput(c.page));
    c.close(*views);
    EXPECT_FALSE(takesInput(c.page)) << "input goes at once";
    EXPECT_EQ(views->currentOpenView, c.view) << "closing never resets the view";
    playFor(0.1);
    EXPECT_EQ(alpha(c.page), 1.0f) << "still drawn 0.1 s later";
    c.open(*views);  // reopened within the 0.2 s
    // 0.1 + 0.3 = 0.4 s after the first close, well past its 0.2 s. If reopening left the old
    // timer running, the page would be invisible by now.
    playFor(0.3);
    EXPECT_EQ(alpha(c.page), 1.0f) << "a reopened page is never hidden by its old timer";
    c.close(*views);
    playFor(0.25);
    EXPECT_EQ(alpha(c.page), 0.0f);
  }
}

TEST_F(RunPagesTest, OnlyAMovingFingerAfterTheStartPageOpensStartsTheRun) {
  loadGame(1);
  // Two frames of loading, five of dragging and 0.05 s come to about 0.17 s, so the check below
  // still falls before the start page opens at 0.2 s.
  drag();  // before the scene has opened the start page
  playFor(0.05);
  EXPECT_EQ(views->currentOpenView, ViewCode::StartUI);
  playFor(0.3);
  script.press({270, 400});
  playFor(0.5);  // resting, not moving
  EXPECT_EQ(views->currentOpenView, ViewCode::StartUI);
  EXPECT_FALSE(views->IsOpen(Page::Hud));
  // The resting finger is lifted first, so that the next drag begins with a new touch.
  script.release({270, 400});
  views->OpenPause();
  drag();
  EXPECT_FALSE(views->IsOpen(Page::Hud)) << "ignored under the pause page";
  // Closing leaves currentOpenView at PauseUI. The next drag must be taken all the same, so that
  // value alone cannot be what blocks the hint.
  views->ClosePause();
  drag();
  EXPECT_TRUE(views->IsOpen(Page::Hud));
  EXPECT_FALSE(views->IsOpen(Page::Start));
  EXPECT_FALSE(views->IsOpen(Page::Top));
  EXPECT_EQ(views->currentOpenView, ViewCode::GameUI);
}

TEST_F(RunPagesTest, ADeathWithAScoredRunOpensTheReviveAndItsOneHeartRunsOn) {
  loadGame(2);
  startRun();
  // Kept from just before the death, to show later that the run went on from here.
  const float z = car->transform().position().z;
  die();
  death::RunDeathSteps(true);  // a second lethal touch in the same frame is the same death
  EXPECT_EQ(hud->deathCount(), 1);
  EXPECT_EQ(player->hp, 0);
  // The checks fall 0.25 and 0.35 s after the death, on either side of the 0.3 s delay.
  playFor(0.25);
  EXPECT_FALSE(views->IsOpen(Page::Revive)) << "0.3 s after the death";
  playFor(0.1);
  EXPECT_TRUE(views->IsOpen(Page::Revive));
  EXPECT_EQ(views->currentOpenView, ViewCode::ReviveUI);
  EXPECT_FALSE(views->IsOpen(Page::Hud));
  engine::SceneObject* giveUp = world().findObject("backs");
  ASSERT_NE(giveUp, nullptr);
  // The button's 1.8 s count from the opening of the page, not from the death. This point is 1.85
  // s after the death but only about 1.55 s after the opening. The next 0.6 s also leave time for
  // the button to grow to full size.
  playFor(1.5);
  EXPECT_EQ(giveUp->transform().localScale().x, 0.0f) << "the give-up button waits 1.8 s";
  playFor(0.6);
  EXPECT_EQ(giveUp->transform().localScale().x, 1.0f);
  ASSERT_EQ(player->hp, 0);
  press("ReviveBtn");
  EXPECT_EQ(player->hp, 1) << "exactly one heart";
  EXPECT_EQ(car->player_die, 1);
  EXPECT_TRUE(car->isTouch);
  EXPECT_TRUE(views->IsOpen(Page::Hud));
  playFor(1.0);
  EXPECT_GT(car->transform().position().z, z + 30) << "the car moves with the song again";
}

TEST_F(RunPagesTest, EarlyPlayersSeeNoGiveUpButton) {
  loadGame(1);
  startRun();
  die();
  // In the test before, with play number 2, the button has its full size after 2.45 s, so a scale
  // of 0 here comes from the play number and not from a wait that is too short.
  playFor(2.5);
  ASSERT_TRUE(views->IsOpen(Page::Revive));
  EXPECT_EQ(world().findObject("backs")->transform().localScale().x, 0.0f);
}

TEST_F(RunPagesTest, BeforeAnyScoredRunTheStartHintRevivesForFree) {
  loadGame(0);
  startRun();
  die();
  playFor(0.35);
  EXPECT_TRUE(views->IsOpen(Page::Start)) << "the start page in its revive form";
  EXPECT_FALSE(views->IsOpen(Page::Revive));
  // The same hint object starts the run and offers the free revive. isRevive tells the two forms
  // apart and must be cleared once the drag has been taken.
  auto* hint = GameScriptNodeManager::Instance()->touch_tips.get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isNewPlyer);
  EXPECT_TRUE(hint->tipText->object().activeSelf()) << "try again";
  // Read while the car lies dead, so the distance checked at the end is covered after the revive.
  const float z = car->transform().position().z;
  drag();
  EXPECT_EQ(player->hp, 1) << "exactly one heart";
  EXPECT_FALSE(hint->isRevive);
  EXPECT_TRUE(views->IsOpen(Page::Hud));
  playFor(1.0);
  EXPECT_GT(car->transform().position().z, z + 30) << "resumed, not restarted";
}

TEST_F(RunPagesTest, PauseStopsTheClockAndResumeRunsItAgain) {
  loadGame(2);
  startRun();
  hud->OnPauseGame();
  EXPECT_TRUE(car->isPause);
  EXPECT_EQ(world().time().timeScale(), 0.0f);
  EXPECT_TRUE(views->IsOpen(Page::Pause));
  EXPECT_FALSE(views->IsOpen(Page::Hud));
  // Resuming has two steps: the car and the clock run again within the press, while the HUD
  // follows 0.2 s later.
  press("ResumeBtn");
  EXPECT_FALSE(car->isPause);
  EXPECT_EQ(world().time().timeScale(), 1.0f);
  EXPECT_FALSE(views->IsOpen(Page::Pause));
  playFor(0.25);
  EXPECT_TRUE(views->IsOpen(Page::Hud)) << "0.2 s later";
}

TEST_F(RunPagesTest, TheExtraHeartsButtonGrantsTwoOnce) {
  loadGame(2);
  playFor(0.3);
  press("addHP");
  EXPECT_EQ(player->hp, 3);
  // A second grant would make it 5. The refusal is remembered on the player in isadhp, not only on
  // the button.
  press("addHP");
  EXPECT_EQ(player->hp, 3) << "one grant a scene";
  EXPECT_TRUE(player->isadhp);
}

TEST_F(RunPagesTest, TheAppReturnBringsBackTheViewItFound) {
  struct Case {
    ViewCode last;
    bool paused;  // the run still paused once the ad has closed
    Page shown;
    ViewCode view;
  };
  // Leaving stores the open view in LastView and puts the pause page over it, and closing the
  // pause restores that view. Only a run that was already paused stays paused, with the clock at
  // 0.
  const Case cases[] = {
      {ViewCode::GameUI, false, Page::Hud, ViewCode::GameUI},
      {ViewCode::StartUI, false, Page::Start, ViewCode::StartUI},
      {ViewCode::ReviveUI, false, Page::Revive, ViewCode::ReviveUI},
      {ViewCode::PauseUI, true, Page::Pause, ViewCode::PauseUI},
  };
  for (const Case& c : cases) {
    loadGame(2);
    startRun();
    // A run that has started shows the HUD, so the other views are reached from there the way the
    // game reaches them, except the start page, which is opened by hand.
    if (c.last == ViewCode::StartUI) {
      views->CloseGameUI();
      views->OpenStartInit();
    } else if (c.last == ViewCode::ReviveUI) {
      die();
      playFor(0.35);
    } else if (c.last == ViewCode::PauseUI) {
      hud->OnPauseGame();
    }
    ASSERT_EQ(views->currentOpenView, c.last);
    InoutADManager& inout = InoutADManager::Instance();
    inout.OnInOutGame();
    EXPECT_EQ(inout.LastView, c.last);
    EXPECT_TRUE(car->isPause);
    EXPECT_TRUE(views->IsOpen(Page::Pause));
    inout.OnClosePause();
    playFor(0.25);
    // Back at Null, so that the next return records its own view and not this one.
    EXPECT_EQ(inout.LastView, ViewCode::Null);
    EXPECT_EQ(car->isPause, c.paused) << ViewCodeName(c.last);
    EXPECT_EQ(world().time().timeScale(), c.paused ? 0.0f : 1.0f) << ViewCodeName(c.last);
    EXPECT_TRUE(views->IsOpen(c.shown)) << ViewCodeName(c.last);
    EXPECT_EQ(views->currentOpenView, c.view) << ViewCodeName(c.last);
    // The paused case leaves the clock at 0, and the world with its clock lives on beyond the
    // scene, so it is set running again here.
    world().time().setTimeScale(1);
  }
}

TEST_F(RunPagesTest, TheAutopilotStartsByTheHintAndTakesTheReviveOffer) {
  loadGame(2);
  // Created after the load, since only persistent objects outlive one.
  engine::SceneObject& holder = world().createObject("Autopilot");
  auto& pilot = holder.addComponent<Autopilot>();
  pilot.sink = [this](std::vector<engine::platform::WindowEvent> events) {
    // Appended and not assigned, so that several calls within one frame add up.
    injected.insert(injected.end(), events.begin(), events.end());
  };
  playFor(2.0);
  ASSERT_TRUE(car->isGame) << "started through the start hint";
  die();
  // One second covers the 0.3 s until the revive page opens, yet ends before the give-up button
  // comes up after another 1.8 s, so the autopilot can only have taken the revive.
  playFor(1.0);
  EXPECT_EQ(car->player_die, 1) << "revived through the revive page";
  EXPECT_TRUE(views->IsOpen(Page::Hud));
  EXPECT_EQ(player->hp, 1);
}

TEST_F(RunPagesTest, APausedFrameIsNotCountedByTheFrameRateMeter) {
  auto& meter = world().createObject("fps").addComponent<ShowFPS>();
  // A zero delta means a paused frame. If these 600 were counted, the meter would report roughly
  // 660 frames for the one second that follows.
  for (int i = 0; i < 600; ++i) meter.GetFPS(0);  // ten paused seconds
  for (int i = 0; i < 61; ++i) meter.GetFPS(1.0f / 60);  // a full second, whatever the rounding
  EXPECT_NEAR(meter.realtimeFPS, 60, 0.1f);
}

TEST_F(RunPagesTest, AStopAndAGiveUpAreLossesThatReportTheSongsTimesInMilliseconds) {
  // The steps read hud through the fixture when they are called, after loadGame has replaced it. A
  // pointer copied into the table would belong to an earlier scene.
  struct Case {
    const char* name;
    std::function<void()> reachPage;
    const char* button;
  };
  const Case cases[] = {
      {"stop from the pause page", [this] { hud->OnPauseGame(); }, "StopBtn"},
      {"give up on the revive page",
       [this] {
         die();
         playFor(2.5);  // the give-up button waits 1.8 s
       },
       "GiveUpBtn"},
  };
  for (const Case& c : cases) {
    loadGame(2);
    startRun();
    c.reachPage();
    // The song 12.5 s into a one-minute clip.
    SoundManager& sound = *SoundManager::Instance();
    // The sound manager may have no audio source yet at this point, so the test gives it one to
    // hold the clip.
    if (!sound._audioSource) sound._audioSource = world().createObject("song").addComponent<engine::AudioSource>();
    sound._audioSource->setClip(engine::AudioClip::create("song", 8000, 1, std::vector<float>(8000 * 60)));
    sound._audioSource->setTime(12.5);
    // Values gathered earlier in the run are dropped, so the four counted below come from the
    // button alone. They form two pairs, a name followed by its value in milliseconds: 12.5 s
    // becomes about 12500 and the 60 s clip becomes 60000.
    player->dataValues.clear();
    press(c.button);
    EXPECT_EQ(player->gameResult, Vantor::EnumDotData::lose) << c.name;
    ASSERT_EQ(player->dataValues.size(), 4u) << c.name;
    EXPECT_EQ(Quenor::ToText(player->dataValues[0].value()), "level_time") << c.name;
    EXPECT_NEAR(std::stod(Quenor::ToText(player->dataValues[1].value())), 12500, 20) << c.name;
    EXPECT_EQ(Quenor::ToText(player->dataValues[2].value()), "music_time") << c.name;
    EXPECT_EQ(Quenor::ToText(player->dataValues[3].value()), "60000") << c.name;
  }
}

TEST_F(RunPagesTest, TheWaysOutOfTheRunAndTheBestScoreShowOnlyWhenThereIsSomethingToShow) {
  struct Case {
    int playNum;
    int best;
    bool wayOut;  // the top bar's back button and the pause page's stop button
  };
  // The ways out depend on the play number alone, from 2 upwards, and the best score on being
  // other than 0. The second and third cases set one condition without the other, so a mix-up of
  // the two would show.
  for (const Case c : {Case{0, 0, false}, Case{1, 120, false}, Case{2, 0, true}, Case{3, 4500, true}}) {
    music->musicItem = std::make_shared<MusicItem>();
    music->musicItem->musicId = "US003";
    // The best score is stored under the song's id. Item and score must both be in place before
    // the load, as the top bar takes them up when the scene starts.
    core::SavedPrefs::of(world()).setEncInt("US003", c.best);
    loadGame(c.playNum);
    const std::string at = "play_num " + std::to_string(c.playNum) + ", best " + std::to_string(c.best);
    EXPECT_EQ(named("TopPar/Back").activeSelf(), c.wayOut) << at;
    EXPECT_EQ(named("PuaseUI/StopBtn").activeSelf(), c.wayOut) << at;
    auto* top = named("TopPar").getComponent<TopPar>();
    EXPECT_EQ(top->showHigh, c.best != 0) << at;
    playFor(0.25);
    EXPECT_EQ(named("TopPar/HighScore").transform().localScale().x, c.best != 0 ? 1.0f : 0.0f) << at;
    if (c.best != 0) {
      EXPECT_EQ(top->highScore->text(), std::to_string(c.best)) << at;
    }
  }
}

TEST_F(RunPagesTest, TheTipShowsTheComboOnAHitAndOnlyChangesItsTextDuringTheSkill) {
  loadGame(2);
  const LanguageManager& lang = *LanguageManager::Instance();
  // The expected words come from the language table, so the test holds in whatever language is
  // set. They must not be empty, or a missing text would pass as a match.
  const std::string hit = lang.GetValueToKey(70), miss = lang.GetValueToKey(71);
  ASSERT_FALSE(hit.empty());
  ASSERT_FALSE(miss.empty());
  struct Case {
    const char* name;
    bool hit;
    int combo;
    bool skill;
    std::string text;
    bool pops;
  };
  const Case cases[] = {
      {"hit", true, 7, false, "<color=white>" + hit + "</color><color=#00E2FF>x7</color>", true},
      {"miss", false, 0, false, "<color=white>" + miss + "</color>", true},
      {"hit under the skill", true, 12, true, "<color=white>" + hit + "</color><color=#00E2FF>x12</color>", false},
      {"miss under the skill", false, 0, true, "<color=white>" + miss + "</color>", false},
  };
  for (const Case& c : cases) {
    // Hidden by hand before each event, so that an active tip afterwards means this very event
    // popped it up. During the skill the text still changes while the tip stays hidden.
    hud->perfectTip->setActive(false);
    // The event says only hit or miss. The combo is read from the scores, so it has to be set
    // before the event is sent.
    scores->combo = c.combo;
    car->isSkill = c.skill;
    EventCenter::Dispatch(EventEnum::PerfectTip, c.hit);
    EXPECT_EQ(hud->ptText->text(), c.text) << c.name;
    EXPECT_EQ(hud->perfectTip->activeSelf(), c.pops) << c.name;
  }
  car->isSkill = false;
  EventCenter::Dispatch(EventEnum::PerfectTip, true);
  playFor(0.6);
  EXPECT_FALSE(hud->perfectTip->activeSelf()) << "the tip hides when its pop ends";
}

TEST_F(RunPagesTest, TheCoinCounterStaysUntilHalfASecondAfterTheLastPickup) {
  loadGame(2);
  // The pickup event carries no amount: the counter shows this running total, so it is raised
  // before each event.
  scores->getCoinNum = 3;
  EventCenter::Dispatch(EventEnum::CoinGetInGame);
  EXPECT_TRUE(hud->coin->activeSelf());
  EXPECT_EQ(hud->coinText->text(), "+3");
  playFor(0.3);
  scores->getCoinNum = 5;
  EventCenter::Dispatch(EventEnum::CoinGetInGame);
  playFor(0.4);
  EXPECT_TRUE(hud->coin->activeSelf()) << "0.7 s after the first pickup, 0.4 s after the second";
  EXPECT_EQ(hud->coinText->text(), "+5") << "the run's total";
  // The second pickup at 0.3 s moves the hiding from 0.5 to 0.8 s. The checks at 0.7 and 0.85 s
  // lie on either side of that.
  playFor(0.15);
  EXPECT_FALSE(hud->coin->activeSelf());

  EventCenter::Dispatch(EventEnum::ChangeAddScoreUI, std::string("40"));
  // Sent straight after the added score, whose display is shorter than the coin's: still there
  // after 0.05 s and gone after 0.15 s. The two must not share a timer, or the coin would change
  // how long the score stays.
  EventCenter::Dispatch(EventEnum::CoinGetInGame);
  EXPECT_EQ(hud->addScore->text(), "+40");
  playFor(0.05);
  EXPECT_TRUE(hud->addScore->object().activeSelf()) << "a coin does not cut the added score short";
  playFor(0.1);
  EXPECT_FALSE(hud->addScore->object().activeSelf());
}

TEST_F(RunPagesTest, HeartsGoOldestFirstAndARebuildFollowsTheHitPoints) {
  loadGame(2);
  auto* row = hud->hppar->getComponent<HPPar>();
  ASSERT_NE(row, nullptr);
  player->hp = 1;
  // The number is the change in hearts, and 0 asks for a rebuild from the player's hit points.
  EventCenter::Dispatch(EventEnum::HPUI, 0);
  ASSERT_EQ(row->hpAnims.size(), 1u);
  // Held apart from the row, because a lost heart leaves the list at once while its object is
  // still shown for the loss animation.
  const engine::Ref<engine::Animator> oldest = row->hpAnims[0];
  player->hp = 3;  // the sender of a grant raises the hit points
  EventCenter::Dispatch(EventEnum::HPUI, 2);
  ASSERT_EQ(row->hpAnims.size(), 3u);
  EXPECT_EQ(row->hpAnims[0].get(), oldest.get()) << "granted hearts go after the others";
  EXPECT_EQ(row->hp, 3);
  const engine::Ref<engine::Animator> second = row->hpAnims[1];
  const engine::Ref<engine::Animator> newest = row->hpAnims[2];

  player->hp = 1;
  // The two oldest leave the front of the list, so the heart at index 2 moves to index 0. The list
  // is right immediately and the objects follow within half a second.
  EventCenter::Dispatch(EventEnum::HPUI, -2);
  EXPECT_EQ(row->hp, 1);
  ASSERT_EQ(row->hpAnims.size(), 1u);
  EXPECT_EQ(row->hpAnims[0].get(), newest.get());
  EXPECT_TRUE(oldest->object().activeSelf()) << "the loss plays before the heart goes";
  playFor(0.5);
  EXPECT_FALSE(oldest->object().activeSelf());
  EXPECT_FALSE(second->object().activeSelf());
  EXPECT_TRUE(newest->object().activeSelf());

  player->hp = 0;
  // Two are taken from the one that is left. The count must stop at 0 and the list must not be
  // read past its end.
  EventCenter::Dispatch(EventEnum::HPUI, -2);  // more lost than shown
  EXPECT_EQ(row->hp, 0);
  EXPECT_TRUE(row->hpAnims.empty());
  playFor(0.5);
  EXPECT_FALSE(newest->object().activeSelf());

  player->hp = 2;
  EventCenter::Dispatch(EventEnum::HPUI, 0);
  EXPECT_EQ(row->hp, 2);
  ASSERT_EQ(row->hpAnims.size(), 2u);
  int shown = 0;
  // Only active children are counted, because hearts lost earlier may still hang under the row as
  // hidden objects.
  for (size_t i = 0; i < row->object().childCount(); ++i) shown += row->object().child(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2) << "a rebuild shows exactly the hit points";
}

TEST_F(RunPagesTest, AnEffectsSwitchFlipsAndSavesAtOnceAndTakesNoPressWhileItsKnobMoves) {
  loadGame(2);
  playFor(0.3);
  views->CloseStartInit();
  views->OpenVib();
  playFor(0.25);
  engine::SceneObject& panel = named("VibPage/Panel");
  EXPECT_EQ(engine::ui::rectOf(panel).anchoredPosition().y, 0.0f);
  EXPECT_TRUE(named("VibPage/Side").activeSelf());
  // The setting is a function and not a stored value, so it reads the configuration anew after
  // each press.
  struct Case {
    const char* row;
    std::function<bool()> setting;
  };
  const Case cases[] = {{"VibPage/Panel/HitEffect/Btn", [this] { return config->IsHitEffict(); }},
                        {"VibPage/Panel/ScreenShake/Btn", [this] { return config->IsScreenVibration(); }}};
  for (const Case& c : cases) {
    engine::SceneObject& button = named(c.row);
    auto* knob = button.find(sliderBtn::SLIDER)->getComponent<engine::ui::Slider>();
    ASSERT_FALSE(c.setting()) << c.row;
    EXPECT_EQ(knob->value(), 0.0f) << "the knob starts at the saved setting";
    button.getComponent<engine::ui::Button>()->press();
    EXPECT_TRUE(c.setting()) << "saved at once";
    button.getComponent<engine::ui::Button>()->press();
    EXPECT_TRUE(c.setting()) << "a press while the knob moves is not taken";
    // Twenty steps of 0.05 at 0.01 s apart take 0.2 s, so the knob is about half-way after 0.1 s
    // and has arrived when the next 0.25 s are over. Only then is another press taken.
    playFor(0.1);
    EXPECT_GT(knob->value(), 0.0f);
    EXPECT_LT(knob->value(), 1.0f) << "0.05 every 0.01 s";
    playFor(0.25);
    EXPECT_EQ(knob->value(), 1.0f);
    button.getComponent<engine::ui::Button>()->press();
    EXPECT_FALSE(c.setting()) << "pressed twice: back as it was";
    playFor(0.35);
    EXPECT_EQ(knob->value(), 0.0f);
  }
  press("comfirm");
  EXPECT_TRUE(views->IsOpen(Page::Start));
  EXPECT_FALSE(views->IsOpen(Page::Effects));
  playFor(0.25);
  // The panel slides between y 0 when open and -160 when closed, and the page counts as closed
  // before the slide has finished.
  EXPECT_EQ(engine::ui::rectOf(panel).anchoredPosition().y, -160.0f);
  EXPECT_FALSE(named("VibPage/Side").activeSelf());
}

TEST_F(RunPagesTest, TheEffectsPageGoesOverToTheSteeringPageAndMarksIt) {
  loadGame(2);
  bool marked = false;
  auto* effects = named("VibPage").getComponent<sliderBtn>();
  // The page knows the marking only as this callback. It is replaced after the load, so that the
  // scene's own setup cannot overwrite the test's.
  effects->lroo = [&marked] { marked = true; };
  views->OpenVib();
  press("offOpen");
  EXPECT_TRUE(marked);
  EXPECT_TRUE(views->IsOpen(Page::Steering));
  EXPECT_FALSE(views->IsOpen(Page::Effects));
}

TEST_F(RunPagesTest, TheRolePageShowsTheRunsBonusesAndGoesBackToTheStartPage) {
  loadGame(2);
  playFor(0.3);
  press("RoleBtn");
  EXPECT_TRUE(views->IsOpen(Page::RolePage));
  EXPECT_FALSE(views->IsOpen(Page::Start));
  // The page builds up by animation: the panel slides, the values and buttons grow and the bar
  // fills. The exact end values hold only once these are done.
  playFor(0.35);
  EXPECT_EQ(engine::ui::rectOf(named("RolePage/UserPar")).anchoredPosition().y, 0.0f);
  EXPECT_EQ(named("RolePage/UserPar/Pars").transform().localScale().x, 1.0f);
  EXPECT_EQ(named("RolePage/UserPar/Btns").getComponent<engine::ui::Image>()->fillAmount(), 1.0f);
  EXPECT_EQ(named("RolePage/UserPar/Btns/weapon").transform().localScale().x, 1.0f);
  EXPECT_EQ(named("RolePage/UserPar/Btns/Cloth").transform().localScale().x, 1.0f);
  EXPECT_EQ(engine::ui::rectOf(named("RolePage/buffs")).anchoredPosition().x, -102.1f);
  // Added up from the player's own numbers, so the check holds whatever bonuses are set.
  const std::string hearts = std::to_string(player->AddHP() + player->AddHPBuff());
  EXPECT_EQ(named("RolePage/UserPar/Pars/Hp/Value").getComponent<engine::ui::Text>()->text(), hearts);
  EXPECT_EQ(named("RolePage/UserPar/Pars/Score/Value").getComponent<engine::ui::Text>()->text(), "100%");
  EXPECT_EQ(named("RolePage/UserPar/Pars/Coin/Value").getComponent<engine::ui::Text>()->text(), "100%");
  // Switched on by hand, since a marker that was off from the start would not show that going back
  // clears it.
  named("RolePage/UserPar/Pars/Coin/AddImg").setActive(true);
  press("RoleBack");
  EXPECT_FALSE(named("RolePage/UserPar/Pars/Coin/AddImg").activeSelf()) << "the markers are cleared";
  EXPECT_TRUE(views->IsOpen(Page::Start));
  EXPECT_FALSE(views->IsOpen(Page::RolePage));
  playFor(0.35);
  EXPECT_EQ(named("RolePage/UserPar/Pars").transform().localScale().x, 0.0f);
  EXPECT_EQ(engine::ui::rectOf(named("RolePage/buffs")).anchoredPosition().x, -222.0f);
}

TEST_F(RunPagesTest, TheSteeringButtonOpensTheSteeringPageOverTheStartPage) {
  loadGame(2);
  ASSERT_TRUE(named("lrvi/lrSpeed").activeSelf());
  EXPECT_TRUE(named("lrvi/RoleBtn").activeSelf());
  playFor(0.3);
  press("lrSpeed");
  EXPECT_TRUE(views->IsOpen(Page::Steering));
  // The page takes the place of the start page, which stops being open within the same press.
  EXPECT_FALSE(views->IsOpen(Page::Start));
}

TEST_F(RunPagesTest, TheDragHintShowsWhileAMachineHoldsTheCarAndItsArrowsSlide) {
  loadGame(2);
  startRun();
  player->hp = 2;  // a car on its last heart gets no hint
  auto* hint = named("CarDragTip").getComponent<CarDragTip>();
  auto* group = named("CarDragTip").getComponent<engine::ui::CanvasGroup>();
  EXPECT_EQ(group->alpha, 0.0f);
  // Held at its own x, the car is at distance 0 from the machine, far inside the 1.7 that would
  // let it go, so only the explicit release below ends the hold.
  car->RoleToColli(car->transform().position().x);
  playFor(0.25);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(hint->transform().localScale().x, 1.0f);
  // The offset has been moving since the hint opened, so its travel is measured from here: 0.5 s
  // at 0.5 a second gives 0.25, with room for a frame or two.
  const float at = named("CarDragTip/arrowR").getComponent<engine::ui::RawImage>()->uvRect().x;
  playFor(0.5);
  EXPECT_NEAR(named("CarDragTip/arrowR").getComponent<engine::ui::RawImage>()->uvRect().x - at, 0.25f, 0.02f)
      << "0.5 offset units a second";
  car->UnRoleToColli();
  playFor(0.25);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(hint->isMoveOff);
}

TEST_F(RunPagesTest, TheSkillEffectsRootKeepsTheShieldAtVeryLowQuality) {
  loadGame(2);
  engine::SceneObject* effects = GameScriptNodeManager::Instance()->skilleff.get();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(car->jianwu.get(), nullptr);
  EXPECT_EQ(&car->jianwu->object(), effects->find("blockEff")) << "the shield is the effect that stays";
  // The wind effect is switched off and the shield is kept. The check above ties the shield the
  // car uses to the child looked up by name, so both must keep meaning the same object.
  GameScriptNodeManager::Instance()->SetLow();
  EXPECT_TRUE(effects->find("blockEff")->activeSelf());
  EXPECT_FALSE(car->WindParticle->object().activeSelf());
}

TEST(TopParTest, TheTestSuffixGoesFromNamesLongerThanIt) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The suffix has six characters and a name must be longer to lose it: "a(test)" with seven
  // becomes "a", while "(test)" alone stays, as it would leave an empty title. At the front of a
  // name it is left in place.
  for (const Case c : {Case{"Song(test)", "Song"}, Case{"a(test)", "a"}, Case{"(test)", "(test)"},
                       Case{"Song", "Song"}, Case{"(test)Song", "(test)Song"}}) {
    EXPECT_EQ(TopPar::ShownName(c.name), c.shown) << c.name;
  }
}

}  // namespace
