/*
 * Keeps a row of scenery segments going ahead of the player. Creation stores each segment's
 * checker and end point under the same index, then starts the repeating check. A check offers the
 * segment at nowIndex the end of the one before it in the ring; after a move, its own end is
 * stored and the turn passes on.
 */
#include "gameplay/MapCreate.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

void SceneryRing::onCreate() {
  isMove = true;
  if (!player) player = world().findObject("Player");
  creatPoints.assign(static_cast<size_t>(segments_), glm::vec3(0));
  chekPlayers.assign(static_cast<size_t>(segments_), {});
  for (int i = 0; i < segments_; ++i) {
    engine::SceneObject* segment = object().child(static_cast<size_t>(i));
    if (!segment) {
      engine::log::warn("scenery", "'{}' has {} segments of {}; it does not recycle", object().name(),
                        object().childCount(), segments_);
      // Returning here also skips starting the repeating check.
      isMove = false;
      return;
    }
    ChekPlayer& chek = segment->addComponent<ChekPlayer>();
    chekPlayers[static_cast<size_t>(i)] = chek;
    const engine::SceneObject* point = chek.createPoint.get();
    creatPoints[static_cast<size_t>(i)] = (point ? point : segment)->transform().position();
  }
  invokeRepeating("Check", checktime, checktime, [this] { Check(); });
}

void SceneryRing::Check() {
  if (!isMove || chekPlayers.empty()) return;
  if (!player) player = world().findObject("Player");
  if (!player) return;
  const size_t now = static_cast<size_t>(nowIndex);
  // The segment last in turn is the front one: with six segments and nowIndex 0, (0 + 6 - 1) % 6 =
  // 5.
  const size_t front = (now + chekPlayers.size() - 1) % chekPlayers.size();
  ChekPlayer* segment = chekPlayers[now].get();
  if (!segment || !segment->Chek(player->transform().position().z, creatPoints[front].z)) return;
  // Read again after the move, because the next segment in turn is placed against this point.
  creatPoints[now] = segment->createPoint->transform().position();
  nowIndex = static_cast<int>((now + 1) % chekPlayers.size());
}
