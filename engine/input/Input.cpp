/*
 * Turns each frame's platform events into touch, mouse, key and text state that stays readable
 * until the next beginFrame(). That call first ages the old state, then replays held-back lifts,
 * then applies the new events through apply(), which routes mouse and finger events alike into
 * press, move and release. touches_ and fingers_ share indices, so they must grow and shrink
 * together. Event order matters, since a resize changes how later positions are flipped.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine::input {

using platform::WindowEvent;
using platform::WindowEventType;

void Input::beginFrame(const std::vector<WindowEvent>& events) {
  ++frame_;
  // Runs backwards so that an erase shifts only entries already visited. Both vectors lose the
  // same index, which keeps each finger paired with its touch.
  for (size_t i = touches_.size(); i-- > 0;) {
    const TouchPhase phase = touches_[i].phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      touches_[i].phase = TouchPhase::Stationary;
      touches_[i].deltaPosition = glm::vec2(0.0f);
    }
  }
  down_.clear();
  up_.clear();
  text_.clear();
  scrollDelta_ = glm::vec2(0.0f);

  // Lifts held back from the previous frame come first, in their original order.
  std::vector<WindowEvent> pending;
  // Swapped into a local list because apply() may push to deferred_ while we iterate. By now the
  // touches concerned are Stationary, so their lifts go through.
  pending.swap(deferred_);
  for (const WindowEvent& event : pending) apply(event);
  for (const WindowEvent& event : events) apply(event);
}

const Touch* Input::findTouch(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return &t;
  }
  return nullptr;
}

// With a height of 960, a platform y of 100 becomes 860.
glm::vec2 Input::flip(glm::vec2 p) const { return {p.x, static_cast<float>(windowSize_.y) - p.y}; }

Touch* Input::touchFor(std::int64_t platformId, bool mouse) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    // There is one mouse pointer, so its platform id is ignored; a finger must match by id.
    if (fingers_[i].mouse == mouse && (mouse || fingers_[i].platformId == platformId)) return &touches_[i];
  }
  return nullptr;
}

// An ended touch keeps its id until the next beginFrame() removes it, so no two touches in the
// list share one. While the mouse holds 0, the first real finger gets 1.
int Input::freeFingerId(bool mouse) const {
  if (mouse) return 0;
  for (int id = 0;; ++id) {
    if (!findTouch(id)) return id;
  }
}

void Input::press(std::int64_t platformId, bool mouse, glm::vec2 position) {
  if (touchFor(platformId, mouse)) return;  // a repeated down for a finger already down
  if (!multiTouch_ && !touches_.empty()) return;
  if (mouse && findTouch(0)) return;  // finger 0 is taken by a real touch
  Touch t;
  t.fingerId = freeFingerId(mouse);
  t.position = position;
  t.startPosition = position;
  t.phase = TouchPhase::Began;
  t.fromMouse = mouse;
  touches_.push_back(t);
  fingers_.push_back({platformId, mouse});
}

void Input::move(std::int64_t platformId, bool mouse, glm::vec2 position) {
  Touch* t = touchFor(platformId, mouse);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return;
  if (position == t->position) return;
  // Moves add up within a frame: steps of 3 and 4 pixels report a delta of 7.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that lands and moves in one frame stays Began, so the start of the gesture is not
  // hidden; its delta still shows the movement.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::release(const WindowEvent& event, std::int64_t platformId, bool mouse, bool cancelled) {
  Touch* t = touchFor(platformId, mouse);
  if (!t) return;
  if (t->phase == TouchPhase::Began) {
    // The whole event is kept, so the next frame replays it through apply(). If the touch is
    // cancelled in the meantime, it has been removed by then and the replayed lift finds nothing
    // to do.
    deferred_.push_back(event);  // let Began be seen for one frame
    return;
  }
  t->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
}

void Input::apply(const WindowEvent& event) {
  switch (event.type) {
    case WindowEventType::Resized:
      // A zero size is ignored, keeping the last usable height for flip().
      if (event.size.x > 0 && event.size.y > 0) windowSize_ = event.size;
      break;
    case WindowEventType::FocusLost:
      // Fingers and keys held while the window loses focus never report their release.
      for (Touch& t : touches_) {
        // A touch that already ended this frame keeps its normal ending.
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Cancelled;
      }
      // Every held key gets a key-up edge, so code waiting for keyUp() is not left hanging.
      for (const std::string& k : held_) up_.insert(k);
      held_.clear();
      break;
    case WindowEventType::MouseDown:
      mousePresent_ = true;
      mousePosition_ = flip(event.position);
      // Mouse events made from a touch are skipped, as the finger events report the same contact
      // and it would count twice.
      if (event.button == 0 && !event.fromTouch) press(0, true, mousePosition_);
      break;
    case WindowEventType::MouseMove:
      if (event.fromTouch) break;
      mousePresent_ = true;
      mousePosition_ = flip(event.position);
      move(0, true, mousePosition_);
      break;
    case WindowEventType::MouseUp:
      mousePosition_ = flip(event.position);
      if (event.button == 0 && !event.fromTouch) {
        // The lift may carry a newer position than the last move, so it is applied before the
        // touch ends.
        move(0, true, mousePosition_);
        release(event, 0, true, false);
      }
      break;
    case WindowEventType::FingerDown:
      press(event.finger, false, flip(event.position));
      break;
    case WindowEventType::FingerMove:
      move(event.finger, false, flip(event.position));
      break;
    case WindowEventType::FingerUp:
      move(event.finger, false, flip(event.position));
      release(event, event.finger, false, false);
      break;
    case WindowEventType::KeyDown:
      // Auto-repeat must not raise further key-down edges while a key is held.
      if (event.key.empty() || event.repeat) break;
      if (!held_.contains(event.key)) down_.insert(event.key);
      held_.insert(event.key);
      break;
    case WindowEventType::KeyUp:
      if (event.key.empty()) break;
      held_.erase(event.key);
      up_.insert(event.key);
      break;
    case WindowEventType::TextInput:
      text_ += event.text;
      break;
    default:
      break;
  }
}

}  // namespace engine::input
