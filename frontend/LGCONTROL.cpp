/*
 * Puts the light on point 0 and sends it towards targetIndex. Each leg's completion starts the
 * next, so the loop needs no update method.
 */
#include "frontend/LGCONTROL.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

void LGCONTROL::onStart() {
  paths = {glm::vec2{34.3f, 11.4f}, {-30.7f, 9.1f}, {-34.5f, 7.3f}, {-34.5f, -10.0f}, {31.4f, -10.0f}, {34.3f, -6.5f}};
  rect = &engine::ui::rectOf(object());
  rect->setAnchoredPosition(paths[0]);
  Leg(targetIndex);
}

void LGCONTROL::Leg(int t) {
  engine::ui::RectTransform* r = rect.get();
  if (!r) return;
  const size_t at = static_cast<size_t>(t) % paths.size();
  // Bound to the rect: the loop ends with the object.
  engine::tween::anchorPos(*r, paths[at], kLegSeconds).whenCompleted([this, at] {
    // Colour changes only on arrival: reaching point 0 shows the light for the leg to point 1, and
    // reaching point 1 clears it. The very first leg keeps the image's own colour.
    if (auto* image = object().getComponent<engine::ui::Image>()) {
      image->setColor(engine::Color{1.0f, 1.0f, 1.0f, at == 0 ? 1.0f : 0.0f});
    }
    Leg(static_cast<int>((at + 1) % paths.size()));
  });
}
