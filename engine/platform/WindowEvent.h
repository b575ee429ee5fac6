#pragma once
// Window and input events as plain values, so the input system and tests never see SDL.
// Positions are window pixels with the origin at the top-left corner, y down, as the
// window system reports them; fingers are converted to the same pixels.
#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>

union SDL_Event;

namespace engine::platform {

enum class WindowEventType {
  Quit,
  Resized,      // size = new drawable size
  FocusGained,
  FocusLost,
  Minimized,
  Restored,
  MouseDown,    // button: 0 left, 1 middle, 2 right, 3+ others
  MouseUp,
  MouseMove,
  FingerDown,   // finger: id of the touch
  FingerUp,
  FingerMove,
  KeyDown,      // key: the key's name, e.g. "Escape", "A", "Space"; repeat for auto-repeat
  KeyUp,
  TextInput,    // text: UTF-8
};

struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::ivec2 size{0};
  int button = 0;
  std::int64_t finger = 0;
  float pressure = 0.0f;
  bool repeat = false;
  bool fromTouch = false;  // a mouse event the system made up from a touch
  std::string key;
  std::string text;
  std::uint32_t timeMs = 0;
};

// One SDL event as ours, or nothing for events we do not use. `windowSize` turns the
// normalised finger coordinates into pixels.
[[nodiscard]] std::optional<WindowEvent> translateEvent(const SDL_Event& event, glm::ivec2 windowSize);

}  // namespace engine::platform
