/*
 * Holds a drawable's colour, material and cached mesh, and answers whether a point may hit it.
 * setColor() and setMaterial() only mark the mesh dirty; the work waits for mesh(), which also
 * notices a changed rectangle by comparing revisions. raycast() does not use the mesh and climbs
 * the scene tree instead.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRoles.h"

#include <algorithm>

namespace engine::ui {

void Graphic::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  dirty_ = true;
}

// Glow scales alpha as well as colour: at 0.5 a tint of (1, 1, 1, 0.8) becomes (0.5, 0.5, 0.5,
// 0.4).
Color Graphic::shownTint() const {
  if (!material_ || material_->shader() != render::ShaderId::Emissive) return tint_;
  const float glow = std::clamp(material_->getFloat("_Glow", 1.0f), 0.0f, 1.0f);
  return Color{tint_.r * glow, tint_.g * glow, tint_.b * glow, tint_.a * glow};
}

void Graphic::setMaterial(std::shared_ptr<const render::Material> material) {
  material_ = std::move(material);
  dirty_ = true;
}

// Adds a RectTransform when the object has none, so even const callers can change the object.
RectTransform& Graphic::rectTransform() const {
  if (RectTransform* cached = rect_.get()) return *cached;
  RectTransform& found = object().getOrAddComponent<RectTransform>();
  rect_ = &found;
  return found;
}

Canvas* Graphic::canvas() const { return uiComponentInParent<Canvas>(object()); }

bool Graphic::needsRebuild() const {
  return dirty_ || rectTransform().revision() != builtRevision_ || meshStale();
}

const UiMesh& Graphic::mesh() {
  // Read before the build, so a rectangle that changes during it leaves the revisions unequal and
  // the next call rebuilds.
  const unsigned revision = rectTransform().revision();
  if (dirty_ || revision != builtRevision_ || meshStale()) {
    mesh_.clear();
    populateMesh(mesh_);
    SceneObject& self = object();
    for (size_t i = 0; i < self.componentCount(); ++i) {
      Component* c = self.component(i);
      auto* modifier = uiCast<MeshModifier>(c);
      if (modifier && c->enabled() && !c->isDestroying()) modifier->modifyMesh(mesh_);
    }
    dirty_ = false;
    builtRevision_ = revision;
    ++rebuilds_;
  }
  return mesh_;
}

void Graphic::populateMesh(UiMesh& mesh) {
  const render::Rect r = rectTransform().rect();
  mesh.addRect(r.min(), r.max(), {0, 0}, {1, 1}, color_.to32());
}

bool Graphic::raycast(glm::vec2 screenPoint) const {
  // One climb for both: the canvas groups up to the first that ignores its parents, and the
  // raycast filters up to the root. Both only refuse, so the first refusal answers.
  CanvasGroup::Effective groups;
  bool groupsCut = false;
  for (const SceneObject* node = &object(); node; node = node->parent()) {
    bool cut = false;
    for (size_t i = 0; i < node->componentCount(); ++i) {
      Component* c = node->component(i);
      const unsigned roles = uiRolesOf(*c);
      // applyTo() stands first in the ||, so a second group on the same object is still applied;
      // the cut takes effect from the parent on. Filters above the cut are still asked.
      if (!groupsCut && (roles & kCanvasGroup) != 0) cut = static_cast<const CanvasGroup*>(c)->applyTo(groups) || cut;
      if ((roles & kRaycastFilter) != 0 && c->isActiveAndEnabled() &&
          !uiCast<RaycastFilter>(c)->isRaycastLocationValid(screenPoint)) {
        return false;
      }
    }
    groupsCut = groupsCut || cut;
    if (!groups.blocksRaycasts) return false;
  }
  return true;
}

}  // namespace engine::ui
