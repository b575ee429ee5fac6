#include "engine/ui/CanvasGroupChain.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRoles.h"

namespace engine::ui {

void CanvasGroupChain::collect(const SceneObject& object) {
  links_.clear();
  object_ = &object;
  revision_ = object.world().uiRevision();
  // Kept: the element up to the topmost object with a RectTransform. Every change on or under a
  // UI node moves the revision; objects above it are read live.
  const SceneObject* top = nullptr;
  for (const SceneObject* node = &object; node; node = node->parent()) {
    if (uiComponent<RectTransform>(*node)) top = node;
  }
  const SceneObject* node = &object;
  if (top) {
    const SceneObject* end = top->parent();
    for (int level = 0; node != end; node = node->parent(), ++level) {
      for (size_t i = 0; i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (auto* group = uiCast<CanvasGroup>(c); group && !group->isDestroying()) links_.push_back({group, level});
      }
    }
  }
  above_ = node;
}

CanvasGroup::Effective CanvasGroupChain::evaluate(const SceneObject& object) {
  // Outside an active tree not every change moves the revision.
  if (!object.activeInHierarchy()) return CanvasGroup::evaluate(object);
  if (&object != object_ || object.world().uiRevision() != revision_) collect(object);
  CanvasGroup::Effective out;
  int level = 0;
  bool stop = false;
  for (const Link& link : links_) {
    if (link.level != level) {
      if (stop) return out;
      level = link.level;
    }
    if (const CanvasGroup* group = link.group.get()) stop = group->applyTo(out) || stop;
  }
  if (stop) return out;
  if (const SceneObject* above = above_.get()) CanvasGroup::evaluateFrom(above, out);
  return out;
}

}  // namespace engine::ui
