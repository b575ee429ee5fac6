/*
 * Follows the camera in three steps: onStart measures the gap along z, onUpdate turns it into a
 * target and onLateUpdate writes it, keeping x and y.
 */
#include "gameplay/Far.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

void far::onStart() {
  camer = world().findObject("Main Camera");
  if (!camer) {
    engine::log::warn("scenery", "backdrop '{}' finds no Main Camera; it stays put", object().name());
    return;
  }
  newZ = transform().position().z;
  offset = newZ - camer->transform().position().z;
}

void far::onUpdate() {
  if (camer) newZ = camer->transform().position().z + offset;
}

void far::onLateUpdate() {
  if (!camer) return;
  glm::vec3 at = transform().position();
  at.z = newZ;
  transform().setPosition(at);
}
