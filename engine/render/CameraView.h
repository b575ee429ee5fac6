#pragma once
// What a camera needs to draw, and the conversions between its spaces as pure functions so
// they work without a window. Conventions:
//   world     left-handed, the camera looks along its local +z with +y up
//   screen    pixels of the whole target, origin bottom-left, y up; z = depth in world units
//             in front of the camera
//   viewport  0..1 over the camera's own viewport rect, origin bottom-left; z as for screen
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace engine::render {

enum class Projection { Perspective, Orthographic };
enum class ClearMode { Color, DepthOnly, Nothing };

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Projection projection = Projection::Perspective;
  float fieldOfView = 60.0f;       // vertical, degrees
  float orthographicSize = 5.0f;   // half the view height, world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  ClearMode clear = ClearMode::Color;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;                  // cameras draw in increasing depth
  std::uint32_t cullingMask = ~0u;     // bit n draws layer n
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<const RenderTexture> target;  // null: the screen

  [[nodiscard]] glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
  [[nodiscard]] bool drawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0;
  }
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  [[nodiscard]] glm::vec3 point(float distance) const { return origin + direction * distance; }
};

// `targetSize` is the pixel size of the screen (or of the camera's render texture).
[[nodiscard]] Rect pixelRect(const CameraView& camera, glm::vec2 targetSize);
[[nodiscard]] float aspect(const CameraView& camera, glm::vec2 targetSize);
[[nodiscard]] glm::mat4 viewMatrix(const CameraView& camera);
// Maps view space (camera looking along +z) to GL clip space.
[[nodiscard]] glm::mat4 projectionMatrix(const CameraView& camera, float aspect);

[[nodiscard]] glm::vec3 worldToViewportPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& world);
[[nodiscard]] glm::vec3 viewportToWorldPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& viewport);
[[nodiscard]] glm::vec3 viewportToScreenPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& viewport);
[[nodiscard]] glm::vec3 screenToViewportPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& screen);
[[nodiscard]] glm::vec3 worldToScreenPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& world);
[[nodiscard]] glm::vec3 screenToWorldPoint(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& screen);
// A ray from the near plane through the screen point (x, y; z is ignored).
[[nodiscard]] Ray screenPointToRay(const CameraView& camera, glm::vec2 targetSize, const glm::vec3& screen);

}  // namespace engine::render
