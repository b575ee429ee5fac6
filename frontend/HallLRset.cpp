/*
 * Binds the slider once at start and refreshes it on each enable; confirming saves first, then
 * closes.
 */
#include "frontend/HallLRset.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

void HallLRset::onStart() { BindConfirmAndSlider(); }

void HallLRset::onEnable() {
  InitSlider();
  ChangeUI();
  CssIsChange();
}

void HallLRset::OnComfirm() {
  SaveOffset();
  engine::SceneObject* body = object().childCount() > 0 ? object().child(0) : nullptr;
  if (!body) {
    object().setActive(false);
    return;
  }
  // The dialog is switched off only after the shrink ends, and the Ref covers its destruction
  // during that time.
  engine::tween::scale(body->transform(), 0.0f, kCloseSeconds).whenCompleted([self = engine::Ref<HallLRset>(this)] {
    if (HallLRset* dialog = self.get()) dialog->object().setActive(false);
  });
}
