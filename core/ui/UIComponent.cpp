/*
 * Supplies cells to a UIList, trying the list's pool before instantiating the template. The typed
 * wrapper passes in the type test and the component lookup, so this code needs no cell type.
 */
#include "core/ui/UIComponent.h"

#include "core/ui/UIList.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

void UIComponent::SetVisible(bool v) { object().setActive(v); }

void UIComponent::RecycleToPool(UIList& listPool) { listPool.RecycleToPool(this); }

UIComponent* UIComponent::CreateInstance(std::string_view path, engine::SceneObject& parent, UIList& uiList,
                                         const std::function<bool(const UIComponent&)>& isType,
                                         const std::function<UIComponent*(engine::SceneObject&)>& find) {
  if (UIComponent* pooled = uiList.GetUIComponent(isType)) return pooled;
  engine::SceneObject* copy = parent.world().instantiate(path, &parent);
  if (!copy) {
    engine::log::error("uilist", "no cell template at \"{}\"", path);
    return nullptr;
  }
  UIComponent* cell = find(*copy);
  if (!cell) {
    engine::log::error("uilist", "the cell template \"{}\" lacks the cell component", path);
    // Without this the unusable copy would stay under the parent, since the caller only gets null.
    copy->destroy();
  }
  return cell;
}
