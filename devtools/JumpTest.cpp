/*
 * Moves Cube along z each frame and sends it back to the start past a limit or on a button press;
 * both routes end in ResetPos.
 */
#include "devtools/JumpTest.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void JumpTest::onCreate() {
  world().time().setTargetFrameRate(60);
  // Read once, so moving end later does not shift the limit.
  if (const engine::SceneObject* target = end.get()) pos_end = target->transform().localPosition();
}

void JumpTest::onUpdate() {
  engine::SceneObject* cube = Cube.get();
  if (!cube) return;
  engine::Transform& moved = cube->transform();
  glm::vec3 at = moved.localPosition();
  at.z += speed * world().time().deltaTime();
  moved.setLocalPosition(at);
  // With end at z 200 the limit is 150.
  if (at.z > pos_end.z * 0.5f + 50.0f) ResetPos();
}

void JumpTest::onGui() {
  if (engine::gui::button(BtnRect, BtnText)) ResetPos();
}

void JumpTest::ResetPos() {
  engine::SceneObject* cube = Cube.get();
  if (!cube) return;
  if (engine::SceneObject* car = cube->child(0)) car->transform().setLocalPosition(glm::vec3(0.0f));
  cube->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
}
