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
#include "engine/scene/ComponentIndex.h"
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
  void setOverrideSorting(bool on);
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

  // Moves with every change the walks over this canvas's subtree (its layout parts, draw list and
  // hit list) can see: an object or component there coming, going, moving, being switched on or
  // off or being destroyed, or a nested canvas's sorting override. What is kept per canvas keys
  // on it. It is the canvas object's own UI revision (ComponentIndex::uiRevisionOf), so a change
  // under another canvas leaves it standing; it only grows, and a canvas made later at the same
  // address never repeats an older one's.
  [[nodiscard]] std::uint64_t shapeVersion() const { return ComponentIndex::uiRevisionOf(object()); }

  // A canvas object is a UI node even without a RectTransform (a world-space or nested canvas
  // may have none): its shape version is the node's own revision.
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
  // The layout parts under this canvas in pass order, as shape version layoutRevision_ found
  // them: the tree is walked again only after it changed.
  std::vector<LayoutSource*> layoutSources_;
  std::vector<LayoutController*> layoutControllers_;
  std::uint64_t layoutRevision_ = UINT64_MAX;
};

}  // namespace engine::ui
