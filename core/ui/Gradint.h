#pragma once
// A colour gradient over the mesh of the graphic on its object.
//   isMid on:  each quad gets a centre band: `color` along its vertical centre line, blending
//              to the corners' own colours at the left and right edges (six vertices, four
//              triangles per quad). The mesh must be whole quads; any other is left as it is.
//   isMid off: a linear gradient from the first vertex's colour at the bottom (Vertical) or
//              left (Horizontal) to `color` at the top or right. A mesh without extent in
//              that direction keeps the first vertex's colour throughout.
#include "engine/render/Color.h"
#include "engine/ui/MeshEffects.h"

class Gradint : public engine::ui::BaseMeshEffect {
 public:
  enum class Direction : int { Vertical = 0, Horizontal = 1 };

  Direction mDirection = Direction::Vertical;
  engine::Color color = engine::Color::white();
  bool isMid = true;

  void modifyMesh(engine::ui::UiMesh& mesh) override;

 private:
  void centreBand(engine::ui::UiMesh& mesh);
  void linear(engine::ui::UiMesh& mesh);

  std::vector<engine::ui::UiVertex> scratch_;  // kept between rebuilds
  bool warnedShape_ = false;
};
