#pragma once
// Input for tests and the autopilot: gestures queued as platform events, one list per frame.
// Points are in the same space as Input (window pixels, y up); the events carry window
// pixels y down, so the whole path from platform events to touches is exercised.
#include "engine/platform/WindowEvent.h"

#include <glm/vec2.hpp>

#include <deque>
#include <string>
#include <vector>

namespace engine::input {

class ScriptedInput {
 public:
  explicit ScriptedInput(glm::ivec2 windowSize = {540, 960}) : windowSize_(windowSize) {}

  // Finger (or mouse) down on the next frame, up on the one after.
  void tap(glm::vec2 point, bool mouse = false);
  // Down at `from` on the next frame, then `frames` evenly spaced moves ending at `to`, then
  // up on the frame after the last move. frames < 1 counts as 1.
  void drag(glm::vec2 from, glm::vec2 to, int frames, bool mouse = false);
  // Separate pieces of a gesture, each on the next frame after everything queued so far.
  void press(glm::vec2 point, int finger = 0, bool mouse = false);
  void moveTo(glm::vec2 point, int finger = 0, bool mouse = false);
  void release(glm::vec2 point, int finger = 0, bool mouse = false);
  // Key down on the next frame, up on the one after.
  void keyPress(const std::string& name);
  void type(const std::string& utf8);
  // A frame with no events, so later gestures wait.
  void idle(int frames = 1);

  // This frame's events; an empty list once the script has run out.
  [[nodiscard]] std::vector<platform::WindowEvent> next();
  [[nodiscard]] bool empty() const { return frames_.empty(); }
  [[nodiscard]] size_t pendingFrames() const { return frames_.size(); }

 private:
  platform::WindowEvent pointer(platform::WindowEventType touchType, platform::WindowEventType mouseType,
                                glm::vec2 point, int finger, bool mouse) const;
  void push(platform::WindowEvent event) { frames_.push_back({std::move(event)}); }

  glm::ivec2 windowSize_;
  std::deque<std::vector<platform::WindowEvent>> frames_;
};

}  // namespace engine::input
