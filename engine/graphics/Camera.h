#pragma once
// A camera on a scene object: the object's world pose is the view, the rest is settings.
// Conversions between world, screen and viewport use the World's screen size.
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  render::CameraView settings;  // position and rotation are taken from the transform

  render::CameraView view() const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
  render::Ray screenPointToRay(const glm::vec3& screen) const;

  // The enabled camera tagged "MainCamera" (the first found), or nullptr.
  static Camera* main(World& world);

 private:
  glm::vec2 targetSize() const;
};

}  // namespace engine
