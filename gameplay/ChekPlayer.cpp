/*
 * Recycles a scenery segment: onCreate looks up the child marker once and Chek compares its world
 * z with the player's, so a segment without a marker never moves.
 */
#include "gameplay/ChekPlayer.h"

#include "engine/core/Log.h"

void ChekPlayer::onCreate() {
  createPoint = object().findChild("CreatePoint");
  if (!createPoint) engine::log::warn("scenery", "segment '{}' has no CreatePoint; it stays where it is", object().name());
}

bool ChekPlayer::Chek(float playerZ, float frontZ) {
  const engine::SceneObject* point = createPoint.get();
  if (!point || point->transform().position().z >= playerZ - kBehind) return false;
  glm::vec3 at = transform().position();
  at.z = frontZ;
  transform().setPosition(at);
  return true;
}
