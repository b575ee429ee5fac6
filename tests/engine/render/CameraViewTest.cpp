/*
 * Checks the conversions between world, screen and viewport space, the rays cast from screen
 * points, and the layer mask of a camera. Most cases go out through one function and back through
 * its inverse, on a camera that is moved, turned and given a partial viewport, so that a dropped
 * term shows up. A few fixed points with known pixels pin down the axes and scale, which round
 * trips alone would not catch.
 */
#include "engine/math/Euler.h"
#include "engine/render/CameraView.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using namespace engine::render;

const glm::vec2 kScreen(540, 960);

// Compares by distance, so the tolerance bounds the error of the whole vector and not of each
// component.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                                     << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

CameraView turnedCamera(Projection projection) {
  CameraView camera;
  camera.projection = projection;
  camera.position = {3, 5, -10};
  camera.rotation = engine::quatFromEuler({20, 35, 0});
  // Fractions of the screen as x, y, width, height. The offset and size are uneven, so mixing up
  // the axes or leaving out the offset changes the result.
  camera.viewport = {0.25f, 0.1f, 0.5f, 0.8f};
  return camera;
}

TEST(RenderCameraView, PointAheadLandsInTheMiddle) {
  CameraView camera;
  camera.position = {0, 0, -10};
  const glm::vec3 screen = worldToScreenPoint(camera, kScreen, {0, 0, 0});
  // The middle of 540 by 960 is (270, 480), and z holds the distance ahead of the camera: from -10
  // to 0 is 10.
  expectNear(screen, {270, 480, 10}, 1e-3f, "centre");
  // +x is to the right and +y is up on screen in a left-handed space.
  const glm::vec3 right = worldToScreenPoint(camera, kScreen, {1, 1, 0});
  EXPECT_GT(right.x, 270);
  EXPECT_GT(right.y, 480);
  // The top edge of the view at depth d is d * tan(fov / 2) above the axis.
  const float top = 10.0f * std::tan(glm::radians(30.0f));
  // 10 * tan(30°) is about 5.77, and reaching exactly 1 there means the default vertical field of
  // view is 60 degrees.
  EXPECT_NEAR(worldToViewportPoint(camera, kScreen, {0, top, 0}).y, 1.0f, 1e-4f);
}

TEST(RenderCameraView, WorldScreenViewportRoundTrips) {
  const glm::vec3 points[] = {{0, 0, 0}, {4, -2, 7}, {-6, 9, 30}, {1, 1, 100}};
  for (const auto projection : {Projection::Perspective, Projection::Orthographic}) {
    const CameraView camera = turnedCamera(projection);
    for (const glm::vec3& world : points) {
      const glm::vec3 screen = worldToScreenPoint(camera, kScreen, world);
      expectNear(screenToWorldPoint(camera, kScreen, screen), world, 1e-3f, "screen");
      const glm::vec3 viewport = worldToViewportPoint(camera, kScreen, world);
      expectNear(viewportToWorldPoint(camera, kScreen, viewport), world, 1e-3f, "viewport");
      expectNear(screenToViewportPoint(camera, kScreen, screen), viewport, 1e-4f, "screen->viewport");
    }
  }
}

TEST(RenderCameraView, ViewportRectMapsToItsPixels) {
  const CameraView camera = turnedCamera(Projection::Perspective);
  // The corner is 0.25 * 540 = 135 and 0.1 * 960 = 96. Adding the size, 270 by 768, gives the far
  // corner (405, 864). The depth passes through unchanged.
  expectNear(viewportToScreenPoint(camera, kScreen, {0, 0, 1}), {135, 96, 1}, 1e-3f, "corner");
  expectNear(viewportToScreenPoint(camera, kScreen, {1, 1, 1}), {405, 864, 1}, 1e-3f, "far corner");
  EXPECT_EQ(pixelRect(camera, kScreen), (Rect{135, 96, 270, 768}));
}

TEST(RenderCameraView, ScreenRayPassesThroughThePoint) {
  for (const auto projection : {Projection::Perspective, Projection::Orthographic}) {
    const CameraView camera = turnedCamera(projection);
    const glm::vec3 world(2, 3, 25);
    const glm::vec3 screen = worldToScreenPoint(camera, kScreen, world);
    const Ray ray = screenPointToRay(camera, kScreen, screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane and the closest point to `world` is (almost) `world`.
    EXPECT_NEAR(glm::dot(ray.origin - camera.position, camera.forward()), camera.nearClip, 1e-3f);
    // Length of the projection of the point onto the ray. It works as a distance only because the
    // direction has unit length, and a positive value means the point lies ahead of the origin.
    const float along = glm::dot(world - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    expectNear(ray.point(along), world, 1e-3f, "ray");
    // Orthographic rays are parallel, so the direction is the camera's own wherever the screen
    // point lies.
    if (projection == Projection::Orthographic) expectNear(ray.direction, camera.forward(), 1e-5f, "ortho dir");
  }
}

TEST(RenderCameraView, DegenerateSettingsStayFinite) {
  CameraView camera;
  camera.nearClip = 0;
  camera.farClip = -5;
  camera.fieldOfView = 0;
  camera.viewport = {2, 2, 1, 1};  // entirely off screen
  const glm::vec3 p = worldToScreenPoint(camera, kScreen, {1, 2, 3});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  const Ray ray = screenPointToRay(camera, kScreen, {10, 10, 0});
  EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
  // With no visible area there is no width to height ratio to take, so the aspect falls back to 1.
  EXPECT_EQ(aspect(camera, kScreen), 1.0f);
}

TEST(RenderCameraView, CullingMaskSelectsLayers) {
  CameraView camera;
  camera.cullingMask = (1u << 5) | 1u;
  EXPECT_TRUE(camera.drawsLayer(0));
  EXPECT_TRUE(camera.drawsLayer(5));
  EXPECT_FALSE(camera.drawsLayer(4));
  // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so layers outside 0 to 31 need a
  // plain false.
  EXPECT_FALSE(camera.drawsLayer(32));
  EXPECT_FALSE(camera.drawsLayer(-1));
}

}  // namespace
