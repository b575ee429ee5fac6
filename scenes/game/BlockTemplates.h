#pragma once
// The road objects the run spawns, built in C++: blocks ("light", "heavy", "lrmoveblock"),
// bombs ("bang"), the high markers ("startHigh", "endHigh"), the road machine ("DragMashion"),
// the hammer ("Swing") and the jump steps ("JumpLStep", "JumpRStep", "JumpStep"). The block
// looks come from BlockMaterials (the hub's blue, purple and yellow).
#include "engine/render/Material.h"

#include <memory>

namespace engine {
class World;
}

namespace scenes::game {

struct BlockMaterials {
  std::shared_ptr<engine::render::Material> blue;
  std::shared_ptr<engine::render::Material> purple;
  std::shared_ptr<engine::render::Material> yellow;
};
[[nodiscard]] BlockMaterials makeBlockMaterials();

// Registers every template above once (a second call leaves them as they are).
void registerBlockTemplates(engine::World& world);

}  // namespace scenes::game
