/*
 * Converts points between world, viewport and screen space, and builds the matrices for drawing
 * with the same camera. World points go through view space, where z is the depth in front of the
 * camera, then to -1..1 coordinates, then to 0..1 of the viewport rect, and last to target pixels;
 * the way back runs the same steps in reverse. Both directions and the projection matrix share the
 * field of view clamp and aspect(), so a picked point matches what is drawn there. A change to one
 * of these formulas has to be made in its counterpart too.
 */
#include "engine/render/CameraView.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Near/far that keep the projection invertible whatever a scene sets.
glm::vec2 clipRange(const CameraView& camera) {
  const float nearClip = std::max(camera.nearClip, 1e-4f);
  // Measured from the corrected near value, so near 5 with far 2 gives far 5.001 instead of a
  // reversed range.
  const float farClip = std::max(camera.farClip, nearClip + 1e-3f);
  return {nearClip, farClip};
}

// The point on the camera's ray through viewport (x, y) at view depth z.
glm::vec3 viewPointAt(const CameraView& camera, float cameraAspect, glm::vec2 ndc, float depth) {
  // Without perspective, x and y do not depend on depth.
  if (camera.projection == Projection::Orthographic) {
    const float halfHeight = camera.orthographicSize;
    return {ndc.x * halfHeight * cameraAspect, ndc.y * halfHeight, depth};
  }
  // Half the view height at depth 1: 60 degrees gives about 0.577, so at depth 10 the top edge is
  // 5.77 above the centre. The clamp stays below 180 degrees, where the tangent blows up.
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)) * 0.5f);
  return {ndc.x * tanHalf * cameraAspect * depth, ndc.y * tanHalf * depth, depth};
}

glm::vec3 toWorld(const CameraView& camera, const glm::vec3& view) {
  return camera.position + camera.rotation * view;
}

}  // namespace

Rect pixelRect(const CameraView& camera, glm::vec2 targetSize) {
  const Rect& v = camera.viewport;
  const float x0 = std::clamp(v.x, 0.0f, 1.0f), y0 = std::clamp(v.y, 0.0f, 1.0f);
  // Clamping the edges, not the width, cuts off the part outside the target: x -0.25 with width
  // 0.5 leaves 0 to 0.25, which is 100 pixels of 400.
  const float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f), y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
  return {x0 * targetSize.x, y0 * targetSize.y, std::max(x1 - x0, 0.0f) * targetSize.x,
          std::max(y1 - y0, 0.0f) * targetSize.y};
}

float aspect(const CameraView& camera, glm::vec2 targetSize) {
  const Rect r = pixelRect(camera, targetSize);
  // An empty rect gets 1 so that callers can still divide by the aspect.
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 viewMatrix(const CameraView& camera) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  return glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraView& camera, float cameraAspect) {
  const glm::vec2 range = clipRange(camera);
  if (camera.projection == Projection::Orthographic) {
    const float h = camera.orthographicSize, w = h * cameraAspect;
    // LH matches a camera looking along +z, and NO gives GL's depth range of -1 to 1.
    return glm::orthoLH_NO(-w, w, -h, h, range.x, range.y);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)), cameraAspect,
                               range.x, range.y);
}

glm::vec3 worldToViewportPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& world) {
  // Undoes toWorld(): position first, then rotation.
  const glm::vec3 view = glm::inverse(camera.rotation) * (world - camera.position);
  const float a = aspect(camera, targetSize);
  glm::vec2 ndc;
  if (camera.projection == Projection::Orthographic) {
    ndc = {view.x / (camera.orthographicSize * a), view.y / camera.orthographicSize};
  } else {
    const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)) * 0.5f);
    // A point in the camera plane has no projection; keep it finite.
    const float z = std::abs(view.z) < 1e-6f ? 1e-6f : view.z;
    ndc = {view.x / (z * tanHalf * a), view.y / (z * tanHalf)};
  }
  // Returns the true depth, not the adjusted z. It is negative behind the camera, where a
  // perspective x and y come out mirrored, so check it before using them.
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 viewportToWorldPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& viewport) {
  const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  return toWorld(camera, viewPointAt(camera, aspect(camera, targetSize), ndc, viewport.z));
}

glm::vec3 viewportToScreenPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& viewport) {
  const Rect r = pixelRect(camera, targetSize);
  // Not clamped: a viewport x above 1 lands right of the camera's rect.
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 screenToViewportPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& screen) {
  const Rect r = pixelRect(camera, targetSize);
  // An empty rect yields 0 rather than a division by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
          screen.z};
}

glm::vec3 worldToScreenPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& world) {
  return viewportToScreenPoint(camera, targetSize, worldToViewportPoint(camera, targetSize, world));
}

glm::vec3 screenToWorldPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& screen) {
  return viewportToWorldPoint(camera, targetSize, screenToViewportPoint(camera, targetSize, screen));
}

Ray screenPointToRay(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& screen) {
  const glm::vec3 viewport = screenToViewportPoint(camera, targetSize, screen);
  const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  const float a = aspect(camera, targetSize);
  const float nearClip = clipRange(camera).x;
  const glm::vec3 start = viewPointAt(camera, a, ndc, nearClip);
  // Two depths on the same line of sight give the direction for both projections: perspective rays
  // fan out, orthographic ones all run along the camera's forward axis. Being one unit apart in
  // depth, the points never coincide, so normalize gets a nonzero vector.
  const glm::vec3 end = viewPointAt(camera, a, ndc, nearClip + 1.0f);
  Ray ray;
  ray.origin = toWorld(camera, start);
  ray.direction = glm::normalize(camera.rotation * (end - start));
  return ray;
}

}  // namespace engine::render
