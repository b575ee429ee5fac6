#pragma once
// Mesh effects: components that rewrite the mesh of the Graphic on their object after it is
// built. Changing an effect, or enabling or disabling it, asks the graphic for a rebuild.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine::ui {

class BaseMeshEffect : public Component, public MeshModifier {
 public:
  [[nodiscard]] Graphic* graphic() const { return getComponent<Graphic>(); }
  // Asks the graphic for a mesh rebuild.
  void setVerticesDirty() const;

 protected:
  void onEnable() override { setVerticesDirty(); }
  void onDisable() override { setVerticesDirty(); }
};

// A copy of the mesh drawn under it, moved by effectDistance in effectColor.
class Shadow : public BaseMeshEffect {
 public:
  [[nodiscard]] Color effectColor() const { return effectColor_; }
  void setEffectColor(Color color);
  [[nodiscard]] glm::vec2 effectDistance() const { return effectDistance_; }
  void setEffectDistance(glm::vec2 distance);
  [[nodiscard]] bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void setUseGraphicAlpha(bool on);

  void modifyMesh(UiMesh& mesh) override;

  // For each vertex in [start, end): appends an unchanged copy at the end, then moves the
  // vertex by (x, y) and gives it `color` (its alpha scaled by the vertex's alpha when asked).
  static void applyShadow(std::vector<UiVertex>& vertices, Color32 color, size_t start, size_t end, float x, float y,
                          bool useGraphicAlpha);

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  glm::vec2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

// Four shadows, one towards each diagonal, under the original.
class Outline : public Shadow {
 public:
  void modifyMesh(UiMesh& mesh) override;
};

}  // namespace engine::ui
