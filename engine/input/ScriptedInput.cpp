/*
 * Builds a queue of per-frame event lists that next() hands out one at a time, ready for
 * Input::beginFrame(). Each gesture call appends frames at the back, so calls play in the order
 * they were made and never share a frame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine::input {

using platform::WindowEvent;
using platform::WindowEventType;

WindowEvent ScriptedInput::pointer(WindowEventType touchType, WindowEventType mouseType, glm::vec2 point,
                                   int finger, bool mouse) const {
  WindowEvent e;
  e.type = mouse ? mouseType : touchType;
  // The inverse of Input's flip: at height 960, y 860 is sent as 100. Both sides need the same
  // window height for the point to survive the round trip.
  e.position = {point.x, static_cast<float>(windowSize_.y) - point.y};
  e.finger = finger;
  // Input starts and ends a mouse touch only for button 0.
  e.button = 0;
  return e;
}

void ScriptedInput::press(glm::vec2 point, int finger, bool mouse) {
  push(pointer(WindowEventType::FingerDown, WindowEventType::MouseDown, point, finger, mouse));
}
void ScriptedInput::moveTo(glm::vec2 point, int finger, bool mouse) {
  push(pointer(WindowEventType::FingerMove, WindowEventType::MouseMove, point, finger, mouse));
}
void ScriptedInput::release(glm::vec2 point, int finger, bool mouse) {
  push(pointer(WindowEventType::FingerUp, WindowEventType::MouseUp, point, finger, mouse));
}

void ScriptedInput::tap(glm::vec2 point, bool mouse) {
  press(point, 0, mouse);
  release(point, 0, mouse);
}

// Takes frames + 2 frames in all. From x 0 to 100 with 4 frames, the moves land on 25, 50, 75 and
// 100, and the release repeats the end point.
void ScriptedInput::drag(glm::vec2 from, glm::vec2 to, int frames, bool mouse) {
  frames = std::max(frames, 1);
  press(from, 0, mouse);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    moveTo(from + (to - from) * t, 0, mouse);
  }
  release(to, 0, mouse);
}

void ScriptedInput::keyPress(const std::string& name) {
  WindowEvent down;
  down.type = WindowEventType::KeyDown;
  down.key = name;
  push(down);
  WindowEvent up;
  up.type = WindowEventType::KeyUp;
  up.key = name;
  push(up);
}

void ScriptedInput::type(const std::string& utf8) {
  WindowEvent e;
  e.type = WindowEventType::TextInput;
  e.text = utf8;
  push(e);
}

void ScriptedInput::idle(int frames) {
  // A count of zero or less queues nothing.
  for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

std::vector<WindowEvent> ScriptedInput::next() {
  if (frames_.empty()) return {};
  // The list is moved out before its slot is popped. An idle frame also returns an empty list, so
  // use empty() to tell whether the script is over.
  std::vector<WindowEvent> out = std::move(frames_.front());
  frames_.pop_front();
  return out;
}

}  // namespace engine::input
