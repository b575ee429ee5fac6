#pragma once
// What a component is to the UI walks (layout, batching, hit tests), by its dynamic type. The
// walks meet every component of a UI tree each time a tree changes, and a dynamic_cast to an
// interface per component was most of their cost. A type's roles never change, so they are
// found with casts once per type and then read from a table; only a component that has the
// role is cast. Each component keeps its own word after the first ask.
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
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
class RectTransform;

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
  kRectTransform = 1u << 10,
};

// The UiRole bits of the component's dynamic type, found by casts once per type.
[[nodiscard]] unsigned uiRolesOfType(const Component& component);

// The UiRole bits of the component's dynamic type: worked out once per component and kept on
// it, with a bit that says the word is filled (a type may have no role at all).
inline constexpr std::uint32_t kUiRolesKnown = 1u << 31;
[[nodiscard]] inline unsigned uiRolesOf(const Component& component) {
  if (component.uiRoleWord == 0) component.uiRoleWord = uiRolesOfType(component) | kUiRolesKnown;
  return component.uiRoleWord & ~kUiRolesKnown;
}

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
template <> struct UiRoleOf<RectTransform> { static constexpr UiRole value = kRectTransform; };

// How far into a component of this dynamic type its interface with `role` (one that is no
// Component: a layout part, a raycast filter, a mesh modifier) sits. The layout of a type never
// changes, so dynamic_cast finds it once per type: the layout walks cast every text and image
// they meet, and a cast to an interface searches the type's whole base graph.
[[nodiscard]] std::ptrdiff_t uiInterfaceOffset(const Component& component, UiRole role);

// dynamic_cast<T*>, answered from the table for components that are no T.
template <class T>
[[nodiscard]] T* uiCast(Component* component) {
  if ((uiRolesOf(*component) & UiRoleOf<T>::value) == 0) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(component);
  } else {
    // The T that dynamic_cast found in the first component of this type, at the same place.
    char* at = reinterpret_cast<char*>(component) + uiInterfaceOffset(*component, UiRoleOf<T>::value);
    return reinterpret_cast<T*>(at);
  }
}

// node.getComponent<T>() for a T with a role: a role word per component instead of a type check
// that compares type names.
template <class T>
[[nodiscard]] T* uiComponent(const SceneObject& node) {
  for (size_t i = 0; i < node.componentCount(); ++i) {
    Component* c = node.component(i);
    if (c->isDestroying()) continue;
    if (T* typed = uiCast<T>(c)) return typed;
  }
  return nullptr;
}

// node.getComponentInParent<T>() the same way.
template <class T>
[[nodiscard]] T* uiComponentInParent(const SceneObject& node) {
  for (const SceneObject* at = &node; at; at = at->parent()) {
    if (T* found = uiComponent<T>(*at)) return found;
  }
  return nullptr;
}

}  // namespace engine::ui
