#pragma once
// Base of every cell type a UIList shows (the song row is one). It lives on the cell's root
// object; a cell type adds its own fields, which the list owner's fill callback writes.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string_view>

class UIList;

class UIComponent : public engine::Behaviour {
 public:
  // Shows or hides the cell's object.
  void SetVisible(bool v);
  // Hands this cell to `listPool`'s cell pool.
  void RecycleToPool(UIList& listPool);

  // A cell of type T: the first T in `uiList`'s cell pool (taken out of it), else a new copy
  // of the template at the built-in resource path `path` under `parent`. Null (logged) when
  // the template is missing or has no T on its root.
  template <class T>
  static T* CreateInstance(std::string_view path, engine::SceneObject& parent, UIList& uiList) {
    return static_cast<T*>(CreateInstance(
        path, parent, uiList, [](const UIComponent& c) { return dynamic_cast<const T*>(&c) != nullptr; },
        [](engine::SceneObject& root) -> UIComponent* { return root.getComponent<T>(); }));
  }

 private:
  static UIComponent* CreateInstance(std::string_view path, engine::SceneObject& parent, UIList& uiList,
                                     const std::function<bool(const UIComponent&)>& isType,
                                     const std::function<UIComponent*(engine::SceneObject&)>& find);
};
