/*
 * Shows and hides a hint by fading its canvas group and scaling its transform, and slides a
 * texture while it is open. The slide is kept in targetV2, written to the material and read back
 * by showMaterial, which copies texture, offset and scale to the arrows. onCreate leaves the hint
 * at scale 0 until OpenMatOffMove is called.
 */
#include "gameplay/pages/CarDragTip.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace {

template <class T>
engine::Ref<T> childPart(engine::SceneObject& root, std::string_view name) {
  engine::SceneObject* child = root.find(name);
  T* part = child ? child->getComponent<T>() : nullptr;
  // A missing part is only logged and gives an empty reference, which is why showMaterial tests
  // each arrow.
  if (!part) engine::log::warn("pages", "drag hint: child '{}' is missing", name);
  return part;
}

}  // namespace

void CarDragTip::onCreate() {
  if (!canvasGroup) canvasGroup = object().getComponent<engine::ui::CanvasGroup>();
  if (canvasGroup) canvasGroup->alpha = 0;
  if (!arrowL) arrowL = childPart<engine::ui::RawImage>(object(), "arrowL");
  if (!arrowR) arrowR = childPart<engine::ui::RawImage>(object(), "arrowR");
  if (!textTip) textTip = childPart<engine::ui::Text>(object(), "TextTip");
  transform().setLocalScale(glm::vec3(0));
  showMaterial();
}

void CarDragTip::OpenMatOffMove() {
  if (canvasGroup) engine::tween::fade(*canvasGroup, 1.0f, kFadeTime);
  engine::tween::scale(transform(), 1.0f, kFadeTime);
  targetV2 = {0, 0};
  if (mat_tip_arraw) mat_tip_arraw->setTextureOffset(MAT_TEXTURE_KEY, targetV2);
  showMaterial();
  isMoveOff = true;
}

void CarDragTip::CloseMatOffMove() {
  if (canvasGroup) engine::tween::fade(*canvasGroup, 0.0f, kFadeTime);
  engine::tween::scale(transform(), 0.0f, kFadeTime);
  // The slide stops at once, while the fade and the shrinking still run for kFadeTime.
  isMoveOff = false;
}

void CarDragTip::onUpdate() {
  if (!isMoveOff) return;
  // Scaling by the frame time keeps the speed independent of the frame rate: at 0.5 a second, a
  // 0.02 s frame adds 0.01.
  targetV2.x += move_speed * world().time().deltaTime();
  if (mat_tip_arraw) mat_tip_arraw->setTextureOffset(MAT_TEXTURE_KEY, targetV2);
  showMaterial();
}

void CarDragTip::showMaterial() {
  if (!mat_tip_arraw) return;
  const glm::vec2 offset = mat_tip_arraw->getTextureOffset(MAT_TEXTURE_KEY);
  const glm::vec2 scale = mat_tip_arraw->getTextureScale(MAT_TEXTURE_KEY);
  for (const engine::Ref<engine::ui::RawImage>& arrow : {arrowL, arrowR}) {
    if (!arrow) continue;
    arrow->setTexture(mat_tip_arraw->getTexture(MAT_TEXTURE_KEY));
    arrow->setUvRect({offset.x, offset.y, scale.x, scale.y});
  }
}
