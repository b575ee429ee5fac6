/*
 * Turns one SDL event into a WindowEvent, or into nothing when the game has no use for it.
 * translateEvent() switches on the event type, starts from make(), which sets the type and
 * timestamp, and fills in just the fields that type uses; the rest keep their defaults. No state
 * is kept between calls, and strings are copied, so the result outlives the SDL event.
 */
#include "engine/platform/WindowEvent.h"

#include <SDL.h>

namespace engine::platform {
namespace {

// SDL counts left, middle and right as 1, 2 and 3; here they are 0, 1 and 2. Other buttons keep
// SDL's number, so the first side button stays 4 and 3 is not used.
int buttonIndex(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return sdlButton;
  }
}

WindowEvent make(WindowEventType type, std::uint32_t time) {
  WindowEvent e;
  e.type = type;
  e.timeMs = time;
  return e;
}

}  // namespace

std::optional<WindowEvent> translateEvent(const SDL_Event& event, glm::ivec2 windowSize) {
  switch (event.type) {
    case SDL_QUIT: return make(WindowEventType::Quit, event.quit.timestamp);
    case SDL_WINDOWEVENT: {
      const auto time = event.window.timestamp;
      switch (event.window.event) {
        // SDL sends this for every size change, whether by the user or by code.
        // SDL_WINDOWEVENT_RESIZED accompanies only some of them, and handling both would report
        // one change twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          WindowEvent e = make(WindowEventType::Resized, time);
          e.size = {event.window.data1, event.window.data2};
          return e;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: return make(WindowEventType::FocusGained, time);
        case SDL_WINDOWEVENT_FOCUS_LOST: return make(WindowEventType::FocusLost, time);
        case SDL_WINDOWEVENT_MINIMIZED: return make(WindowEventType::Minimized, time);
        case SDL_WINDOWEVENT_RESTORED: return make(WindowEventType::Restored, time);
        // SDL also sends SDL_QUIT when the last window closes, so one click can yield two Quit
        // events.
        case SDL_WINDOWEVENT_CLOSE: return make(WindowEventType::Quit, time);
        default: return std::nullopt;
      }
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      WindowEvent e = make(event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp,
                           event.button.timestamp);
      e.position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      e.button = buttonIndex(event.button.button);
      // SDL can report one touch both as a finger and as a made-up mouse event; this flag lets a
      // reader ignore the copy.
      e.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
      return e;
    }
    case SDL_MOUSEMOTION: {
      WindowEvent e = make(WindowEventType::MouseMove, event.motion.timestamp);
      e.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      e.delta = {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)};
      e.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
      return e;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const auto type = event.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                        : event.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                     : WindowEventType::FingerMove;
      WindowEvent e = make(type, event.tfinger.timestamp);
      // SDL gives fingers as 0..1 of the window, so x = 0.5 in a 540 wide window becomes 270.
      // Movement scales the same way.
      const glm::vec2 size(windowSize);
      e.position = glm::vec2(event.tfinger.x, event.tfinger.y) * size;
      e.delta = glm::vec2(event.tfinger.dx, event.tfinger.dy) * size;
      e.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
      e.pressure = event.tfinger.pressure;
      return e;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      WindowEvent e =
          make(event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp, event.key.timestamp);
      e.key = SDL_GetKeyName(event.key.keysym.sym);
      // Some keys have no name in the current layout; the name of the physical key stands in for
      // it.
      if (e.key.empty()) e.key = SDL_GetScancodeName(event.key.keysym.scancode);
      e.repeat = event.key.repeat != 0;
      return e;
    }
    case SDL_TEXTINPUT: {
      WindowEvent e = make(WindowEventType::TextInput, event.text.timestamp);
      e.text = event.text.text;
      return e;
    }
    default: return std::nullopt;
  }
}

}  // namespace engine::platform
