/*
 * Converts points by handing the render helpers a view and a target size worked out afresh on each
 * call, so a moved object or a changed target needs no update step.
 */
#include "engine/graphics/Camera.h"

#include "engine/graphics/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

render::CameraView Camera::view() const {
  render::CameraView v = settings;
  v.position = transform().position();
  v.rotation = transform().rotation();
  return v;
}

glm::vec2 Camera::targetSize() const {
  if (settings.target) return {settings.target->width(), settings.target->height()};
  // Without a target the screen size counts; of() adds a system with a null renderer if the World
  // has none, so even this const call can create one.
  return glm::vec2(RenderSystem::of(world()).renderer().screenSize());
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  return render::worldToScreenPoint(view(), targetSize(), world);
}
glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  return render::screenToWorldPoint(view(), targetSize(), screen);
}
glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
  return render::worldToViewportPoint(view(), targetSize(), world);
}
glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
  return render::viewportToWorldPoint(view(), targetSize(), viewport);
}
render::Ray Camera::screenPointToRay(const glm::vec3& screen) const {
  return render::screenPointToRay(view(), targetSize(), screen);
}

Camera* Camera::main(World& world) {
  for (Camera* camera : world.findAll<Camera>()) {
    // Disabled cameras are passed over, so a tagged one that is switched off does not hide an
    // enabled one.
    if (camera->isActiveAndEnabled() && camera->object().compareTag("MainCamera")) return camera;
  }
  return nullptr;
}

}  // namespace engine
