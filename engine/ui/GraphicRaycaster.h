#pragma once
// Hits the graphics of the canvas on its object: raycast targets whose rectangle holds the
// point and that their canvas groups and masks let through, greatest depth first.
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class Graphic;

class GraphicRaycaster : public Raycaster {
 public:
  bool ignoreReversedGraphics = true;

  [[nodiscard]] Canvas* canvas() const;
  // The camera a pointer over this canvas is projected with: none for screen-space canvases
  // (they are hit in screen pixels), the main camera for a world-space one. The hit test here
  // works in screen pixels; a derived raycaster may project through this camera instead.
  [[nodiscard]] virtual Camera* eventCamera() const;
  void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;

  // The hit test over `graphics` (in drawing order): hits sorted by depth, greatest first,
  // ties in the given order.
  static void raycast(const Canvas& canvas, glm::vec2 point, const std::vector<Graphic*>& graphics,
                      std::vector<Graphic*>& results);

 protected:
  // The canvas's graphics as its shape version graphicsRevision_ found them; the canvas is
  // walked again only after it changed.
  std::vector<Graphic*> graphics_;
  std::uint64_t graphicsRevision_ = UINT64_MAX;
  const Canvas* graphicsCanvas_ = nullptr;
  std::vector<Graphic*> hits_;  // scratch, kept between calls

 private:
  // A hovering pointer is tested against every graphic each frame and misses nearly all: each
  // one's screen box turns it away before the exact test. The box is kept while the graphic's
  // world matrix and rectangle stand still (Transform::worldVersion, RectTransform::revision);
  // any other change to what it reads changes the canvas's tree, which makes the list anew.
  struct Candidate {
    Graphic* graphic = nullptr;
    const RectTransform* rect = nullptr;
    const Transform* transform = nullptr;  // the rect's, held so each test skips the climb to it
    std::uint32_t worldVersion = 0;  // 0: no box yet
    unsigned rectRevision = 0;
    glm::vec2 low{0.0f}, high{0.0f};  // the box, widened
    bool boxed = false;  // false: its local z axis leans into the screen, where no box bounds the test
    // Inline: asked of every candidate on every test, and nearly always answered from the box.
    [[nodiscard]] bool mayHold(glm::vec2 point) {
      if (transform->worldVersion() != worldVersion || rect->revision() != rectRevision) rebox();
      // A NaN box refuses nothing.
      return !boxed || !(point.x < low.x || point.y < low.y || point.x > high.x || point.y > high.y);
    }
    void rebox();
  };
  void hitTest(glm::vec2 point);
  void collectCandidates(Canvas& canvas);
  [[nodiscard]] bool groupsStand() const;
  // Only graphics no canvas group in the canvas blocks: a page kept open but faded out holds most
  // of a canvas's graphics, and Graphic::raycast refuses them all. What decided that is the tree
  // (the shape version) and the groups' blocking fields, compared on each test.
  std::vector<Candidate> candidates_;
  std::vector<bool> blocked_;                   // per graphics_ entry, scratch
  std::vector<SeenRaycastGroup> seenGroups_;
};

}  // namespace engine::ui
