#include "frontend/ResultAutopilot.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frontend/GameResultScene.h"

void ResultAutopilot::onUpdate() {
  if (!sink) return;
  if (world().activeSceneName() != "GameResult") {
    frames_ = 0;
    tapped_ = false;
    return;
  }
  if (!tapped_ && ++frames_ >= kSettleFrames && moreRuns && moreRuns()) {
    auto* root = dynamic_cast<Vantor::GameResultScene*>(Vantor::SceneState::Instance());
    engine::ui::Button* next = root ? root->next.get() : nullptr;
    auto* rect = next ? next->object().getComponent<engine::ui::RectTransform>() : nullptr;
    if (rect && next->isInteractable()) {
      if (const auto* input = world().service<engine::input::Input>()) script_ = engine::input::ScriptedInput(input->windowSize());
      const engine::render::Rect area = rect->screenRect();
      // A finger of its own: the run's steering finger may still be down from the road.
      const glm::vec2 middle{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
      script_.press(middle, kFinger);
      script_.release(middle, kFinger);
      engine::log::info("autopilot", "Next pressed at {:.0f}, {:.0f}", middle.x, middle.y);
      tapped_ = true;
    }
  }
  if (std::vector<engine::platform::WindowEvent> events = script_.next(); !events.empty()) sink(std::move(events));
}
