#pragma once
// Fades and gates a UI subtree. Nested groups multiply their alpha and AND their flags, up to
// and including the first group that ignores its parents.
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct Effective {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // What applies to `object` from the enabled groups on it and its ancestors.
  [[nodiscard]] static Effective evaluate(const SceneObject& object);
  // The same from `object` upwards, folded into `out`.
  static void evaluateFrom(const SceneObject* object, Effective& out);
  // Folds this group into `out` when it counts; true when it cuts off the groups above.
  bool applyTo(Effective& out) const;
};

}  // namespace engine::ui
