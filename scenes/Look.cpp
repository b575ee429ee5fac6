/*
 * Adds a Shadow to the graphic's own object, negating y so that a positive distance points down
 * and right.
 */
#include "scenes/Look.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffects.h"

namespace scenes::look {

void addGlow(engine::ui::Graphic& graphic, float distance) {
  auto& glow = graphic.object().addComponent<engine::ui::Shadow>();
  glow.setEffectColor(faded(kPink, 0.9f));
  glow.setEffectDistance({distance, -distance});
}

}  // namespace scenes::look
