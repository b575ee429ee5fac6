/*
 * Keeps ground ahead of the player by moving two floor pieces forward in turn. onStart finds both,
 * measures the first and starts Checks, which hands the player's world z to Check about once a
 * second. The flag isone tells which floor is watched, and each move flips it.
 */
#include "gameplay/SecondMapManager.h"

#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/World.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

// The z size of the renderer's mesh bounds in world space.
float worldDepth(const engine::MeshRenderer& renderer) {
  if (!renderer.mesh) return 0;
  const engine::Bounds local = renderer.mesh->data().bounds;
  const glm::mat4& toWorld = renderer.object().transform().localToWorld();
  float lo = 0, hi = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the corner number choose the side on x, y and z. All eight corners are
    // needed because a rotated box can reach its z limits at any of them.
    const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
    const float z = (toWorld * glm::vec4(local.center + sign * local.extents, 1.0f)).z;
    lo = corner == 0 ? z : std::min(lo, z);
    hi = corner == 0 ? z : std::max(hi, z);
  }
  return hi - lo;
}

}  // namespace

void SecondMapManager::onCreate() { instance = this; }

void SecondMapManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void SecondMapManager::onStart() {
  floor1 = object().child(0);
  floor2 = object().child(1);
  if (!floor1 || !floor2) {
    engine::log::warn("scenery", "'{}' needs two floors; they stay where they are", object().name());
    return;
  }
  const engine::SceneObject* tile = floor1->child(0);
  const auto* renderer = tile ? tile->getComponent<engine::MeshRenderer>() : nullptr;
  floor_len = renderer ? worldDepth(*renderer) : 0;
  if (floor_len <= 0) engine::log::warn("scenery", "'{}': the first floor has no drawn length", object().name());
  startRoutine(Checks());
}

engine::Routine SecondMapManager::Checks() {
  while (true) {
    co_await engine::wait::seconds(1);
    if (!player) player = world().findObject("Player");
    if (player) Check(player->transform().position().z);
  }
}

void SecondMapManager::Check(float playerZ) {
  engine::SceneObject* watched = (isone ? floor1 : floor2).get();
  engine::SceneObject* other = (isone ? floor2 : floor1).get();
  if (!watched || !other || playerZ <= watched->transform().position().z + kPast) return;
  // With floor1 at 0, floor2 at 100 and a length of 100, a player beyond 120 sends floor1 to 200,
  // where it is watched next.
  other->transform().setPosition(other->transform().position() + glm::vec3(0, 0, 2 * floor_len));
  isone = !isone;
}
