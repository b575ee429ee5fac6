#pragma once
// Keeps the camera with the car once the run has started: its sideways offset, height and
// distance to the car (the road's centre line) stay as they were when the car set `offset`,
// its rotation stays as the start move left it; the particles in
// `lizi` travel along. Placed after every other update, so it never trails the car a frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>

class CameraWith : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> player;  // the object named "Player" unless the scene says
  glm::vec3 offset{0.0f};                   // car position minus camera position
  glm::vec3 newPos{0.0f};
  bool isGame = false;
  engine::Ref<engine::SceneObject> lizi;
  glm::vec3 offz{0.0f};  // camera position minus lizi position at the start

 protected:
  void onStart() override;
  void onLateUpdate() override;
};
