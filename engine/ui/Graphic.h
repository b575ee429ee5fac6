#pragma once
// Base of everything the UI draws. A Graphic builds a mesh in its local space when it is
// dirty (its fields changed or its rectangle changed), then runs the mesh modifiers found on
// its object, in component order. Colours are stored per vertex as 8-bit RGBA; the selectable
// tint and canvas-group alpha are applied when the canvas is batched, not baked in.
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/TextureRef.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine::ui {

class Canvas;
class RectTransform;

// A component that rewrites the mesh of the Graphic on its object (shadow, outline, gradient).
class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  virtual void modifyMesh(UiMesh& mesh) = 0;
};

// A component that can refuse a raycast point for its object and its descendants (masks).
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  [[nodiscard]] virtual bool isRaycastLocationValid(glm::vec2 screenPoint) const = 0;
};

class Graphic : public Component {
 public:
  [[nodiscard]] Color color() const { return color_; }
  void setColor(Color color);
  [[nodiscard]] const std::shared_ptr<const render::Material>& material() const { return material_; }
  void setMaterial(std::shared_ptr<const render::Material> material);
  bool raycastTarget = true;

  // The selectable's colour tint, multiplied in at batch time.
  [[nodiscard]] Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  // What the batch multiplies in: the tint, times the "_Glow" strength (0..1) of an emissive
  // material, so a UI glow fades with its strength.
  [[nodiscard]] Color shownTint() const;

  // What the batch samples; white when empty.
  [[nodiscard]] virtual render::TextureRef mainTexture() const { return {}; }
  // mainTexture().id(); the batches compare it for every graphic they place, so a graphic that
  // can tell it without taking a share of the texture overrides it.
  [[nodiscard]] virtual render::ResourceId mainTextureId() const { return mainTexture().id(); }

  // Asks for a rebuild before the next draw or mesh read.
  void setVerticesDirty() { dirty_ = true; }
  void setAllDirty() { dirty_ = true; }
  [[nodiscard]] bool isDirty() const { return dirty_; }
  // The next mesh() rebuilds: dirty, its rectangle changed, or something it reads went stale.
  [[nodiscard]] bool needsRebuild() const;
  // The mesh, rebuilt first when dirty.
  [[nodiscard]] const UiMesh& mesh();
  [[nodiscard]] int rebuildCount() const { return rebuilds_; }

  [[nodiscard]] RectTransform& rectTransform() const;
  [[nodiscard]] Canvas* canvas() const;

  // Draw order within its canvas, set by each walk over the canvas; -1 when not drawn.
  [[nodiscard]] int depth() const { return depth_; }
  void setDepth(int depth) { depth_ = depth; }

  // Whether a screen point may hit this graphic: canvas groups that block raycasts and the
  // raycast filters (masks) on it and its ancestors. The rectangle test is the raycaster's.
  [[nodiscard]] virtual bool raycast(glm::vec2 screenPoint) const;

 protected:
  // Fills the mesh; the default is one quad over the rectangle in the graphic's colour.
  virtual void populateMesh(UiMesh& mesh);
  // True when something the graphic does not hear about (a font atlas) invalidated the mesh.
  [[nodiscard]] virtual bool meshStale() const { return false; }
  void onEnable() override { dirty_ = true; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  std::shared_ptr<const render::Material> material_;
  mutable Ref<RectTransform> rect_;  // looked up once
  UiMesh mesh_;
  bool dirty_ = true;
  unsigned builtRevision_ = ~0u;
  int rebuilds_ = 0;
  int depth_ = -1;
};

}  // namespace engine::ui
