/*
 * Each frame has two halves: at most one press is put into a script, then the script's next batch
 * of events, if there is one, goes to the sink. A new press is chosen only once the script is
 * empty, so one press plays out before the screen is judged again. Leaving the result screen
 * clears the frame count and the tapped flag, which arms the next visit.
 */
#include "frontend/ResultAutopilot.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frontend/AwardItem.h"
#include "frontend/AwardPanel.h"
#include "frontend/GameResultScene.h"
#include "frontend/LoadInter.h"
#include "frontend/UnLockAnimPanel.h"

void ResultAutopilot::tap(engine::ui::Button& button, const char* what) {
  auto* rect = button.object().getComponent<engine::ui::RectTransform>();
  if (!rect) return;
  if (const auto* input = world().service<engine::input::Input>()) {
    // A fresh script sized to the window replaces the old one, which loses nothing because
    // onUpdate gets here only when the script is empty.
    script_ = engine::input::ScriptedInput(input->windowSize());
    // The run's steering finger may still be down from the road: lift it first.
    for (int i = 0; i < input->touchCount(); ++i) script_.release(input->touch(i).position, input->touch(i).fingerId);
  }
  const engine::render::Rect area = rect->screenRect();
  // A button at x 100 with width 200 is pressed at x 200.
  const glm::vec2 middle{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
  script_.tap(middle);
  engine::log::info("autopilot", "result: {} pressed at {:.0f}, {:.0f}", what, middle.x, middle.y);
}

void ResultAutopilot::pickAward(AwardPanel& award) {
  if (award.Picks() >= AwardPanel::kPicks) {
    if (award.TipAndBtn) tap(*award.TipAndBtn, "the award panel's confirm");
    return;
  }
  for (const auto& card : award.Items()) {
    auto* button = card ? card->object().getComponent<engine::ui::Button>() : nullptr;
    // Cards already turned are passed over, so repeated calls work through the list one card at a
    // time.
    if (button && !card->Already()) {
      tap(*button, "an award card");
      return;
    }
  }
}

void ResultAutopilot::onUpdate() {
  if (!sink) return;
  if (world().activeSceneName() != "GameResult") {
    frames_ = 0;
    tapped_ = false;
    return;
  }
  // The order of the tests matters: frames are counted only until Next is tapped, and moreRuns is
  // not asked before the settle time is over.
  if (!tapped_ && ++frames_ >= kSettleFrames && moreRuns && moreRuns() && script_.empty()) {
    // A rating page, an award panel or a celebration over the page is dealt with first, as a
    // player would: the rating page closed, three cards turned and confirmed, the celebration
    // closed.
    UnLockAnimPanel* unlock = UnLockAnimPanel::Instance();
    LoadInter* rating = world().findFirst<LoadInter>();
    auto* root = dynamic_cast<Vantor::GameResultScene*>(Vantor::SceneState::Instance());
    AwardPanel* award = root ? root->award_panel.get() : nullptr;
    if (rating && rating->ratePage && rating->ratePage->activeInHierarchy() && rating->CloseBottom && !rating->Closing()) {
      tap(*rating->CloseBottom, "the rating page's close");
    } else if (award && award->Showing()) {
      pickAward(*award);
    } else if (unlock && unlock->Open() && unlock->Close) {
      tap(*unlock->Close, "the celebration's close");
    } else {
      engine::ui::Button* next = root ? root->next.get() : nullptr;
      if (next && next->isInteractable()) {
        tap(*next, "Next");
        // Only Next ends the visit's work; after an overlay's press the flag stays false, so the
        // page is looked at again.
        tapped_ = true;
      }
    }
  }
  if (std::vector<engine::platform::WindowEvent> events = script_.next(); !events.empty()) sink(std::move(events));
}
