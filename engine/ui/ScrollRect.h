#pragma once
// Scrolls a content rectangle inside a viewport by dragging (and the wheel). When let go it
// glides on with its velocity, decaying by decelerationRate per second; Elastic content
// springs back inside the viewport's bounds, Clamped content never leaves them. Content is
// expected to be a direct child of the viewport. Motion is on unscaled time, in the
// late-frame stage.
#include "engine/render/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  UiEvent<glm::vec2> onValueChanged;

  [[nodiscard]] RectTransform* content() const { return content_.get(); }
  // Swapping content at run time stops the glide.
  void setContent(RectTransform* content);
  [[nodiscard]] RectTransform* viewport() const;
  void setViewport(RectTransform* viewport) { viewport_ = viewport; }

  [[nodiscard]] glm::vec2 velocity() const { return velocity_; }
  void setVelocity(glm::vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = glm::vec2(0.0f); }
  [[nodiscard]] bool dragging() const { return dragging_; }

  // 0 at the left / bottom, 1 at the right / top of the scroll range.
  [[nodiscard]] glm::vec2 normalizedPosition() const;
  void setNormalizedPosition(glm::vec2 value);
  [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

  void onInitializePotentialDrag(PointerEventData& data) override;
  void onBeginDrag(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;
  void onEndDrag(PointerEventData& data) override;
  void onScroll(PointerEventData& data) override;

 protected:
  void onLateUpdate() override;
  void onDisable() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    [[nodiscard]] glm::vec2 size() const { return max - min; }
  };
  [[nodiscard]] Bounds viewBounds() const;
  [[nodiscard]] Bounds contentBounds() const;
  [[nodiscard]] glm::vec2 calculateOffset(glm::vec2 delta) const;
  [[nodiscard]] glm::vec2 localCursor(glm::vec2 screen) const;
  void setContentPosition(glm::vec2 position);
  void setNormalized(int axis, float value);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  glm::vec2 prevNormalized_{-1.0f};
};

}  // namespace engine::ui
