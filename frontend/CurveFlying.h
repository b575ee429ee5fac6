#pragma once
// An object that flies from where it first stood towards EndPosition in TotalTime seconds,
// lifted along the way by Curve(share of the time) × MaxHeight in world up. It moves one step a
// frame and stays where its last step put it (it is not snapped onto EndPosition). StartFly
// starts the flight again from the start, ending any flight still running.
#include "engine/anim/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

class CurveFlying : public engine::Behaviour {
 public:
  engine::AnimationCurve Curve;
  float MaxHeight = 5.0f;
  float TotalTime = 3.0f;
  glm::vec3 EndPosition{0.0f};
  glm::vec3 startPosition{0.0f};  // the world position on the first frame

  void StartFly();

 protected:
  void onStart() override;

 private:
  engine::Routine Fly();
};
