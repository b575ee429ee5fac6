#pragma once
// The root of a UI tree. A screen-space canvas covers the window: its object sits at the
// window centre, scaled by the scale factor, so that its children are laid out in canvas units
// while world space stays screen pixels (y up, origin bottom-left). Both screen-space modes
// are placed this way; a camera canvas is drawn by the UI pass like an overlay one.
// A world-space canvas keeps the Transform and size that its owner gives it.
//
// A canvas under another canvas is nested: it shares the root's screen and layout pass and,
// unless it overrides sorting, the root's sort order.
#include "engine/scene/Component.h"
#include "engine/ui/CanvasShape.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

class LayoutController;
class LayoutSource;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  [[nodiscard]] RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode);
  [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  [[nodiscard]] bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool on) { overrideSorting_ = on; }
  // The order this canvas draws and is hit-tested in: its own when root or overriding.
  [[nodiscard]] int effectiveSortingOrder() const;

  [[nodiscard]] bool isRootCanvas() const;
  [[nodiscard]] Canvas& rootCanvas();
  [[nodiscard]] const Canvas& rootCanvas() const;

  // Window size in pixels; the UI system sets it every frame.
  void setScreenSize(glm::vec2 pixels);
  [[nodiscard]] glm::vec2 screenSize() const { return rootCanvas().screenSize_; }
  // Canvas units to screen pixels: from the CanvasScaler on this object, else 1.
  [[nodiscard]] float scaleFactor() const;

  [[nodiscard]] RectTransform& rectTransform();

  void markLayoutDirty() {
    if (!inLayout_) layoutDirty_ = true;
  }
  [[nodiscard]] bool layoutDirty() const { return layoutDirty_; }

  // Moves only when a change to the UI trees touched this canvas's subtree (see CanvasShape):
  // what is kept per canvas (layout parts, batches, hit lists) keys on it.
  [[nodiscard]] std::uint64_t shapeVersion() const { return shape_.version(object()); }

  // A canvas object is a UI node even without a RectTransform (a world-space or nested canvas
  // may have none): its shape keys on the node's own revision.
  [[nodiscard]] bool marksUiTree() const override { return true; }

 protected:
  void onCreate() override;

 private:
  friend class LayoutPass;
  void placeRoot();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  glm::vec2 screenSize_{540.0f, 960.0f};
  float appliedScale_ = 0.0f;
  bool layoutDirty_ = true;
  bool inLayout_ = false;
  mutable CanvasShape shape_;
  // The layout parts under this canvas in pass order, as shape version layoutRevision_ found
  // them: the tree is walked again only after it changed.
  std::vector<LayoutSource*> layoutSources_;
  std::vector<LayoutController*> layoutControllers_;
  std::uint64_t layoutRevision_ = UINT64_MAX;
};

}  // namespace engine::ui
