// The run's steering page as the game builds it: opened from the start page, its confirm and
// close save the offset, hand it to the car and return to the start page; the effects button
// goes on to the effects page; the saved offset scales how far a drag steers.
#include "core/SavedPrefs.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/LRoffset.h"
#include "gameplay/Role.h"
#include "scenes/game/GameSceneBuilder.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using gameplay_testing::RunFixture;
using Page = GameUIManager::Page;

// Writes the page events it hears, in order.
struct PageJournal : engine::Behaviour {
  // Cleared before each step under test, so a comparison covers just that step's events and their
  // order.
  std::vector<EventEnum> seen;
  // The event is a template argument, so each registration in loadGame records its own value and
  // the payload is never read.
  template <EventEnum E>
  void on(const EventPayload&) {
    seen.push_back(E);
  }
};
using Events = std::vector<EventEnum>;

class SteeringPageTest : public RunFixture {
 protected:
  // Returns void because the ASSERT macros need it. The pointers are filled here rather than in
  // SetUp, so each test calls this first.
  void loadGame() {
    world().registerScene("Game", [](engine::World& w, engine::Scene&) { scenes::game::buildGame(w); });
    ASSERT_TRUE(world().loadScene("Game"));
    runFor(0.3);  // the start page opens 0.2 s in
    views = GameUIManager::Instance();
    ASSERT_NE(views, nullptr);
    car = Role::Instance();
    ASSERT_NE(car, nullptr);
    steering = world().findFirst<LRoffset>();
    ASSERT_NE(steering, nullptr);
    // Subscribed once the start page has opened, so that opening stays out of the journal.
    journal = &world().createObject("PageJournal").addComponent<PageJournal>();
    EventCenter::AddListener(EventEnum::OpenLR, {journal, &PageJournal::on<EventEnum::OpenLR>});
    EventCenter::AddListener(EventEnum::CloseLR, {journal, &PageJournal::on<EventEnum::CloseLR>});
    EventCenter::AddListener(EventEnum::OpenInit, {journal, &PageJournal::on<EventEnum::OpenInit>});
    EventCenter::AddListener(EventEnum::CloseInit, {journal, &PageJournal::on<EventEnum::CloseInit>});
    EventCenter::AddListener(EventEnum::OpenVib, {journal, &PageJournal::on<EventEnum::OpenVib>});
  }
  // What the start page's steering button does.
  void openFromStartPage() {
    // The order matters: opening before closing gives OpenLR then CloseInit, the sequence the
    // first test compares.
    views->OpenLR();
    views->CloseStartInit();
    // Long enough for the dialog to reach full scale; the pop-in test below finds it there after
    // the same 0.4 s.
    runFor(0.4);
  }
  // The page's second child. It is switched on and off with the page, while the page object itself
  // keeps the LRoffset.
  [[nodiscard]] engine::SceneObject& content() const { return *steering->object().child(1); }

  GameUIManager* views = nullptr;
  Role* car = nullptr;
  LRoffset* steering = nullptr;
  PageJournal* journal = nullptr;
};

TEST_F(SteeringPageTest, ConfirmAndCloseSaveTheOffsetHandItToTheCarAndReturnToTheStartPage) {
  loadGame();
  using Press = engine::Ref<engine::ui::Button> LRoffset::*;
  // A pointer to member lets one loop press either button on the same page.
  struct Case {
    const char* name;
    Press button;
    float slider;
    float offset;
  };
  // The offset is linear in the slider, with zero in the middle: (0.25 - 0.5) * 48 = -12 and (0.75
  // - 0.5) * 48 = 12. The signs differ, so the second pass cannot succeed on what the first one
  // saved.
  for (const Case& c : {Case{"comfirm", &LRoffset::comfirm, 0.25f, -12}, Case{"close", &LRoffset::close, 0.75f, 12}}) {
    journal->seen.clear();
    openFromStartPage();
    EXPECT_EQ(journal->seen, (Events{EventEnum::OpenLR, EventEnum::CloseInit})) << c.name;
    EXPECT_TRUE(content().activeSelf()) << c.name;
    EXPECT_TRUE(views->goups[Page::Steering]->interactable) << c.name;

    steering->slider->setValue(c.slider);
    EXPECT_FLOAT_EQ(steering->offset, c.offset) << c.name;
    journal->seen.clear();
    (steering->*c.button)->press();
    EXPECT_EQ(journal->seen, (Events{EventEnum::CloseLR, EventEnum::OpenInit})) << c.name;
    // 99 is the fallback for an absent key and equals neither offset, so a save that did not
    // happen shows up.
    EXPECT_FLOAT_EQ(core::SavedPrefs::of(world()).getEncFloat("rlspeed", 99), c.offset) << c.name;
    EXPECT_FLOAT_EQ(car->rl_speed, Role::kBaseRlSpeed + c.offset) << "the car has it at once: " << c.name;
    EXPECT_EQ(views->currentOpenView, ViewCode::StartUI) << c.name;
    EXPECT_TRUE(views->IsOpen(Page::Start)) << c.name;
    EXPECT_FALSE(views->IsOpen(Page::Steering)) << c.name;
    EXPECT_FALSE(content().activeSelf()) << c.name;
    // The content goes inactive at once, but the group's alpha is only checked after this time for
    // the fade.
    runFor(0.3);
    EXPECT_EQ(views->goups[Page::Steering]->alpha, 0.0f) << c.name;
  }
}

TEST_F(SteeringPageTest, TheEffectsButtonGoesOnToTheEffectsPageWithoutSaving) {
  loadGame();
  openFromStartPage();
  // Moves the offset away from its start, so a save made by mistake would replace the 99 read
  // below.
  steering->slider->setValue(1.0f);
  journal->seen.clear();
  steering->openViCloseLr->press();
  EXPECT_EQ(journal->seen, (Events{EventEnum::CloseLR, EventEnum::OpenVib}));
  EXPECT_FALSE(views->IsOpen(Page::Steering));
  EXPECT_FLOAT_EQ(core::SavedPrefs::of(world()).getEncFloat("rlspeed", 99), 99) << "nothing saved";
}

TEST_F(SteeringPageTest, OpeningPopsTheDialogInUnlessComingBackFromTheEffectsPage) {
  loadGame();
  engine::SceneObject& dialog = *content().child(0);
  // The flag is set by hand for each pass, standing for the way back from the effects page. Each
  // opening must use it up, or the next opening from the start page would skip the pop-in.
  for (const bool fromEffects : {false, true}) {
    steering->isVi = fromEffects;
    views->OpenLR();
    // Read before any frame runs: 0 is the first step of the pop-in, 1 means the dialog was shown
    // at full size straight away.
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, fromEffects ? 1.0f : 0.0f) << fromEffects;
    EXPECT_FALSE(steering->isVi) << "cleared by the opening";
    runFor(0.4);
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1.0f) << fromEffects;
    views->CloseLR();
    runFor(0.3);
  }
}

TEST_F(SteeringPageTest, TheSavedOffsetScalesHowFarADragSteers) {
  loadGame();
  // Must exist before the loop, since the warning for the value 100 is raised inside it.
  engine::log::Capture log{engine::log::Level::Warn};
  struct Case {
    float saved;
    float factor;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The factor doubles for every 24 of offset: 24 * 2^(offset / 24). So -24 gives 12, 24 gives 48
  // and 12 gives 24 * sqrt(2), about 33.94. A saved 100 is cut to 24 and gives 48; a NaN counts as
  // 0 and gives 24.
  for (const Case& c : {Case{0, 24}, Case{-24, 12}, Case{24, 48}, Case{-12, 24 / std::sqrt(2.0f)},
                        Case{12, 24 * std::sqrt(2.0f)}, Case{100, 48}, Case{nan, 24}}) {
    config->Rl_speed_offset(c.saved);
    // Makes the car take up the offset just written, without going through the page.
    car->ChangeRLspeed();
    EXPECT_NEAR(car->SteerFactor(), c.factor, 1e-4f) << c.saved;
    // Back to the middle, so the target read below comes from this drag alone.
    car->TargetX = 0;
    EventCenter::Dispatch(EventEnum::OnDragInput, 0.05f);
    // With the factor 48, a drag of 0.05 moves the target by 2.4.
    EXPECT_NEAR(car->TargetX, 0.05f * c.factor, 1e-4f) << c.saved;
    // The autopilot's drag for one unit follows the same factor.
    EXPECT_NEAR(Autopilot::DragPixels(0, 1, 540, 100, car->SteerFactor()), 540 / c.factor, 1e-3f) << c.saved;
  }
  EXPECT_TRUE(log.contains("saved steering offset 100 is out of range; 24 used"));
}

}  // namespace
