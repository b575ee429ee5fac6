#pragma once
// What a component is to the UI walks (layout, batching, hit tests), by its dynamic type. The
// walks meet every component of a UI tree each time a tree changes, and a dynamic_cast to an
// interface per component was most of their cost. A type's roles never change, so they are
// found with casts once per type and then read from a table; only a component that has the
// role is cast.
#include "engine/scene/Component.h"

#include <type_traits>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class LayoutSelfController;
class LayoutSource;
class Mask;
class MeshModifier;
class RaycastFilter;
class RectMask2D;

enum UiRole : unsigned {
  kLayoutSource = 1u << 0,
  kLayoutController = 1u << 1,
  kLayoutSelfController = 1u << 2,
  kGraphic = 1u << 3,
  kRectMask2D = 1u << 4,
  kRaycastFilter = 1u << 5,
  kMeshModifier = 1u << 6,
  kCanvas = 1u << 7,
  kCanvasGroup = 1u << 8,
  kMask = 1u << 9,
};

// The UiRole bits of the component's dynamic type.
[[nodiscard]] unsigned uiRolesOf(const Component& component);

template <class T>
struct UiRoleOf;
template <> struct UiRoleOf<LayoutSource> { static constexpr UiRole value = kLayoutSource; };
template <> struct UiRoleOf<LayoutController> { static constexpr UiRole value = kLayoutController; };
template <> struct UiRoleOf<LayoutSelfController> { static constexpr UiRole value = kLayoutSelfController; };
template <> struct UiRoleOf<Graphic> { static constexpr UiRole value = kGraphic; };
template <> struct UiRoleOf<RectMask2D> { static constexpr UiRole value = kRectMask2D; };
template <> struct UiRoleOf<RaycastFilter> { static constexpr UiRole value = kRaycastFilter; };
template <> struct UiRoleOf<MeshModifier> { static constexpr UiRole value = kMeshModifier; };
template <> struct UiRoleOf<Canvas> { static constexpr UiRole value = kCanvas; };
template <> struct UiRoleOf<CanvasGroup> { static constexpr UiRole value = kCanvasGroup; };
template <> struct UiRoleOf<Mask> { static constexpr UiRole value = kMask; };

// dynamic_cast<T*>, answered from the table for components that are no T.
template <class T>
[[nodiscard]] T* uiCast(Component* component) {
  if ((uiRolesOf(*component) & UiRoleOf<T>::value) == 0) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace engine::ui
