/*
 * Dresses the block bodies when they are set up and restores them before they go back to the pool.
 * InitStyle picks one of the hub's materials for the cubes, and IsPutPool undoes what a break did
 * to their position, turn and scale, then gives the block to ReturnToPool. The moving block also
 * sweeps across the road in onUpdate between the limits set by InitStyle. The heavy block has two
 * halves that can both ask for its return, so inPlay lets one request through per set-up.
 */
#include "gameplay/Blocks.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/World.h"
#include "gameplay/DeathSteps.h"
#include "gameplay/PoolReturn.h"
#include "gameplay/GameScriptNodeManager.h"

#include <cmath>

namespace {

// Undoes the pose left by a break; glm::quat takes w first, so (1, 0, 0, 0) means no turn.
void resetCube(engine::SceneObject* cube, const glm::vec3& position, const glm::vec3& scale) {
  if (!cube) return;
  cube->transform().setLocalScale(scale);
  cube->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  cube->transform().setLocalPosition(position);
}

// Every renderer of the part and below it, inactive ones too. Blocks take their look each time
// they come out of the pool, so the walk collects nothing on the way.
void setMaterial(engine::SceneObject* part, const std::shared_ptr<engine::render::Material>& material) {
  if (!part || !material) return;
  // The whole material list is replaced by one entry, so a renderer that had several keeps just
  // this one.
  part->forEachComponentInChildren<engine::MeshRenderer>(
      true, [&material](engine::MeshRenderer& renderer) { renderer.materials = {material}; });
}

}  // namespace

void ApplyBlockLook(BlockStyle style, std::initializer_list<engine::SceneObject*> parts) {
  const GameScriptNodeManager* nodes = GameScriptNodeManager::Instance();
  if (!nodes) return;
  std::shared_ptr<engine::render::Material> material;
  switch (style) {
    case BlockStyle::blue_Block: material = nodes->blue; break;
    case BlockStyle::yellow_Block: material = nodes->yellow; break;
    case BlockStyle::purple_Block: material = nodes->purple; break;
    default: return;  // bomb looks leave a block as it is
  }
  for (engine::SceneObject* part : parts) setMaterial(part, material);
}

// --- light block ------------------------------------------------------------------------------

void lightBlock::InitStyle(BlockStyle style) { ApplyBlockLook(style, {cubeL.get(), cubeR.get()}); }

void lightBlock::IsPutPool() {
  isResCombo = true;
  resetCube(cubeL.get(), oldPosL, sca);
  resetCube(cubeR.get(), oldPosL, sca);
  if (Tlight) Tlight->setActive(true);
  engine::SceneObject* root = object().parent();
  // The root is what gets pooled: the parent if there is one, otherwise this object itself.
  ReturnToPool(root ? *root : object());
}

// --- moving block -----------------------------------------------------------------------------

engine::SceneObject& LRMoveBlock::Parent() {
  if (!parent_) parent_ = object().parent() ? object().parent() : &object();
  return *parent_;
}

void LRMoveBlock::InitStyle(BlockStyle style, const engine::SplineSample& c, float direction) {
  // The limits lie 2.5 units to each side along the road's right vector, measured on x. With
  // position.x 10 and right.x 0.8 the block sweeps between 8 and 12.
  roadNumHalfmin = c.position.x - c.right.x * 2.5f;
  roadNumHalfMax = c.position.x + c.right.x * 2.5f;
  factor = direction;
  ApplyBlockLook(style, {cubeL.get(), cubeR.get()});
}

void LRMoveBlock::onStart() {
  // IsPutPool puts the cubes back at these positions, so they are read before a break can move
  // them.
  if (cubeL) oldPosL = cubeL->transform().localPosition();
  if (cubeR) oldPosR = cubeR->transform().localPosition();
}

void LRMoveBlock::onUpdate() {
  // The sweep stands still while time is stopped and once the car is dead.
  if (std::fabs(world().time().timeScale()) <= 0.001f || !death::CarAlive()) return;
  engine::Transform& root = Parent().transform();
  // The step follows the root's own right axis, so on a turned piece of road the block moves
  // across the road and not along world x.
  root.setLocalPosition(root.localPosition() +
                        root.localRotation() * glm::vec3(factor * speedX * world().time().deltaTime(), 0, 0));
  const float x = root.localPosition().x;
  // The direction flips only when the block is past a limit and still heading outward. Without the
  // sign test, a block that is still outside on the next frame would flip again and get stuck at
  // the edge.
  if ((x > roadNumHalfMax && factor > 0) || (x < roadNumHalfmin && factor < 0)) factor = -factor;
}

void LRMoveBlock::IsPutPool() {
  isResCombo = true;
  resetCube(cubeL.get(), oldPosL, sca);
  resetCube(cubeR.get(), oldPosR, sca);
  if (Tlight) Tlight->setActive(true);
  ReturnToPool(Parent());
}

// --- heavy block ------------------------------------------------------------------------------

void heavyBlock::InitStyle(BlockStyle style) {
  inPlay = true;
  ApplyBlockLook(style, {ligoneL.get(), ligoneR.get(), ligtwoL.get(), ligtwoR.get()});
}

void heavyBlock::onEnable() {
  // onDisable cancels the timers that would reopen the slots, so a block pooled within 0.5 s of a
  // hit needs them opened here.
  isCanPlay = true;
  isCanVib = true;
}

void heavyBlock::onDisable() {
  // A timer from the last use would otherwise reopen a slot too early in the next one.
  cancelInvoke();
}

bool heavyBlock::TakeSoundSlot() {
  // The first half to ask gets the slot and the other is refused until the timer reopens it: after
  // a hit at 1.0 s, a request at 1.3 s gets false and one at 1.6 s gets true.
  if (!isCanPlay) return false;
  isCanPlay = false;
  invoke("SoundSlot", 0.5, [this] { isCanPlay = true; });
  return true;
}

bool heavyBlock::TakeVibrationSlot() {
  if (!isCanVib) return false;
  isCanVib = false;
  invoke("VibrationSlot", 0.5, [this] { isCanVib = true; });
  return true;
}

void heavyBlock::IsPutPool() {
  if (!inPlay) return;  // already pooled by its other half
  inPlay = false;
  if (L1) L1->transform().setLocalPosition(l11);
  if (L2) L2->transform().setLocalPosition(l22);
  for (engine::SceneObject* piece : {ligoneL.get(), ligoneR.get(), ligtwoL.get(), ligtwoR.get()}) {
    resetCube(piece, LRPOS, sca);
  }
  if (Textruelightl) Textruelightl->setActive(false);
  if (Textruelightr) Textruelightr->setActive(false);
  // Comes last, so the block enters the pool with its pieces already reset.
  ReturnToPool(object());
}
