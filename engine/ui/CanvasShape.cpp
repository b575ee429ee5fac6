/*
 * Flattens a subtree into a list of numbers to tell real changes of shape from mere moves of the
 * revision. While the revision stands, version() returns at once; otherwise record() refills
 * scratch_ depth first, and only a difference from shape_ gives a new version.
 */
#include "engine/ui/CanvasShape.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRoles.h"

#include <typeinfo>
#include <utility>

namespace engine::ui {

namespace {
// Takes the place of the component count, so an inactive node can't read like an active one.
constexpr std::uintptr_t kInactive = ~std::uintptr_t{0};

std::uintptr_t stateOf(Component& c) {
  std::uintptr_t bits = (c.isActiveAndEnabled() ? 1u : 0u) | (c.enabled() ? 2u : 0u) | (c.isDestroying() ? 8u : 0u);
  if (const auto* canvas = uiCast<Canvas>(&c); canvas && canvas->overrideSorting()) bits |= 4u;
  return bits;
}
}  // namespace

std::uint64_t CanvasShape::version(const SceneObject& root) {
  const std::uint64_t revision = ComponentIndex::uiRevisionOf(root);
  if (revision == revision_) return version_;
  revision_ = revision;
  scratch_.clear();
  record(root);
  if (scratch_ != shape_) {
    // Swapping keeps both buffers' storage for the next comparison.
    std::swap(scratch_, shape_);
    version_ = revision;
  }
  return version_;
}

void CanvasShape::record(const SceneObject& node) {
  scratch_.push_back(reinterpret_cast<std::uintptr_t>(&node));
  // Nothing below an inactive node is recorded, so changes there leave the version alone.
  if (!node.activeInHierarchy()) {
    scratch_.push_back(kInactive);
    return;
  }
  scratch_.push_back(node.componentCount());
  for (size_t i = 0; i < node.componentCount(); ++i) {
    Component& c = *node.component(i);
    // The type as well as the address: a component made where a destroyed one lived.
    scratch_.push_back(reinterpret_cast<std::uintptr_t>(&c));
    scratch_.push_back(reinterpret_cast<std::uintptr_t>(&typeid(c)));
    scratch_.push_back(stateOf(c));
  }
  scratch_.push_back(node.childCount());
  for (size_t i = 0; i < node.childCount(); ++i) record(*node.child(i));
}

}  // namespace engine::ui
