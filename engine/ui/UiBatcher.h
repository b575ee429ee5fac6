#pragma once
// Draw data for the UI pass: every screen-space canvas, lowest sorting order first, its
// graphics in hierarchy order, vertices in screen pixels (y up). Neighbouring graphics with
// the same texture and clip share a batch. World-space canvases are not drawn by this pass.
//
// The batches are kept between frames, per drawn canvas. While a canvas's tree stands still
// (see Canvas::shapeVersion) and no canvas group, mask or clip in it changed, a frame re-submits
// its batches; a graphic whose mesh, tint or place changed is rewritten in place when its vertex
// and index counts stay; anything else rebuilds that canvas. A change to which canvases are drawn
// or how rebuilds them all. The canvases' batches are joined as one walk over all of them would
// have merged them.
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

  // What the last build did (tests and benchmarks): the most that any canvas needed, so the
  // order below matters.
  enum class Reuse { Rebuilt, Patched, Kept };
  [[nodiscard]] Reuse lastReuse() const { return lastReuse_; }
  // The same for one drawn canvas; Rebuilt for one not drawn last time.
  [[nodiscard]] Reuse lastReuse(const Canvas& canvas) const;

  // Everything a canvas's kept batches were made from, as its last rebuild met it. Graphics
  // hidden by a group's alpha, a mask or an empty clip have none.
  struct DrawnGraphic {
    Graphic* graphic = nullptr;
    std::uint32_t worldVersion = 0;  // of its transform (Transform::worldVersion)
    Color tint;
    float alpha = 1.0f;
    bool drawn = false;  // false: an empty mesh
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
  // One drawn canvas.
  struct Kept {
    bool valid = false;
    Root root;
    uint64_t shape = 0;  // Canvas::shapeVersion at the rebuild
    Reuse reuse = Reuse::Rebuilt;  // in the last build
    std::vector<DrawnGraphic> graphics;
    std::vector<SeenGroup> groups;
    std::vector<SeenMask> masks;
    std::vector<SeenClip> clips;
    std::vector<render::UiBatch> batches;
    // Where each of `batches` went in the joined list, so a patch can be written there too.
    struct Placed {
      size_t batch = 0;
      std::uint32_t firstVertex = 0;
      size_t firstIndex = 0;
    };
    std::vector<Placed> placed;
    UiBatchStats stats;
  };

 private:
  void update(const std::vector<Canvas*>& canvases);
  [[nodiscard]] Reuse refresh(Kept& kept, const Canvas& canvas);
  void rebuild(Kept& kept);
  [[nodiscard]] static bool unchangedAround(const Kept& kept);
  [[nodiscard]] bool patch(Kept& kept, DrawnGraphic& drawn);
  void join();

  std::vector<Kept> kept_;  // per drawn canvas, in drawing order
  // The canvases' batches joined: what a build hands out.
  std::vector<render::UiBatch> joined_;
  UiBatchStats stats_;
  // Batches of earlier builds, emptied, whose storage the next rebuild fills first.
  std::vector<render::UiBatch> spare_;
  std::vector<Canvas*> drawRoots_;
  std::vector<Root> roots_;
  Reuse lastReuse_ = Reuse::Rebuilt;
};

}  // namespace engine::ui
