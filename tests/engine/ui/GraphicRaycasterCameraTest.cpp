// The event camera a graphic raycaster names for its canvas.
#include "support/WorldFixture.h"

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

// Switches one canvas through its render modes and checks that its raycaster names the camera
// tagged MainCamera only in world space.
class GraphicRaycasterCameraTest : public testing_support::WorldFixture {};

TEST_F(GraphicRaycasterCameraTest, WorldSpaceCanvasesNameTheMainCamera) {
  SceneObject& canvasObject = createCanvas(world);
  auto& raycaster = canvasObject.addComponent<GraphicRaycaster>();
  SceneObject& cameraObject = world.createObject("Camera");
  auto& camera = cameraObject.addComponent<Camera>();
  cameraObject.setTag("MainCamera");

  EXPECT_EQ(raycaster.eventCamera(), nullptr);  // screen space: hit in pixels
  // A main camera exists by now, yet this mode does not fall back to it: the canvas was given no
  // camera, so the answer is still null.
  canvasObject.getComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(raycaster.eventCamera(), nullptr);
  canvasObject.getComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
  EXPECT_EQ(raycaster.eventCamera(), &camera);

  // With no canvas on the object there is no mode to go by, so the result is null and not the main
  // camera.
  auto& loose = world.createObject("NoCanvas").addComponent<GraphicRaycaster>();
  EXPECT_EQ(loose.eventCamera(), nullptr);
}

}  // namespace
}  // namespace engine::ui
