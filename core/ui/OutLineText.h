#pragma once
// A two-layer outline for text: the mesh drawn offset by the shadow's own distance in its
// colour, then offset by `distance` in `color`, then unchanged on top (three times the
// triangle-list vertices). Works in a pooled list sized once to three times the mesh, so a
// rebuild allocates no new list.
#include "engine/render/Color.h"
#include "engine/ui/MeshEffects.h"

#include <glm/vec2.hpp>

class OutLineText : public engine::ui::Shadow {
 public:
  [[nodiscard]] engine::Color Color() const { return color; }
  // Changes only for a different value (squared difference at least 1e-10), then rebuilds.
  void SetColor(engine::Color value);
  [[nodiscard]] glm::vec2 Distance() const { return distance; }
  void SetDistance(glm::vec2 value);

  // Both ask the graphic for a mesh rebuild.
  void SetVerticesDirty() const { setVerticesDirty(); }
  void SetAllDirty() const { setVerticesDirty(); }

  void modifyMesh(engine::ui::UiMesh& mesh) override;

 private:
  engine::Color color = engine::Color::white();
  glm::vec2 distance{1.0f, 1.0f};
};
