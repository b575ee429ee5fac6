// The immediate-mode overlay: clicks, depth order and batches, without any window.
#include "support/WorldFixture.h"

#include "engine/overlay/ImGuiOverlay.h"
#include "engine/overlay/ImmediateGui.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Draws a box, a button and a label in each GUI pass; tests change its fields between frames. With
// y counted from the top, the button spans x 140 to 440 and y 420 to 470, so (200, 440) lies
// inside it and (10, 10) outside.
class DebugPanel : public Behaviour {
 public:
  int clicks = 0;
  int depth = 0;
  Color color = Color::white();
  gui::Rect rect{140, 420, 300, 50};

 protected:
  void onGui() override {
    gui::setDepth(depth);
    gui::box({0, 0, 100, 100}, color);
    if (gui::button(rect, "Hide")) ++clicks;
    gui::label({10, 10, 200, 40}, "FPS 60", {.fontSize = 30});
  }
};

class Overlay : public testing_support::WorldFixture {
 protected:
  ImGuiOverlay overlay{{}};
  DebugPanel& panel = world.createObject("panel").addComponent<DebugPanel>();

  // Runs one whole frame. The GUI calls made through sendGui must fall between beginFrame, which
  // takes the window size and pointer state, and endFrame, which returns what was drawn.
  std::vector<render::UiBatch> guiFrame(OverlayPointer pointer = {}) {
    frame();
    overlay.beginFrame({540, 960}, 1.0f / 60.0f, pointer);
    world.sendGui();
    return overlay.endFrame();
  }
};

TEST_F(Overlay, AClickIsAPressAndAReleaseInsideTheButton) {
  // Starts with the pointer up, so that the next frame is seen as a fresh press.
  guiFrame({{200, 440}, false});
  guiFrame({{200, 440}, true});
  EXPECT_EQ(panel.clicks, 0) << "a press alone is not a click";
  EXPECT_TRUE(overlay.wantsPointer());
  guiFrame({{200, 440}, false});
  EXPECT_EQ(panel.clicks, 1);
  // The pointer stays up over the button, and the same release must not count twice.
  guiFrame({{200, 440}, false});
  EXPECT_EQ(panel.clicks, 1);
}

TEST_F(Overlay, APressThatStartsOutsideIsNoClick) {
  guiFrame({{10, 10}, true});
  // The held pointer slides onto the button and is released there; where the press began decides.
  guiFrame({{200, 440}, true});
  guiFrame({{200, 440}, false});
  EXPECT_EQ(panel.clicks, 0);
  // Released, and clear of the box, button and label.
  guiFrame({{500, 900}, false});
  EXPECT_FALSE(overlay.wantsPointer());
}

TEST_F(Overlay, LowerDepthDrawsOnTop) {
  DebugPanel& front = world.createObject("front").addComponent<DebugPanel>();
  front.depth = -5;
  front.color = Color{1, 0, 0, 1};
  panel.depth = 10;
  panel.color = Color{0, 0, 1, 1};
  guiFrame();
  const std::vector<render::UiBatch> batches = guiFrame();
  ASSERT_FALSE(batches.empty());
  // Find the last batch touching the box's corner: it must be the front panel's red.
  const render::UiBatch* last = nullptr;
  // Later batches cover earlier ones, so the last one holding either box colour shows which panel
  // is on top.
  for (const auto& batch : batches) {
    for (const auto& v : batch.vertices) {
      if (v.color == Color32{255, 0, 0, 255} || v.color == Color32{0, 0, 255, 255}) last = &batch;
    }
  }
  ASSERT_NE(last, nullptr);
  bool red = false;
  for (const auto& v : last->vertices) red = red || v.color == Color32{255, 0, 0, 255};
  EXPECT_TRUE(red);
}

TEST_F(Overlay, BatchesUseBottomLeftScreenPixels) {
  const std::vector<render::UiBatch> batches = guiFrame();
  ASSERT_FALSE(batches.empty());
  // Without the flip the largest y would be about 470, the button's lower edge.
  float highest = 0.0f;
  for (const auto& batch : batches) {
    for (const auto& v : batch.vertices) highest = std::max(highest, v.position.y);
  }
  // The box at the top of a 960-pixel window reaches y = 960 once flipped.
  EXPECT_NEAR(highest, 960.0f, 0.5f);
}

}  // namespace
}  // namespace engine
