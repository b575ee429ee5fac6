/*
 * Drives the loading bar and the timeout that runs beside it. OpenValue and SetValue each replace
 * the tween held in `tw`, while onUpdate, unless paused, adds the frame's time to `waitTime` and
 * redraws the percentage from the slider. Once that time reaches `waitTimeMax`, OpenNetErr shows
 * the error panel and finishes through OnPause. The pause then holds until OpenValue clears
 * `isPause`.
 */
#include "core/scene/LoadHallPanel.h"

#include "core/scene/NetErrPanel.h"
#include "core/scene/SceneState.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <string>

namespace Vantor {
namespace {

// The builder hands the panel its parts; a missing one is a build fault worth a loud line.
void reportMissing(const engine::SceneObject& panel, bool present, std::string_view part) {
  if (!present) engine::log::error("ui", "{} was built without its {}", panel.name(), part);
}

}  // namespace

engine::ui::CanvasGroup& LoadHallPanel::group() { return object().getOrAddComponent<engine::ui::CanvasGroup>(); }

void LoadHallPanel::onCreate() {
  auto& canvasGroup = group();
  canvasGroup.alpha = 1.0f;
  canvasGroup.interactable = true;
  canvasGroup.blocksRaycasts = true;
  object().setActive(true);
  reportMissing(object(), slider.get() != nullptr, "Slider");
  reportMissing(object(), loadValue.get() != nullptr, "sliderValue");
}

void LoadHallPanel::onEnable() { group().blocksRaycasts = true; }

void LoadHallPanel::onDisable() {
  // Looks the group up without creating it, so disabling the panel never adds a component.
  if (auto* canvasGroup = object().getComponent<engine::ui::CanvasGroup>()) canvasGroup->blocksRaycasts = false;
}

void LoadHallPanel::OpenValue() {
  isPause = false;
  // A tween left running would go on writing the slider against the new one.
  tw.kill();
  if (!slider) return;
  slider->setValue(0.0f);
  tw = engine::tween::value(*slider, 0.7f, 10.0f);
}

void LoadHallPanel::SetValue() {
  tw.kill();
  if (!slider) return;
  tw = engine::tween::value(*slider, 1.0f, 0.3f);
}

void LoadHallPanel::OnPause() {
  waitTime = 0.0f;
  isPause = true;
  group().blocksRaycasts = false;
  tw.kill();
  if (SceneState* root = SceneState::Instance()) root->stopAllRoutines();
}

void LoadHallPanel::OpenNetErr() {
  waitTime = 0.0f;
  tw.kill();
  if (neterrpanel) {
    neterrpanel->OnEnter();
  } else {
    engine::log::error("ui", "LoadHallPanel has no error panel to open");
  }
  OnPause();
}

void LoadHallPanel::NetErr(float t) {
  waitTime += t;
  if (waitTime >= waitTimeMax) OpenNetErr();
}

void LoadHallPanel::UpdataUI() {
  if (!slider || !loadValue) return;
  // Adding 0.5 before the floor rounds to the nearest whole percent: 0.346 becomes 34.6, then
  // 35.1, and shows "35%".
  const double percent = std::floor(static_cast<double>(slider->value()) * 100.0 + 0.5);
  loadValue->setText(std::to_string(static_cast<long long>(percent)) + "%");
}

void LoadHallPanel::onUpdate() {
  if (isPause) return;
  NetErr(world().time().deltaTime());
  UpdataUI();
}

}  // namespace Vantor
