#pragma once
// Tween shortcuts for UI properties, one-liners over TweenManager::to on the World of the
// target's object. Each is bound to the component it animates: destroying it kills the tween.
//
//   tween::anchorPosY(sliderGroup, -30.0f, 0.2f);
//   tween::fade(pageGroup, 0.0f, 0.2f).delay(0.2f);
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace engine::tween {

Tween anchorPos(ui::RectTransform& rect, glm::vec2 to, float duration);
Tween anchorPosX(ui::RectTransform& rect, float to, float duration);
Tween anchorPosY(ui::RectTransform& rect, float to, float duration);
Tween anchorPos3D(ui::RectTransform& rect, glm::vec3 to, float duration);
Tween sizeDelta(ui::RectTransform& rect, glm::vec2 to, float duration);
Tween offsetMin(ui::RectTransform& rect, glm::vec2 to, float duration);
Tween offsetMax(ui::RectTransform& rect, glm::vec2 to, float duration);

Tween fillAmount(ui::Image& image, float to, float duration);
// Alpha of an image's or a text's colour.
Tween fade(ui::Graphic& graphic, float to, float duration);
Tween fade(ui::CanvasGroup& group, float to, float duration);
Tween color(ui::Graphic& graphic, const Color& to, float duration);
Tween value(ui::Slider& slider, float to, float duration);

}  // namespace engine::tween
