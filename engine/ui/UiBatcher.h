#pragma once
// Draw data for the UI pass: every screen-space canvas, lowest sorting order first, its
// graphics in hierarchy order, vertices in screen pixels (y up). Neighbouring graphics with
// the same texture and clip share a batch. World-space canvases are not drawn by this pass.
//
// The batches are kept between frames. While the UI trees' structure stands still (see
// World::uiRevision) and no canvas group, mask or clip changed, a frame re-submits them;
// a graphic whose mesh, tint or place changed is rewritten in place when its vertex and index
// counts stay; anything else rebuilds them.
#include "engine/render/Color.h"
#include "engine/render/Frame.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectTransform;
struct UiMesh;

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
  // Makes `out` this frame's batches, copied into the storage of the batches it holds (the last
  // frame's): a frame whose batches were kept and did not grow allocates nothing.
  UiBatchStats buildReusing(const std::vector<Canvas*>& canvases, std::vector<render::UiBatch>& out);

  // Canvases drawn on their own (roots and nested ones that override sorting), in drawing order.
  [[nodiscard]] static std::vector<Canvas*> drawRoots(const std::vector<Canvas*>& canvases);
  static void drawRoots(const std::vector<Canvas*>& canvases, std::vector<Canvas*>& out);

  // What the last build did (tests and benchmarks).
  enum class Reuse { Rebuilt, Patched, Kept };
  [[nodiscard]] Reuse lastReuse() const { return lastReuse_; }

  // Everything the kept batches were made from, as the last full build met it.
  struct DrawnGraphic {
    Graphic* graphic = nullptr;
    glm::mat4 toWorld{1.0f};
    Color tint;
    float alpha = 1.0f;
    bool drawn = false;   // false: hidden by alpha, clip or mask, or an empty mesh
    bool hidden = false;  // hidden whatever its mesh (alpha, clip, mask)
    size_t batch = 0;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    size_t firstIndex = 0;
    size_t indexCount = 0;
  };
  struct Root {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    float alpha = 1.0f;
    std::optional<render::Rect> clip;
    bool operator==(const Root&) const = default;
  };
  struct SeenGroup {
    const CanvasGroup* group = nullptr;
    float alpha = 1.0f;
    bool ignoreParents = false;
  };
  struct SeenMask {
    const Mask* mask = nullptr;
    bool showGraphic = true;
  };
  struct SeenClip {
    const RectTransform* rect = nullptr;
    unsigned revision = 0;
    glm::mat4 toWorld{1.0f};
  };
  struct Kept {
    bool valid = false;
    uint64_t revision = 0;
    std::vector<Root> roots;
    std::vector<DrawnGraphic> graphics;
    std::vector<SeenGroup> groups;
    std::vector<SeenMask> masks;
    std::vector<SeenClip> clips;
    std::vector<render::UiBatch> batches;
    UiBatchStats stats;
  };

 private:
  void update(const std::vector<Canvas*>& canvases);
  void rebuild();
  [[nodiscard]] bool unchangedAround() const;
  [[nodiscard]] bool patch(DrawnGraphic& drawn);

  Kept kept_;
  // Batches of earlier builds, emptied, whose storage the next rebuild fills first.
  std::vector<render::UiBatch> spare_;
  std::vector<Canvas*> drawRoots_;
  std::vector<Root> roots_;
  Reuse lastReuse_ = Reuse::Rebuilt;
};

}  // namespace engine::ui
