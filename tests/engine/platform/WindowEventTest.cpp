/*
 * Builds SDL events by hand, passes each to translateEvent with a fixed window size, and checks
 * the engine event that comes back. No window is opened and no event queue is pumped, so the cases
 * depend only on the fields they set. Each event starts zeroed, then gets its type and the union
 * member belonging to that type. The result is tested like an optional, because some SDL events
 * have no engine counterpart.
 */
#include "engine/platform/WindowEvent.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::platform::translateEvent;
using engine::platform::WindowEventType;

const glm::ivec2 kWindow(540, 960);

SDL_Event windowEvent(Uint8 which, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

TEST(PlatformWindowEvent, WindowStateChanges) {
  const std::pair<SDL_Event, WindowEventType> cases[] = {
      {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEventType::FocusGained},
      {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEventType::FocusLost},
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEventType::Minimized},
      {windowEvent(SDL_WINDOWEVENT_RESTORED), WindowEventType::Restored},
      {windowEvent(SDL_WINDOWEVENT_CLOSE), WindowEventType::Quit},
  };
  for (const auto& [event, type] : cases) {
    const auto got = translateEvent(event, kWindow);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, type);
  }
  // The new size differs from kWindow, so 600 by 800 can only come from data1 and data2 of the
  // event.
  const auto resized = translateEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800), kWindow);
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->size, glm::ivec2(600, 800));
  // A move is not reported to the engine, so the result must be empty.
  EXPECT_FALSE(translateEvent(windowEvent(SDL_WINDOWEVENT_MOVED), kWindow));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(translateEvent(quit, kWindow)->type, WindowEventType::Quit);
}

TEST(PlatformWindowEvent, MouseAndTouch) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_RIGHT;
  down.button.x = 10;
  down.button.y = 20;
  auto got = translateEvent(down, kWindow);
  EXPECT_EQ(got->type, WindowEventType::MouseDown);
  // SDL numbers the right button 3 and the middle one 2, while the engine event uses 2 for right.
  EXPECT_EQ(got->button, 2);
  EXPECT_EQ(got->position, glm::vec2(10, 20));
  EXPECT_FALSE(got->fromTouch);

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // SDL puts this id on mouse events it makes up from touches, and fromTouch has to reflect it.
  motion.motion.which = SDL_TOUCH_MOUSEID;
  motion.motion.x = 5;
  motion.motion.y = 6;
  motion.motion.xrel = -1;
  motion.motion.yrel = 2;
  got = translateEvent(motion, kWindow);
  EXPECT_EQ(got->type, WindowEventType::MouseMove);
  EXPECT_EQ(got->delta, glm::vec2(-1, 2));
  EXPECT_TRUE(got->fromTouch);

  SDL_Event finger{};
  finger.type = SDL_FINGERMOTION;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  finger.tfinger.dx = 0.1f;
  got = translateEvent(finger, kWindow);
  EXPECT_EQ(got->type, WindowEventType::FingerMove);
  EXPECT_EQ(got->finger, 3);
  // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
  // The delta scales the same way, 0.1 * 540 = 54.
  EXPECT_EQ(got->position, glm::vec2(270, 240));
  EXPECT_FLOAT_EQ(got->delta.x, 54);
}

TEST(PlatformWindowEvent, KeysAndText) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.repeat = 1;
  auto got = translateEvent(key, kWindow);
  EXPECT_EQ(got->type, WindowEventType::KeyDown);
  EXPECT_EQ(got->key, "Escape");
  EXPECT_TRUE(got->repeat);

  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_a;
  key.key.repeat = 0;
  got = translateEvent(key, kWindow);
  EXPECT_EQ(got->type, WindowEventType::KeyUp);
  // The name is the upper-case letter, although SDLK_a is the code of the lower-case one.
  EXPECT_EQ(got->key, "A");

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "节", sizeof text.text.text);
  got = translateEvent(text, kWindow);
  EXPECT_EQ(got->type, WindowEventType::TextInput);
  EXPECT_EQ(got->text, "节");
}

}  // namespace
