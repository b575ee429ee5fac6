#include "gameplay/CameraWith.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

void CameraWith::onStart() {
  if (!player) player = world().findObject("Player");
  if (!player) engine::log::warn("camera", "camera follow finds no Player; it stays put");
  isGame = false;
  if (lizi) offz = transform().position() - lizi->transform().position();
}

void CameraWith::onLateUpdate() {
  if (!isGame || !player) return;
  const glm::vec3 car = player->transform().position();
  // Our roads bend sideways in the world, so the camera keeps its sideways distance to the car
  // as well: held at a fixed x it would lose the car on the first bend.
  newPos = car - offset;
  transform().setPosition(newPos);
  if (lizi) lizi->transform().setPosition(newPos - 2.5f * offz);
}
