#pragma once
// This frame's touches, keys and typed text, built from the platform's event list.
//
// Positions are window pixels with the origin at the bottom-left corner, y up (the platform
// reports y down; we flip it with the window height). The UI's screen space is the same, so a
// canvas converts them to its own units with its scale factor.
//
// Touch phases follow one finger across frames: Began on the frame it lands, Moved on frames
// it moved, Stationary on frames it did not, then Ended (or Cancelled) for exactly one frame.
// A finger that lands and lifts within one frame still reports Began first; its Ended waits
// for the next frame. The left mouse button is finger 0; real touches take the lowest free id.
#include "engine/platform/WindowEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the last frame
  glm::vec2 startPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  bool fromMouse = false;
};

class Input {
 public:
  // Starts a frame: ended touches go away, the others turn stationary, key edges and text
  // clear; then the events are applied in order.
  void beginFrame(const std::vector<platform::WindowEvent>& events);

  void setWindowSize(glm::ivec2 size) { windowSize_ = size; }
  [[nodiscard]] glm::ivec2 windowSize() const { return windowSize_; }

  // --- touches -------------------------------------------------------------------------------
  [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
  [[nodiscard]] const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
  [[nodiscard]] const Touch* findTouch(int fingerId) const;
  // Off: only the first finger down is reported; further fingers are ignored until it lifts.
  void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  [[nodiscard]] bool multiTouchEnabled() const { return multiTouch_; }

  // --- mouse ---------------------------------------------------------------------------------
  [[nodiscard]] glm::vec2 mousePosition() const { return mousePosition_; }
  [[nodiscard]] bool mousePresent() const { return mousePresent_; }
  // Wheel or trackpad scroll this frame (y up is away from the user).
  [[nodiscard]] glm::vec2 scrollDelta() const { return scrollDelta_; }
  void addScroll(glm::vec2 delta) { scrollDelta_ += delta; }

  // --- keys (names as the platform gives them: "Escape", "A", "Return", "Backspace") --------
  [[nodiscard]] bool keyDown(std::string_view name) const { return down_.contains(std::string(name)); }
  [[nodiscard]] bool key(std::string_view name) const { return held_.contains(std::string(name)); }
  [[nodiscard]] bool keyUp(std::string_view name) const { return up_.contains(std::string(name)); }
  [[nodiscard]] bool anyKeyDown() const { return !down_.empty(); }

  // UTF-8 text typed this frame.
  [[nodiscard]] const std::string& text() const { return text_; }

  [[nodiscard]] std::uint64_t frame() const { return frame_; }

 private:
  struct Finger {
    std::int64_t platformId = 0;
    bool mouse = false;
  };

  void apply(const platform::WindowEvent& event);
  [[nodiscard]] glm::vec2 flip(glm::vec2 windowPosition) const;
  void press(std::int64_t platformId, bool mouse, glm::vec2 position);
  void move(std::int64_t platformId, bool mouse, glm::vec2 position);
  void release(const platform::WindowEvent& event, std::int64_t platformId, bool mouse, bool cancelled);
  Touch* touchFor(std::int64_t platformId, bool mouse);
  int freeFingerId(bool mouse) const;

  glm::ivec2 windowSize_{540, 960};
  std::vector<Touch> touches_;
  std::vector<Finger> fingers_;  // parallel to touches_
  std::vector<platform::WindowEvent> deferred_;
  bool multiTouch_ = true;
  glm::vec2 mousePosition_{0.0f};
  bool mousePresent_ = false;
  glm::vec2 scrollDelta_{0.0f};
  std::set<std::string, std::less<>> down_, held_, up_;
  std::string text_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::input
