#include "engine/ui/UiRoles.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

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

template <class T>
std::ptrdiff_t offsetOf(const Component& component) {
  const T* found = dynamic_cast<const T*>(&component);
  return found ? reinterpret_cast<const char*>(found) - reinterpret_cast<const char*>(&component) : 0;
}

// The interfaces that are no Component, in the order of TypeFacts::offsets.
constexpr std::array<UiRole, 5> kInterfaces = {kLayoutSource, kLayoutController, kLayoutSelfController,
                                               kRaycastFilter, kMeshModifier};

struct TypeFacts {
  unsigned roles = 0;
  std::array<std::ptrdiff_t, kInterfaces.size()> offsets{};
};

TypeFacts castFacts(const Component& c) {
  TypeFacts facts;
  facts.roles = roleIf<LayoutSource>(c) | roleIf<LayoutController>(c) | roleIf<LayoutSelfController>(c) |
                roleIf<Graphic>(c) | roleIf<RectMask2D>(c) | roleIf<RaycastFilter>(c) | roleIf<MeshModifier>(c) |
                roleIf<Canvas>(c) | roleIf<CanvasGroup>(c) | roleIf<Mask>(c) | roleIf<RectTransform>(c);
  facts.offsets = {offsetOf<LayoutSource>(c), offsetOf<LayoutController>(c), offsetOf<LayoutSelfController>(c),
                   offsetOf<RaycastFilter>(c), offsetOf<MeshModifier>(c)};
  return facts;
}

const TypeFacts& factsOf(const Component& component) {
  // Keyed by the type's identity: a type seen under two type_info objects just has two rows.
  // Per thread, so worlds on other threads need no lock. The walks meet a handful of types over
  // and over, so a small cache of the last type per slot answers most asks before the map.
  struct Recent {
    const std::type_info* type = nullptr;
    const TypeFacts* facts = nullptr;
  };
  thread_local std::array<Recent, 64> recent;
  thread_local std::unordered_map<const std::type_info*, TypeFacts> known;
  const std::type_info* type = &typeid(component);
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type == type) return *slot.facts;
  auto [at, added] = known.try_emplace(type);
  if (added) at->second = castFacts(component);
  slot = {type, &at->second};  // map nodes stay put as the map grows
  return at->second;
}
}  // namespace

unsigned uiRolesOfType(const Component& component) { return factsOf(component).roles; }

std::ptrdiff_t uiInterfaceOffset(const Component& component, UiRole role) {
  for (size_t i = 0; i < kInterfaces.size(); ++i) {
    if (kInterfaces[i] == role) return factsOf(component).offsets[i];
  }
  return 0;
}

}  // namespace engine::ui
