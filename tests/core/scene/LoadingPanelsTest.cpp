#include "core/EventCenter.h"
#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "core/scene/PanelBg.h"
#include "core/scene/PanelManager.h"
#include "core/scene/SceneState.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::LoadHallPanel;
using Vantor::NetErrPanel;

class TestRoot : public Vantor::SceneState {
 public:
  TestRoot() : SceneState("LoadHall") {}
  int ticks = 0;
  void startTicking() {
    startRoutine([](TestRoot* self) -> engine::Routine {
      for (;;) {
        ++self->ticks;
        co_await engine::wait::nextFrame();
      }
    }(this));
  }
};

// Counts restarts of the loading sequence.
class RetryEar : public engine::Behaviour {
 public:
  int heard = 0;
  void Hear(const EventPayload&) { ++heard; }
};

// The panels as the builder makes them: a progress panel handed its "Slider" and "sliderValue",
// and an error panel (inactive until it opens) whose first child is the dialog body, holding
// "RetryBtn". Each behaviour is added while its object is inactive, so its parts are handed over
// before its creation runs.
class LoadingPanelsTest : public CoreFixture {
 protected:
  LoadingPanelsTest() {
    engine::SceneObject& canvas = engine::ui::createCanvas(world());
    root = &canvas.addComponent<TestRoot>();

    engine::SceneObject& errorObject = engine::ui::createElement(world(), "NetErr", canvas);
    engine::SceneObject& body = engine::ui::createElement(world(), "Body", errorObject);
    body.transform().setLocalScale({0, 0, 1});
    retry = &engine::ui::createElement(world(), "RetryBtn", body).addComponent<engine::ui::Button>();
    errorObject.setActive(false);
    error = &errorObject.addComponent<NetErrPanel>();
    error->RetryBtn = retry;
    errorObject.setActive(true);
    errorObject.setActive(false);

    engine::SceneObject& panelObject = engine::ui::createElement(world(), "Load", canvas);
    auto& slider = engine::ui::createElement(world(), "Slider", panelObject).addComponent<engine::ui::Slider>();
    auto& value = engine::ui::createElement(world(), "sliderValue", panelObject).addComponent<engine::ui::Text>();
    panelObject.setActive(false);
    panel = &panelObject.addComponent<LoadHallPanel>();
    panel->slider = &slider;
    panel->loadValue = &value;
    panel->neterrpanel = error;
    panelObject.setActive(true);

    EventCenter::AddListener(EventEnum::LoadHall, {&canvas.addComponent<RetryEar>(), &RetryEar::Hear});
    ear = canvas.getComponent<RetryEar>();
    frame();
  }

  float sliderValue() const { return panel->slider->value(); }
  const std::string& label() const { return panel->loadValue->text(); }
  engine::SceneObject& body() const { return *error->object().child(0); }

  TestRoot* root = nullptr;
  LoadHallPanel* panel = nullptr;
  NetErrPanel* error = nullptr;
  engine::ui::Button* retry = nullptr;
  RetryEar* ear = nullptr;
};

TEST_F(LoadingPanelsTest, FindsItsBarAndLabelAndCatchesInputWhileEnabled) {
  EXPECT_TRUE(panel->slider);
  EXPECT_TRUE(panel->loadValue);
  EXPECT_TRUE(panel->object().getComponent<engine::ui::CanvasGroup>()->blocksRaycasts);
  panel->setEnabled(false);
  EXPECT_FALSE(panel->object().getComponent<engine::ui::CanvasGroup>()->blocksRaycasts);
}

TEST_F(LoadingPanelsTest, TheBarCreepsToSeventyPercentThenFillsAndTheLabelFollows) {
  panel->OpenValue();
  frame();
  EXPECT_EQ(label(), "0%");
  runFor(10.0);
  EXPECT_NEAR(sliderValue(), 0.7f, 1e-4f);
  panel->SetValue();
  runFor(0.3);
  EXPECT_FLOAT_EQ(sliderValue(), 1.0f);
  EXPECT_EQ(label(), "100%");
}

TEST_F(LoadingPanelsTest, TheWatchdogOpensTheErrorPanelTwelveSecondsAfterThePanelAppeared) {
  root->startTicking();
  panel->OpenValue();
  // The count started when the panel became active; restarting the bar does not reset it.
  runFor(6.0);
  panel->OpenValue();
  runFor(5.9);
  EXPECT_FALSE(error->object().activeSelf());
  int frames = 0;
  while (!error->object().activeSelf() && frames < 30) {
    frame();
    ++frames;
  }
  ASSERT_TRUE(error->object().activeSelf());
  EXPECT_LE(frames, 7);  // 12 s after the panel's first frame, give or take a frame
  EXPECT_TRUE(panel->isPause);
  EXPECT_EQ(panel->waitTime, 0.0f);

  // The bar freezes, the scene root's routines stop, the dialog pops in over 0.2 s.
  const float frozen = sliderValue();
  const int ticks = root->ticks;
  EXPECT_FALSE(panel->object().getComponent<engine::ui::CanvasGroup>()->blocksRaycasts);
  runFor(0.1);
  EXPECT_GT(body().transform().localScale().x, 0.0f);
  EXPECT_LT(body().transform().localScale().x, 1.0f);
  runFor(0.2);
  EXPECT_FLOAT_EQ(body().transform().localScale().x, 1.0f);
  EXPECT_EQ(sliderValue(), frozen);
  EXPECT_EQ(root->ticks, ticks);
  runFor(20.0);
  EXPECT_EQ(ear->heard, 0);
}

TEST_F(LoadingPanelsTest, RetryShrinksTheDialogThenRestartsLoadingOnce) {
  runFor(12.1);
  ASSERT_TRUE(error->object().activeSelf());
  runFor(0.3);
  retry->onClick.invoke();
  EXPECT_FALSE(error->object().getComponent<engine::ui::CanvasGroup>()->blocksRaycasts);
  runFor(0.1);
  EXPECT_EQ(ear->heard, 0);
  EXPECT_TRUE(body().activeSelf());
  runFor(0.15);
  EXPECT_EQ(ear->heard, 1);
  EXPECT_FALSE(body().activeSelf());
  EXPECT_FALSE(error->object().activeSelf()) << "no veil left over the screen";

  // The next attempt has twelve seconds from the moment the error panel opened.
  panel->OpenValue();
  EXPECT_FALSE(panel->isPause);
  frame();
  EXPECT_EQ(label(), "0%");
}

TEST_F(LoadingPanelsTest, TheErrorPanelRegistersItselfWithThePanelHolder) {
  error->object().setActive(true);
  EXPECT_EQ(Vantor::PanelManager::Instance()->neterr.get(), error);
}

class PanelManagerTest : public CoreFixture {
 protected:
  PanelManagerTest() {
    // Both authored inactive, as the game's templates are.
    world().templates().add("UIPanel/LoadHallPanel", [this](engine::SceneObject& root) {
      root.setActive(false);
      engine::ui::rectOf(root);
      auto& panel = root.addComponent<LoadHallPanel>();
      panel.slider = &engine::ui::createElement(world(), "Slider", root).addComponent<engine::ui::Slider>();
      panel.loadValue = &engine::ui::createElement(world(), "sliderValue", root).addComponent<engine::ui::Text>();
    });
    world().templates().add("UIPanel/NetErrPanel", [this](engine::SceneObject& root) {
      root.setActive(false);
      engine::SceneObject& body = engine::ui::createElement(world(), "Body", root);
      auto& retry = engine::ui::createElement(world(), "RetryBtn", body).addComponent<engine::ui::Button>();
      root.addComponent<NetErrPanel>().RetryBtn = &retry;
    });
    world().templates().add("Prefabs/Other", [](engine::SceneObject&) {});
  }
};

TEST_F(PanelManagerTest, HoldsOneInactiveCopyOfEveryPanelTemplateByName) {
  Vantor::PanelManager& panels = *Vantor::PanelManager::Instance();
  panels.CloseAllPanel();  // before Init: nothing to close
  panels.Init();
  ASSERT_EQ(panels.dictUI.size(), 2u);
  ASSERT_TRUE(panels.dictUI.at("LoadHallPanel"));
  EXPECT_EQ(panels.dictUI.at("LoadHallPanel")->name(), "LoadHallPanel");
  EXPECT_EQ(panels.dictUI.at("LoadHallPanel")->parent(), &panels.object());
  ASSERT_TRUE(panels.loadhall);
  ASSERT_TRUE(panels.neterr);

  // Inactive copies run no watchdog.
  runFor(13.0);
  EXPECT_EQ(panels.loadhall->waitTime, 0.0f);
  EXPECT_FALSE(panels.neterr->object().activeSelf());

  // Showing a copy activates it, which runs its creation: the loading panel finds its bar.
  panels.ShowPanel("LoadHallPanel");
  EXPECT_TRUE(panels.loadhall->object().activeSelf());
  ASSERT_TRUE(panels.loadhall->slider);
  EXPECT_FALSE(panels.loadhall->isPause);
  runFor(1.0);
  EXPECT_GT(panels.loadhall->waitTime, 0.0f) << "the watchdog runs once shown";
  panels.ShowPanel("Unknown");
  panels.ShowPanel("NetErrPanel");
  EXPECT_TRUE(panels.neterr->object().activeSelf());
  panels.CloseAllPanel();
  EXPECT_FALSE(panels.dictUI.at("NetErrPanel")->activeSelf());

  // A second Init starts a new map; the earlier copies stay children of the holder.
  panels.Init();
  EXPECT_EQ(panels.dictUI.size(), 2u);
}

class PanelBgTest : public CoreFixture {};

TEST_F(PanelBgTest, ScalesToItsGrandparentsHeightOverTheReference) {
  engine::SceneObject& screen = engine::ui::createElement(world(), "Screen", world().createObject("Holder"));
  engine::ui::rectOf(screen).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {1080, 2400});
  engine::SceneObject& panel = engine::ui::createElement(world(), "Panel", screen);
  engine::SceneObject& background = engine::ui::createElement(world(), "Bg", panel);
  background.addComponent<Vantor::PanelBg>();
  EXPECT_FLOAT_EQ(background.transform().localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(background.transform().localScale().y, 1.25f);
  EXPECT_FLOAT_EQ(background.transform().localScale().z, 1.0f);

  // Without a grandparent rectangle it is left alone.
  engine::SceneObject& orphan = world().createObject("Orphan");
  orphan.addComponent<Vantor::PanelBg>();
  EXPECT_FLOAT_EQ(orphan.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace core_testing
