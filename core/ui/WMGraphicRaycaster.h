#pragma once
// A raycaster that reports only the top-most graphic under the pointer: of the graphics of its
// canvas that the pointer hits, the one drawn last (greatest depth); on equal depth the first
// in the canvas's order. At most one hit per canvas and pointer.
//
// Screen-space canvases are hit in screen pixels. A world-space canvas is hit through the
// event camera (TargetCamera, else the base raycaster's, kept once found): the pointer becomes
// a ray, graphics beyond the far clip plane are skipped and the hit carries the distance along
// the ray to the graphic's plane. This engine has one display, so the display check passes.
#include "engine/scene/Ref.h"
#include "engine/ui/GraphicRaycaster.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Camera;
}

class WMGraphicRaycaster : public engine::ui::GraphicRaycaster {
 public:
  mutable engine::Ref<engine::Camera> TargetCamera;

  [[nodiscard]] engine::Camera* eventCamera() const override;
  // The canvas on this object, looked up again whenever it is missing.
  [[nodiscard]] engine::ui::Canvas* canvas() const;

  void raycast(const engine::ui::PointerEventData& data, std::vector<engine::ui::RaycastResult>& results) override {
    Raycast(data, results);
  }
  void Raycast(const engine::ui::PointerEventData& eventData, std::vector<engine::ui::RaycastResult>& resultAppendList);

  // The hit test over `foundGraphics` in their order: at most one graphic, the deepest of
  // those that take the point (first wins a tie). `eventCamera` counts for world-space
  // canvases only.
  static void Raycast(const engine::ui::Canvas& canvas, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                      const std::vector<engine::ui::Graphic*>& foundGraphics,
                      std::vector<engine::ui::Graphic*>& results);

 protected:
  void onCreate() override;

 private:
  mutable engine::Ref<engine::ui::Canvas> mCanvas;
  std::vector<engine::ui::Graphic*> m_RaycastResults;  // scratch, kept between calls
};
