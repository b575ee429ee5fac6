// Touch phases, finger ids, the mouse as finger 0, keys and text, fed by scripted events.
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::input {
namespace {

// Fixture that plays a script into an Input frame by frame. Tests queue actions on script first,
// and nothing reaches input until frame() is called; some tests skip the script and pass raw
// window events to beginFrame().
class InputFrames : public testing::Test {
 protected:
  Input input;
  // The window is 540 by 960. Script positions have y up while raw window events have y down, so
  // the height of 960 decides the flip.
  ScriptedInput script{{540, 960}};

  void frame() { input.beginFrame(script.next()); }
  // Frames without a touch add nothing, so the result can be shorter than the number of frames.
  std::vector<TouchPhase> phasesOver(int frames) {
    std::vector<TouchPhase> out;
    for (int i = 0; i < frames; ++i) {
      frame();
      if (input.touchCount() > 0) out.push_back(input.touch(0).phase);
    }
    return out;
  }
};

TEST_F(InputFrames, DragRunsThroughEveryPhaseWithDeltas) {
  // Each of these four actions takes a frame of its own, which is why every frame() below sees
  // exactly one phase.
  script.press({100, 100});
  script.idle();
  script.moveTo({130, 80});
  script.release({130, 80});
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).position, glm::vec2(100, 100));  // y up, as scripted
  frame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  frame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // The delta is the new position minus the old one: (130 - 100, 80 - 100) = (30, -20).
  EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(30, -20));
  frame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  // The release happens where the last move ended, so nothing is left to report as movement.
  EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0, 0));
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

// Both events arrive in one frame, yet a touch has one phase per frame. Began is shown first and
// Ended is held back until the next frame, so a very quick tap is not lost.
TEST_F(InputFrames, DownAndUpInOneFrameStillShowsBegan) {
  std::vector<platform::WindowEvent> both(2);
  both[0].type = platform::WindowEventType::FingerDown;
  both[0].position = {10, 950};
  both[1].type = platform::WindowEventType::FingerUp;
  both[1].position = {10, 950};
  input.beginFrame(both);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  // Raw events count y from the top, so 950 in a window 960 high becomes 960 - 950 = 10.
  EXPECT_EQ(input.touch(0).position, glm::vec2(10, 10));
  input.beginFrame({});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  input.beginFrame({});
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, MouseIsFingerZeroAndTouchesTakeFreeIds) {
  script.press({5, 5}, 0, true);
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(input.touch(0).fromMouse);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  // The platform ids 77 and 78 are not passed on. The mouse still holds finger 0, so these touches
  // get the lowest free ids, 1 and 2.
  script.press({50, 50}, 77);
  script.press({60, 60}, 78);
  frame();
  frame();
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.touch(1).fingerId, 1);
  EXPECT_EQ(input.touch(2).fingerId, 2);
  EXPECT_NE(input.findTouch(2), nullptr);
}

TEST_F(InputFrames, MultiTouchOffKeepsOnlyTheFirstFinger) {
  input.setMultiTouchEnabled(false);
  script.press({50, 50}, 1);
  script.press({60, 60}, 2);
  // Two presses take two frames; after both, the second finger must still be missing.
  frame();
  frame();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, glm::vec2(50, 50));
}

TEST_F(InputFrames, FocusLossCancelsHeldFingersAndKeys) {
  script.press({50, 50});
  frame();
  platform::WindowEvent down;
  down.type = platform::WindowEventType::KeyDown;
  down.key = "A";
  platform::WindowEvent lost;
  lost.type = platform::WindowEventType::FocusLost;
  input.beginFrame({down});
  EXPECT_TRUE(input.key("A"));
  input.beginFrame({lost});
  // The cancelled touch stays listed for this frame, so code that follows a finger can see it end.
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Cancelled);
  EXPECT_FALSE(input.key("A"));
  // Losing focus releases the key with a normal up edge, although no KeyUp event came.
  EXPECT_TRUE(input.keyUp("A"));
}

TEST_F(InputFrames, KeysHaveOneFrameEdgesAndTextAccumulates) {
  // The key goes down in the first frame and up in the second; the text arrives in the third and
  // is gone in the fourth.
  script.keyPress("Escape");
  script.type("ab");
  frame();
  EXPECT_TRUE(input.keyDown("Escape"));
  EXPECT_TRUE(input.key("Escape"));
  EXPECT_FALSE(input.keyUp("Escape"));
  frame();
  EXPECT_FALSE(input.keyDown("Escape"));
  EXPECT_FALSE(input.key("Escape"));
  EXPECT_TRUE(input.keyUp("Escape"));
  frame();
  EXPECT_EQ(input.text(), "ab");
  frame();
  EXPECT_EQ(input.text(), "");
}

TEST_F(InputFrames, TapTakesTwoFramesAndResizeChangesTheFlip) {
  // An empty script still yields frames, just without touches.
  EXPECT_EQ(phasesOver(3), (std::vector<TouchPhase>{}));
  script.tap({20, 30});
  EXPECT_EQ(phasesOver(3), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
  platform::WindowEvent resize;
  resize.type = platform::WindowEventType::Resized;
  resize.size = {1080, 1920};
  platform::WindowEvent down;
  down.type = platform::WindowEventType::FingerDown;
  down.position = {0, 1900};
  // The resize comes before the press in the same batch and must already apply to it: 1920 - 1900
  // = 20. With the old height of 960 the result would be -940.
  input.beginFrame({resize, down});
  EXPECT_EQ(input.touch(0).position, glm::vec2(0, 20));
}

}  // namespace
}  // namespace engine::input
