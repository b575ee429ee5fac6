#pragma once
// Child lookups, get-or-add of components and the show/hide of a panel.
#include "engine/scene/SceneObject.h"

#include <string_view>

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Vantor::Extend {

class TamrelExtentionMethod {
 public:
  TamrelExtentionMethod() = delete;

  template <class T>
  static T& GetOrAddComponent(engine::SceneObject& t) {
    return t.getOrAddComponent<T>();
  }
  // Get-or-add on the child FindChildTransform finds; nullptr (warned) when there is none.
  template <class T>
  static T* GetOrAddComponentInChildren(engine::SceneObject& t, std::string_view childName);

  // The first active object of obj's subtree (obj included), depth first, named childName;
  // nullptr with the warning "<obj>里找不到名为<childName>的子对象" when there is none.
  [[nodiscard]] static engine::Transform* FindChildTransform(engine::SceneObject& obj, std::string_view childName);
  // The same over objects with a rectangle.
  [[nodiscard]] static engine::ui::RectTransform* FindChildRectTransform(engine::SceneObject& obj,
                                                                         std::string_view childName);

  // A canvas group on the object, shown and live when on_off, else transparent and inert; the
  // object stays active when on_off or active.
  static void PanelAppearance(engine::SceneObject& t, bool on_off, bool active);
  static void AddLocalScaleX(engine::Transform& t, float value);
};

template <class T>
T* TamrelExtentionMethod::GetOrAddComponentInChildren(engine::SceneObject& t, std::string_view childName) {
  engine::Transform* child = FindChildTransform(t, childName);
  return child ? &child->object().getOrAddComponent<T>() : nullptr;
}

}  // namespace Vantor::Extend
