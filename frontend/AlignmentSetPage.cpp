/*
 * Runs the alignment page: a line moves down the track while a test clip plays, and the player
 * shifts a marker in whole steps. onCreate measures the rest positions and derives the line's
 * speed from the clip's length, and the other methods depend on those numbers. onEnable pauses the
 * song and loads the saved steps, addBtn and subBtn change them through ShowOffset, and
 * OnBtnConfirm saves them and gives the sound back to the song.
 */
#include "frontend/AlignmentSetPage.h"

#include "core/ConfigCenter.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr std::string_view kLog = "hall";
}

int AlignmentSetPage::StepsOf(float seconds) {
  // Infinities are caught here as well as NaN, since neither can be rounded to a step.
  if (!std::isfinite(seconds)) {
    engine::log::warn(kLog, "saved alignment offset is not a number; 0 is used");
    return 0;
  }
  // Rounding to the nearest step absorbs float error: 0.2 s gives 10. A saved 0.9 s gives 45,
  // which is held at 25 and logged.
  const long rounded = std::lround(seconds / kStepSeconds);
  const int steps = static_cast<int>(std::clamp<long>(rounded, kMinSteps, kMaxSteps));
  if (steps != rounded) engine::log::warn(kLog, "saved alignment offset {} is out of range; {} steps used", seconds, steps);
  return steps;
}

std::string AlignmentSetPage::TimeText(int steps) {
  return fmt::format("{:.2f}s", static_cast<double>(steps) * static_cast<double>(kStepSeconds));
}

void AlignmentSetPage::onCreate() {
  if (!source.alive()) source = object().getComponent<engine::AudioSource>();
  if (engine::AudioSource* s = source.get()) clip = s->clip();
  if (engine::ui::RectTransform* l = line.get()) {
    basePos = l->anchoredPosition();
    baseY = basePos.y;
    stopY = l->size().y - (baseBg.get() ? baseBg->size().y : 0.0f);
  }
  // The marker and both bars are measured before ShowOffset first changes them, so later offsets
  // are applied to these rests and do not add up.
  if (engine::ui::RectTransform* marker = pLine.get()) markerBase_ = marker->anchoredPosition();
  if (engine::ui::RectTransform* u = pLineU.get()) barUBase_ = u->sizeDelta().y;
  if (engine::ui::RectTransform* b = pLineB.get()) barBBase_ = b->sizeDelta().y;
  const double length = clip ? clip->lengthSeconds() : 0.0;
  hasClip_ = length > 0.0;
  if (!hasClip_) {
    engine::log::warn(kLog, "alignment test clip {}; the line stays still", clip ? "has no length" : "is missing");
    offsetV = {0, 0};
    return;
  }
  // Speed is travel over clip length, as a positive amount that onUpdate subtracts: 800 units in a
  // 4 s clip give 200 units per second.
  offsetV = {0, (baseY - stopY) / static_cast<float>(length)};
}

void AlignmentSetPage::onEnable() {
  if (engine::ui::RectTransform* l = line.get()) l->setAnchoredPosition(basePos);
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  if (engine::AudioSource* s = source.get(); s && hasClip_) {
    // The clip must not loop by itself: onUpdate waits for it to stop before it restarts the sound
    // and the line together.
    s->setLoop(false);
    s->play();
  }
  if (engine::SceneObject* mark = lineClone.get()) {
    mark->destroy();
    // Dropping the reference makes the next LineClone() build a new mark instead of reusing the
    // one just destroyed.
    lineClone = {};
  }
  steps_ = StepsOf(ConfigCenter::Instance()->Alignment_offset());
  ShowOffset();
}

void AlignmentSetPage::onUpdate() {
  engine::ui::RectTransform* l = line.get();
  engine::AudioSource* s = source.get();
  if (!l || !s || !hasClip_) return;
  glm::vec2 pos = l->anchoredPosition();
  // A new round needs both the line at the bottom and the clip ended, so whichever finishes first
  // waits for the other or, in the line's case, runs on with the sound.
  if (pos.y <= stopY && !s->isPlaying()) {
    pos = basePos;
    s->play();
  }
  if (s->isPlaying() || pos.y > stopY) pos -= offsetV * world().time().deltaTime();
  l->setAnchoredPosition(pos);
}

void AlignmentSetPage::addBtn() {
  if (steps_ >= kMaxSteps) return;
  ++steps_;
  ShowOffset();
}

void AlignmentSetPage::subBtn() {
  if (steps_ <= kMinSteps) return;
  --steps_;
  ShowOffset();
}

// The marker sits `steps` step heights above its rest; the bar below it grows by what the bar
// above loses.
void AlignmentSetPage::ShowOffset() {
  // With a step height of 5, 10 steps raise the marker by 50, lengthen pLineB by 50 and shorten
  // pLineU by 50; negative steps do the reverse.
  const float rise = StepHeight() * static_cast<float>(steps_);
  if (engine::ui::Text* t = timeUI.get()) t->setText(TimeText(steps_));
  if (engine::ui::RectTransform* marker = pLine.get()) marker->setAnchoredPosition(markerBase_ + glm::vec2(0, rise));
  if (engine::ui::RectTransform* b = pLineB.get()) b->setSizeDelta({b->sizeDelta().x, barBBase_ + rise});
  if (engine::ui::RectTransform* u = pLineU.get()) u->setSizeDelta({u->sizeDelta().x, barUBase_ - rise});
}

// Leaves a mark on the track where the line is now. The first call creates it with the line's
// colour and rectangle, and later calls only move it.
void AlignmentSetPage::LineClone() {
  engine::ui::RectTransform* l = line.get();
  engine::ui::RectTransform* track = baseBg.get();
  if (!l || !track) return;
  if (!lineClone.alive()) {
    engine::SceneObject& mark = engine::ui::createElement(world(), "LineClone", track->object());
    auto& image = mark.addComponent<engine::ui::Image>();
    if (auto* lineImage = l->object().getComponent<engine::ui::Image>()) image.setColor(lineImage->color());
    image.raycastTarget = false;
    engine::ui::RectTransform& rect = engine::ui::rectOf(mark);
    rect.set(l->anchorMin(), l->anchorMax(), l->pivot(), l->anchoredPosition(), l->sizeDelta());
    lineClone = &mark;
  }
  engine::SceneObject& mark = *lineClone;
  mark.transform().setLocalScale(glm::vec3(1.0f));
  engine::ui::RectTransform& rect = engine::ui::rectOf(mark);
  rect.setAnchoredPosition3D(l->anchoredPosition3D());
  // The position is copied first, then the left and right edges are set flush with the anchors
  // while the vertical offsets are kept.
  rect.setOffsetMin({0, rect.offsetMin().y});
  rect.setOffsetMax({0, rect.offsetMax().y});
}

void AlignmentSetPage::OnBtnConfirm() {
  ConfigCenter::Instance()->Alignment_offset(offset());
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioUnPause();
  if (engine::AudioSource* s = source.get()) s->stop();
  object().setActive(false);
}
