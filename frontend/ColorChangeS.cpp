/*
 * Looks up the object's own text once at the start and recolours it every frame, doing nothing
 * when there is none.
 */
#include "frontend/ColorChangeS.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <cmath>

void ColorChangeS::onStart() { Image = object().getComponent<engine::ui::Text>(); }

void ColorChangeS::onUpdate() {
  engine::ui::Text* text = Image.get();
  if (!text) return;
  // The absolute value keeps the gradient position within 0 to 1.
  text->setColor(Color.evaluate(static_cast<float>(std::abs(std::cos(world().time().time())))));
}
