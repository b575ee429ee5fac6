/*
 * Switches a list slot between showing an item and being free, keeping its index, flag and cell
 * visibility in step. Closing leaves the cell in the slot for reuse, while recycling gives it up;
 * slot state is updated even if the cell has died.
 */
#include "core/ui/UIListElement.h"

#include "core/ui/UIComponent.h"
#include "core/ui/UIList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void UIListElement::OpenRender(int index) {
  Index = index;
  IsRenderer = true;
  if (UIComponent* cell = Com.get()) cell->SetVisible(true);
}

void UIListElement::CloseRender() {
  Index = -1;
  IsRenderer = false;
  if (UIComponent* cell = Com.get()) cell->SetVisible(false);
}

void UIListElement::Recycle(UIList& list) {
  if (UIComponent* cell = Com.get()) list.RecycleToPool(cell);
  Index = -1;
  IsRenderer = false;
  Com.reset();
}

void UIListElement::Anim(float startX, float endX, float animTime) const {
  UIComponent* cell = Com.get();
  if (!cell) return;
  auto& rect = cell->object().getOrAddComponent<engine::ui::RectTransform>();
  // Only x is replaced, so the cell stays on its row.
  rect.setAnchoredPosition({startX, rect.anchoredPosition().y});
  engine::tween::anchorPosX(rect, endX, animTime);
}
