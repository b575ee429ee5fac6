#pragma once
// A backdrop that keeps its distance ahead of the camera along z: the distance is taken on
// the first frame, and the backdrop is placed after every other update of the frame, so it
// never lags the camera by a frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class far : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> camer;  // "Main Camera"
  float offset = 0;
  float newZ = 0;

 protected:
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
};
