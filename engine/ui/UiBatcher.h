#pragma once
// Draw data for the UI pass: every screen-space canvas, lowest sorting order first, its
// graphics in hierarchy order, vertices in screen pixels (y up). Neighbouring graphics with
// the same texture and clip share a batch. World-space canvases are not drawn by this pass.
#include "engine/render/Frame.h"

#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;

struct UiBatchStats {
  int canvases = 0;
  int graphics = 0;
  int batches = 0;
  std::size_t vertices = 0;
};

class UiBatcher {
 public:
  // Appends this frame's batches for `canvases` (every canvas of the world) to `out`.
  UiBatchStats build(const std::vector<Canvas*>& canvases, std::vector<render::UiBatch>& out);
  UiBatchStats build(World& world, std::vector<render::UiBatch>& out);

  // Canvases drawn on their own (roots and nested ones that override sorting), in drawing order.
  [[nodiscard]] static std::vector<Canvas*> drawRoots(const std::vector<Canvas*>& canvases);
};

}  // namespace engine::ui
