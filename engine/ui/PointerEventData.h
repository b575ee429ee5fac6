#pragma once
// One pointer (a finger, or the mouse as finger 0) as the event system tracks it across
// frames. Positions are screen pixels, y up (the same space as engine/input/Input.h).
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine::ui {

class Graphic;
class Raycaster;

struct RaycastResult {
  Ref<SceneObject> object;
  Raycaster* module = nullptr;
  Graphic* graphic = nullptr;
  float distance = 0.0f;
  glm::vec2 screenPosition{0.0f};
  int index = 0;
  int depth = 0;
  int sortingOrder = 0;

  [[nodiscard]] bool valid() const { return object.alive(); }
};

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  int clickCount = 0;
  double clickTime = -1.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<SceneObject> pointerEnter;
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  Ref<SceneObject> pointerDrag;
  std::vector<Ref<SceneObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
};

}  // namespace engine::ui
