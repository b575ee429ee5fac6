/*
 * The image is looked up again whenever its handle is dead, and the scale is reset even when there
 * is no image.
 */
#include "frontend/RawImageChange.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

void RawImageChange::SetTexttureToRawImage(const engine::render::TextureRef& texture) {
  if (!rawImage.alive()) rawImage = object().getComponent<engine::ui::RawImage>();
  if (engine::ui::RawImage* image = rawImage.get()) {
    image->setTexture(texture);
    image->setColor(engine::Color::white());
  }
  object().transform().setLocalScale(glm::vec3(1.0f));
}
