/*
 * Both directions share one tween list: closing appends the slides out, and opening stops whatever
 * the list holds before it places the rows and appends the slides in. Rows that are missing or
 * inactive take no slot and no delay, so the visible ones stay evenly spaced in position and time.
 */
#include "frontend/ResultContentAnim.h"

#include "content/MusicCenter.h"
#include "core/EventCenter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "frontend/LittleItem.h"

namespace {

float littlex() {
  const MusicCenter* music = MusicCenter::Instance();
  return music ? music->Littlex() : 159;
}

}  // namespace

void ResultContentAnim::onStart() {
  // The width kept for later resizing is that of the content's parent.
  engine::SceneObject* frame = contentRectTransform ? contentRectTransform->object().parent() : nullptr;
  if (frame) litlen = engine::ui::rectOf(*frame).size().x;
}

void ResultContentAnim::AddEvent() {
  EventCenter::AddListener(EventEnum::CloseResult, {this, &ResultContentAnim::OnClose});
}

void ResultContentAnim::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::CloseResult, {this, &ResultContentAnim::OnClose});
}

void ResultContentAnim::OnClose(const EventPayload&) {
  int a = 0;
  for (const auto& row : littleItemList) {
    engine::ui::RectTransform* rect = row ? row->RectTransform() : nullptr;
    if (!rect || !row->object().activeSelf()) continue;
    // Twice the row's width to the left of the base x: with base 159 and width 300 the row ends at
    // -441.
    const float out = littlex() - 2 * rect->sizeDelta().x;
    tweenList.push_back(engine::tween::anchorPosX(*rect, out, animTime).delay(delayTime * static_cast<float>(a)));
    ++a;
  }
}

void ResultContentAnim::OnBtnClick(bool value) {
  if (!value) return;
  for (auto& tween : tweenList) {
    // Running slides must stop first, since they would go on writing the x that is set below.
    if (tween.isActive()) tween.kill(true);
  }
  tweenList.clear();
  int index = 0;
  for (const auto& row : littleItemList) {
    engine::ui::RectTransform* rect = row ? row->RectTransform() : nullptr;
    if (!rect || !row->object().activeSelf()) continue;
    if (content) {
      row->object().setParent(content.get());
      row->object().setSiblingIndex(index);
    }
    // The third active row has index 2 and sits at y = -70 * 2 - 35 = -175.
    rect->setAnchoredPosition({littlex() - 2 * rect->sizeDelta().x, -kRowHeight * static_cast<float>(index) - kTopGap});
    row->transform().setLocalScale(glm::vec3(1));
    tweenList.push_back(engine::tween::anchorPosX(*rect, -1, animTime).delay(delayTime * static_cast<float>(index)));
    ++index;
  }
  // After the loop index is the number of active rows: three give a height of 245, none leaves
  // just the gap of 35.
  if (contentRectTransform) contentRectTransform->setSizeDelta({litlen, kRowHeight * static_cast<float>(index) + kTopGap});
  if (ScrollRect) ScrollRect->setNormalizedPosition({1, 1});
}
