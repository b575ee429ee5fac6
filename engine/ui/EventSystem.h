#pragma once
// Turns this frame's touches into UI events, once per frame in the input stage, after
// engine/input/Input has taken the platform events. One per World.
//
// Per pointer, in this order: raycast (every Raycaster in the world; the first hit wins),
// press (pointer down, else the nearest click handler takes the press; the nearest drag
// handler gets initialize-potential-drag), enter/exit, drag (begin once the pointer has moved
// dragThreshold pixels from the press; a drag on another object than the pressed one cancels
// the click), release (pointer up, click when released over the pressed object and no other
// object took the drag, drop, end drag), scroll. Then the selected object gets its update.
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {
class World;
namespace input {
class Input;
}
}  // namespace engine

namespace engine::ui {

class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  void process(const input::Input& input);

  // Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10.0f;
  // Presses closer together than this on one object count up clickCount.
  double multiClickTime = 0.3;

  // Every hit under a point, best first.
  void raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

  [[nodiscard]] SceneObject* selectedObject() const { return selected_.get(); }
  void setSelectedObject(SceneObject* object);
  [[nodiscard]] const input::Input* input() const { return input_; }

  // The object under the pointer with this id, or null.
  [[nodiscard]] SceneObject* hoveredObject(int pointerId) const;
  [[nodiscard]] bool isPointerOverObject(int pointerId) const { return hoveredObject(pointerId) != nullptr; }
  // Stops every pointer: exits, releases and ends drags (a scene change or focus loss).
  void cancelAll();

 private:
  struct Sample {
    int key = 0;  // pointer id: finger id, or -1 for a mouse that hovers without a press
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool pressed = false;
    bool released = false;
    bool cancelled = false;  // the system took the finger away: no click
    bool down = false;
  };

  void processSample(const Sample& s, glm::vec2 scroll);
  void processPress(PointerEventData& data);
  void processRelease(PointerEventData& data);
  void processDrag(PointerEventData& data);
  void updateHover(PointerEventData& data, SceneObject* target);

  World& world_;
  const input::Input* input_ = nullptr;
  std::map<int, PointerEventData> pointers_;
  struct LastPress {
    Ref<SceneObject> object;
    double time = -1.0;
    int count = 0;
  };
  std::map<int, LastPress> lastPress_;  // outlives the pointer, for double taps
  Ref<SceneObject> selected_;
  mutable std::vector<RaycastResult> scratch_;
  std::vector<Sample> samples_;  // process()'s list, kept for its storage
  mutable std::vector<Raycaster*> raycasters_;
};

}  // namespace engine::ui
