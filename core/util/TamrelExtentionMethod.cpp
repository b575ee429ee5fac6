/*
 * Searches a scene subtree for an active object by name, and sets panel visibility and scale. Both
 * public lookups pass through findOrWarn, which runs the recursive findActive and logs a miss;
 * they differ only in the test a name match must also pass. Results aren't cached, so each lookup
 * walks the tree again.
 */
#include "core/util/TamrelExtentionMethod.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Vantor::Extend {

namespace {

// An inactive object ends its whole branch. A name match that accept rejects does not stop the
// walk: its descendants and later siblings are still tried.
engine::SceneObject* findActive(engine::SceneObject& at, std::string_view name,
                                const std::function<bool(engine::SceneObject&)>& accept) {
  if (!at.activeInHierarchy()) return nullptr;
  if (at.name() == name && accept(at)) return &at;
  for (size_t i = 0; i < at.childCount(); ++i) {
    if (engine::SceneObject* found = findActive(*at.child(i), name, accept)) return found;
  }
  return nullptr;
}

engine::SceneObject* findOrWarn(engine::SceneObject& obj, std::string_view childName,
                                const std::function<bool(engine::SceneObject&)>& accept) {
  engine::SceneObject* found = findActive(obj, childName, accept);
  if (!found) engine::log::warn("ui", "{}里找不到名为{}的子对象", obj.name(), childName);
  return found;
}

}  // namespace

engine::Transform* TamrelExtentionMethod::FindChildTransform(engine::SceneObject& obj, std::string_view childName) {
  engine::SceneObject* found = findOrWarn(obj, childName, [](engine::SceneObject&) { return true; });
  return found ? &found->transform() : nullptr;
}

engine::ui::RectTransform* TamrelExtentionMethod::FindChildRectTransform(engine::SceneObject& obj,
                                                                         std::string_view childName) {
  // Testing inside the search lets a same-named object without the component be passed over for a
  // later one that has it.
  engine::SceneObject* found = findOrWarn(obj, childName, [](engine::SceneObject& each) {
    return each.getComponent<engine::ui::RectTransform>() != nullptr;
  });
  return found ? found->getComponent<engine::ui::RectTransform>() : nullptr;
}

void TamrelExtentionMethod::PanelAppearance(engine::SceneObject& t, bool on_off, bool active) {
  auto& group = t.getOrAddComponent<engine::ui::CanvasGroup>();
  group.blocksRaycasts = on_off;
  group.interactable = on_off;
  group.alpha = on_off ? 1.0f : 0.0f;
  // Off with active set leaves an invisible object that takes no input but still runs.
  t.setActive(on_off || active);
}

void TamrelExtentionMethod::AddLocalScaleX(engine::Transform& t, float value) {
  glm::vec3 scale = t.localScale();
  scale.x += value;
  t.setLocalScale(scale);
}

}  // namespace Vantor::Extend
