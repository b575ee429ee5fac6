#include "engine/ui/UiRoles.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine::ui {

namespace {
template <class T>
unsigned roleIf(const Component& component) {
  return dynamic_cast<const T*>(&component) ? UiRoleOf<T>::value : 0u;
}

unsigned castRoles(const Component& c) {
  return roleIf<LayoutSource>(c) | roleIf<LayoutController>(c) | roleIf<LayoutSelfController>(c) |
         roleIf<Graphic>(c) | roleIf<RectMask2D>(c) | roleIf<RaycastFilter>(c) | roleIf<MeshModifier>(c) |
         roleIf<Canvas>(c) | roleIf<CanvasGroup>(c) | roleIf<Mask>(c);
}
}  // namespace

unsigned uiRolesOf(const Component& component) {
  // Keyed by the type's identity: a type seen under two type_info objects just has two rows.
  // Per thread, so worlds on other threads need no lock. The walks meet a handful of types over
  // and over, so a small cache of the last type per slot answers most asks before the map.
  struct Recent {
    const std::type_info* type = nullptr;
    unsigned roles = 0;
  };
  thread_local std::array<Recent, 64> recent;
  thread_local std::unordered_map<const std::type_info*, unsigned> known;
  const std::type_info* type = &typeid(component);
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type == type) return slot.roles;
  auto [at, added] = known.try_emplace(type, 0u);
  if (added) at->second = castRoles(component);
  slot = {type, at->second};
  return at->second;
}

}  // namespace engine::ui
